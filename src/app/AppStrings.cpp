// Ashvale - application shell: texts of start-up, batch runs, replication and process control
#include "app/AppStrings.h"

#include "platform/StringTable.h"

namespace ashvale::app {

namespace {

// Holds the shell's texts in English and French and hands them out by number through AppText. Each
// row carries its own id, so the rows need not follow the order of the enum, but a new id needs a
// row here. Both languages of a row must keep the same placeholders, since callers fill them by
// number: in the batch progress text %1 is the project's position, %2 the count and %3 its path.
// The French release date is typed out by hand, so it has to change together with
// ASHVALE_RELEASE_DATE. In the report text the literal is split before "crit" because a hex escape
// would otherwise take in the c.
CStringTable::Registration s_texts{
    {IDS_APP_BATCH_NORMAL, "Batch job normal completion.", "Traitement par lots terminé normalement."},
    {IDS_APP_BATCH_ERRORS, "Batch job complete with ERRORS.", "Traitement par lots terminé avec des ERREURS."},
    {IDS_APP_REPLICATION_SAVE_FIRST, "Please save the current ASV file before running replication.",
     "Veuillez enregistrer le fichier ASV courant avant de lancer la réplication."},
    {IDS_APP_REPLICATION_RUNNING, "Running replication . . .", "Réplication en cours . . ."},
    {IDS_APP_THROTTLE_FEWER, "Use fewer processes", "Utiliser moins de processus"},
    {IDS_APP_THROTTLE_NORMAL, "Use the normal number of processes", "Utiliser le nombre normal de processus"},
    {IDS_APP_THROTTLE_LOTS, "Use lots of processes", "Utiliser beaucoup de processus"},
    {IDS_APP_PROCESS_CONTROL, "Process control", "Contrôle des processus"},
    // the About box's texts of the version: ProgramVersion's, which --version and the run log show
    {IDS_APP_VERSION, ASHVALE_VERSION, ASHVALE_VERSION},
    {IDS_APP_RELEASE_DATE, ASHVALE_RELEASE_DATE, "18 décembre 2026"},  // ProgramReleaseDate's, in French
    {IDS_APP_ABOUT_VERSION, "Ashvale version %s, %s", "Ashvale version %s, %s"},
    {IDS_APP_CANNOT_OPEN_DOCUMENT, "Failed to open document.", "Impossible d'ouvrir le document."},
    {IDS_APP_CANNOT_OPEN_TRANSPORT, "Can not open Ashvale transport file: '%1'",
     "Impossible d'ouvrir le fichier de transport Ashvale : '%1'"},
    {IDS_APP_NEW_PROJECT, "New Project", "Nouveau projet"},
    {IDS_APP_ENGINE_INITIALIZE, "Initialize %1", "Initialize %1"},
    {IDS_APP_ENGINE_VERSION_ERROR, "Get Caldrix Version error: %1", "Get Caldrix Version error: %1"},
    {IDS_APP_BATCH_PROGRESS, "project %1!d! of %2!d!: %3", "projet %1!d! sur %2!d! : %3"},
    {IDS_APP_REPLICATE_PROGRESS, "replicate %1!d! of %2!d!", "réplique %1!d! sur %2!d!"},
    // the picture's legend, in the capitals of its own small font
    {IDS_APP_LEGEND_PERCENT, "BURN PROBABILITY (%)", "PROBABILITE DE BRULAGE (%)"},
    {IDS_APP_LEGEND_COUNT, "BURN COUNT (FIRES)", "NOMBRE DE FEUX"},
    {IDS_APP_LEGEND_OUTSIDE, "OUTSIDE", "HORS ZONE"},
    {IDS_APP_LEGEND_NON_FUEL, "NON-FUEL", "NON COMBUSTIBLE"},
    {IDS_APP_LEGEND_WATER, "WATER", "EAU"},
    {IDS_APP_RUN_REPORT_FAILED, "The run's report was not written: %1", "Le rapport de la simulation n'a pas \xC3\xA9t\xC3\xA9 \xC3\xA9" "crit : %1"},
    {IDS_APP_NO_GUI, "ashvale: no desktop front end in this build; see 'ashvale --help' for the commands",
     "ashvale : pas d'interface graphique dans cette version ; voir 'ashvale --help' pour les commandes"},
};

}  // namespace

// Looks the id up at each call and keeps nothing, so a caller that needs the text in the language
// now in force should ask again and not store the result. Placeholders come back unfilled;
// RunBatch passes the progress text through FormatMessage.
std::string AppText(int id) {
    return LoadString(id);
}

}  // namespace ashvale::app
