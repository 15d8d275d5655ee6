// Ashvale - simulation run
#include "simulation/SimulationStrings.h"

#include "platform/StringTable.h"

namespace ashvale {

namespace {

// Keeps the English and French wording of the simulation's messages and hands it out by
// identifier. This object registers the pairs while static objects are built; the functions below
// look them up, and ResultMessage first turns a result code into an identifier. Both texts of a
// pair must take the same arguments in the same order, since one caller fills either. Some texts
// use printf marks and others numbered ones such as %1, so each needs its matching formatter. One
// French literal is split before "cision" because the hex escape would otherwise swallow the c,
// itself a hex digit.
const CStringTable::Registration s_texts{
    {IDS_LOG_START_TIME, "Simulation start time: \t%s\n", "Heure de début de la simulation : \t%s\n"},
    {IDS_LOG_END_TIME, "Simulation end time: \t%s\n", "Heure de fin de la simulation : \t%s\n"},
    {IDS_LOG_ELAPSED_TIME, "Total elapsed time: \t%s\n", "Temps écoulé total : \t%s\n"},
    {IDS_LOG_PROGRESS, "As of: %s %3d%% complete (%*d %s of %d completed).  Estimated completion: %s\n",
     "Au %s : %3d %% terminé (%*d %s sur %d).  Fin prévue : %s\n"},
    {IDS_LOG_ITERATIONS, "iterations", "itérations"},
    {IDS_LOG_FIRES, "fires", "feux"},
    {IDS_RESULT_COMPLETED, "Simulation completed normally.", "Simulation terminée normalement."},
    {IDS_RESULT_CALDRIX_ERRORS, "Unable to continue simulation due to errors from Caldrix.",
     "Impossible de poursuivre la simulation en raison d'erreurs de Caldrix."},
    {IDS_RESULT_WEATHER_ERRORS, "Unable to continue simulation due to error(s) found in the fire weather list.",
     "Impossible de poursuivre la simulation en raison d'erreur(s) dans la liste des conditions météorologiques."},
    {IDS_RESULT_WIND_GRID_ERRORS, "Unable to continue simulation due to error(s) with wind grids.",
     "Impossible de poursuivre la simulation en raison d'erreur(s) dans les grilles de vent."},
    {IDS_RESULT_MAX_TRIES, "Exceeded maximum number of tries to get fire of minimum size.",
     "Nombre maximal d'essais dépassé pour obtenir un feu de taille minimale."},
    {IDS_RESULT_TEMP_FILES, "Unable to continue simulation due to errors creating temporary files.",
     "Impossible de poursuivre la simulation en raison d'erreurs de création des fichiers temporaires."},
    {IDS_RESULT_SPREAD_DAY, "Unable to continue simulation due to errors in the spread day calculation.",
     "Impossible de poursuivre la simulation en raison d'erreurs dans le calcul des jours de propagation."},
    {IDS_RESULT_IGNITION_TABLE, "Unable to continue simulation due to errors in the ignition table.",
     "Impossible de poursuivre la simulation en raison d'erreurs dans la table d'allumage."},
    {IDS_RESULT_STOPPED, "Simulation stopped by user pressing F5 key.",
     "Simulation arrêtée par l'utilisateur (touche F5)."},
    {IDS_RESULT_GENERAL_FAILURE, "General failure of simulation.", "Échec général de la simulation."},
    {IDS_UNTIL_PRECISION_RANGE,
     "The precision target must be a number of percentage points above 0 and at most 100 (empty: no target).",
     "La cible de pr\xC3\xA9" "cision doit \xC3\xAAtre un nombre de points de pourcentage sup\xC3\xA9rieur \xC3\xA0 0 et au plus 100 (vide : pas de cible)."},
    {IDS_DICTIONARY_EMPTY, "Dictionary is empty.", "Le dictionnaire est vide."},
    {IDS_DICTIONARY_EMPTY_LISTS, "Empty list: %1.", "Liste vide : %1."},
    {IDS_FUEL_GRID_FIRST, "FBP System fuel grid must be imported first.",
     "La grille des combustibles de la méthode PCI doit d'abord être importée."},
    {IDS_ENGINE_FAILED, "Errors occurred when sending data to Caldrix.  Ashvale cannot run this simulation.",
     "Des erreurs se sont produites lors de l'envoi des données à Caldrix.  Ashvale ne peut pas exécuter cette simulation."},
    {IDS_NO_WEATHER_LIST, "Fire weather list has not been imported yet.",
     "La liste des conditions météorologiques n'a pas encore été importée."},
    {IDS_GENERATING_IGNITION_TABLE, "Generating ignition table...", "Création de la table d'allumage..."},
    {IDS_IGNITION_TABLE_FAILED,
     "Ignition table creation failed.\nPlease verify the ignitions grids in\nthe Ignitions module before proceeding.",
     "La création de la table d'allumage a échoué.\nVeuillez vérifier les grilles d'allumage dans\nle module Allumages avant de continuer."},
    {IDS_IMPORTING_WEATHER_LIST, "Importing fire weather list...",
     "Importation de la liste des conditions météorologiques..."},
    {IDS_READY, "Ready", "Prêt"},
    {IDS_WEATHER_IMPORT_FAILED, "Unable to import fire weather list.  See %1 for details.",
     "Impossible d'importer la liste des conditions météorologiques.  Voir %1 pour les détails."},
    {IDS_CURING_INCONSISTENT,
     "Curing values are inconsistent with seasons.  Please check your dictionary and/or grass curing in the Fire growth module.",
     "Les valeurs de séchage ne correspondent pas aux saisons.  Veuillez vérifier votre dictionnaire et/ou le séchage de l'herbe dans le module Croissance des feux."},
    {IDS_MAP_NAME_BLANK, "The output map filename is blank.  Please open the outputs dialog box.",
     "Le nom du fichier de la carte de sortie est vide.  Veuillez ouvrir la boîte de dialogue des résultats."},
    {IDS_STATISTICS_NAME_BLANK, "The output statistics filename is blank.  Please open the outputs dialog box.",
     "Le nom du fichier des statistiques de sortie est vide.  Veuillez ouvrir la boîte de dialogue des résultats."},
    {IDS_RUNNING_SIMULATION, "Running simulation...", "Simulation en cours..."},
    {IDS_SIMULATING_ITERATION, "Simulating: iteration %1!d! of %2!d! with %3!d! fires",
     "Simulation : itération %1!d! de %2!d! avec %3!d! feux"},
    {IDS_SIMULATION_COMPLETE_ON, "Simulation Complete on %i of %d fires",
     "Simulation terminée pour %i feux sur %d"},
    {IDS_RESULT_OUTPUTS_NOT_WRITTEN, "Simulation outputs could not be written.",
     "Les sorties de la simulation n'ont pas pu être écrites."},
    {IDS_OUTPUT_NOT_WRITTEN, "Output not written: %1", "Sortie non écrite : %1"},
    {IDS_OUTPUT_IS_INPUT, "The output file %1 is the input file %2.  Please choose another output name.",
     "Le fichier de sortie %1 est le fichier d'entrée %2.  Veuillez choisir un autre nom de sortie."},
    {IDS_OUTPUTS_SHARE_PATH, "The outputs %1 and %2 are the same file.  Please choose another output name.",
     "Les sorties %1 et %2 sont le même fichier.  Veuillez choisir un autre nom de sortie."},
    {IDS_MIN_FIRE_SIZE_BLANK, "The minimum fire size cannot be blank. Please enter %.2lf or greater.",
     "La taille minimale des feux ne peut pas être vide. Veuillez entrer %.2lf ou plus."},
    {IDS_MIN_FIRE_SIZE_TOO_SMALL, "The minimum fire size cannot be less than %.2lf ha.",
     "La taille minimale des feux ne peut pas être inférieure à %.2lf ha."},
    {IDS_ITERATIONS_NOT_SPECIFIED, "The number of iterations is not specified.",
     "Le nombre d'itérations n'est pas indiqué."},
    {IDS_ITERATIONS_POSITIVE, "The number of iterations must be an integer greater than zero.",
     "Le nombre d'itérations doit être un entier supérieur à zéro."},
    {IDS_AUTOSAVE_TOO_SMALL, "The number of iterations for auto-save must be greater than 1.",
     "Le nombre d'itérations de la sauvegarde automatique doit être supérieur à 1."},
    {IDS_AUTOSAVE_TOO_LARGE,
     "The number of iterations for auto-save must be less than the total number of iterations.",
     "Le nombre d'itérations de la sauvegarde automatique doit être inférieur au nombre total d'itérations."},
};

}  // namespace

// Returns the stored text with its marks unfilled. CSimulationDialog::Validate, for example,
// passes IDS_MIN_FIRE_SIZE_BLANK through StringPrintf with the smallest size before showing it,
// while IDS_ITERATIONS_POSITIVE has no marks and goes straight to the message box. No language is
// passed, so that choice is left to LoadString.
std::string SimulationText(int id) {
    return LoadString(id);
}

// Lets the caller pin a text to English whatever language the rest of the program shows. With
// inLanguage false, IDS_LOG_FIRES gives "fires"; with it true, the lookup is the one
// SimulationText makes, which can give "feux". Lines of one log need the same flag, or the log
// mixes languages.
std::string RunLogText(int id, bool inLanguage) {
    // LoadString is given no language, so the English branch has to go to the table itself, where
    // the language is an argument.
    return inLanguage ? LoadString(id) : CStringTable::Instance().Load(id, Language::English);
}

// Maps a run's result code to a sentence for the user. 1 is the normal end, the values from -1 to
// -8 each have their own cause, and a code without a case gets the general failure text. The texts
// chosen here hold no marks, so they can be shown without formatting. A new code needs its own
// case here and a pair in the table, or it is reported as a general failure.
std::string ResultMessage(int result) {
    switch (result) {
    // Success is 1 and not 0: a result of 0, the value a new CRunRecord starts with, has no case
    // and reads as a general failure.
    case 1: return SimulationText(IDS_RESULT_COMPLETED);
    case -1: return SimulationText(IDS_RESULT_CALDRIX_ERRORS);
    case -2: return SimulationText(IDS_RESULT_WEATHER_ERRORS);
    case -3: return SimulationText(IDS_RESULT_WIND_GRID_ERRORS);
    case -4: return SimulationText(IDS_RESULT_MAX_TRIES);
    case -5: return SimulationText(IDS_RESULT_TEMP_FILES);
    case -6: return SimulationText(IDS_RESULT_SPREAD_DAY);
    case -7: return SimulationText(IDS_RESULT_IGNITION_TABLE);
    // A stop by the user is negative like the failures, so a test for a result below 0 takes it in
    // as well.
    case -8: return SimulationText(IDS_RESULT_STOPPED);
    // The named code must stay different from the numbers above, since two equal case labels do
    // not compile. Its text speaks for the outputs as a whole; IDS_OUTPUT_NOT_WRITTEN is the one
    // that names a single output through %1.
    case kResultOutputsNotWritten: return SimulationText(IDS_RESULT_OUTPUTS_NOT_WRITTEN);
    default: return SimulationText(IDS_RESULT_GENERAL_FAILURE);
    }
}

}  // namespace ashvale
