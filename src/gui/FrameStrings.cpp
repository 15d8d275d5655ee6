// Ashvale - desktop front end: texts of the main window, the project tree and the map pane
#include "gui/FrameStrings.h"

#include "gui/GuiStrings.h"
#include "platform/StringTable.h"

namespace ashvale::gui {

namespace {

// Registers the window's texts while static objects are initialized, one row per id with English
// first and French second; FrameText then looks them up by id. Both columns of a row must carry
// the same placeholders, since the caller fills in whichever language is active. Three placeholder
// styles occur: "%1", "%1!d!" and printf forms such as "%.2lf". Labels ending in " = " expect a
// value appended, so their trailing space matters. An ampersand marks the menu access key, chosen
// per language: x in "E&xit", Q in "&Quitter". Static initializers elsewhere should not fetch
// these texts, because the order between source files is unspecified.
CStringTable::Registration s_texts{
    {IDS_TREE_DICTIONARY, "Dictionary", "Dictionnaire"},
    {IDS_TREE_LANDSCAPE, "Landscape", "Paysage"},
    {IDS_TREE_LOOKUP, "FBP System fuel lookup table", "Table de correspondance des combustibles de la méthode PCI"},
    {IDS_TREE_MAPPED_INPUTS, "Mapped inputs", "Données cartographiques"},
    {IDS_TREE_PROPERTIES, "Properties", "Propriétés"},
    {IDS_TREE_MODULES, "Modules", "Modules"},
    {IDS_TREE_IGNITIONS, "Ignitions", "Allumages"},
    {IDS_TREE_BURNING, "Burning conditions", "Conditions de brûlage"},
    {IDS_TREE_FIRE_GROWTH, "Fire growth", "Croissance du feu"},
    {IDS_TREE_SIMULATION, "Simulation", "Simulation"},
    {IDS_TREE_OUTPUTS, "Outputs", "Résultats"},

    {IDS_TREE_FUELS, "FBP System fuels = %1", "Combustibles de la méthode PCI = %1"},
    {IDS_TREE_PROJECTION, "Projection = %1", "Projection = %1"},
    {IDS_TREE_ELEVATION, "Elevation = %1", "Altitude = %1"},
    {IDS_TREE_FIRE_ZONES, "Fire zones", "Zones d'incendie"},
    {IDS_TREE_WEATHER_ZONES, "Weather zones", "Zones météo"},
    {IDS_TREE_FIREBREAK, "Firebreak", "Coupe-feu"},
    {IDS_TREE_FIREBREAK_WIDTH, " (%.0fm)", " (%.0f m)"},
    {IDS_TREE_LAT_LONG, "Latitude %.5lf; Longitude %.5lf", "Latitude %.5lf; longitude %.5lf"},
    {IDS_TREE_DEFAULT_ELEVATION, "Default elevation (m) %ld", "Altitude par défaut (m) %ld"},
    {IDS_TREE_TIME_ZONE_NONE, "Time zone offset: none", "Décalage horaire : aucun"},
    {IDS_TREE_TIME_ZONE, "\tTime zone offset:\n\t\t%5.1lf", "\tDécalage horaire :\n\t\t%5.1lf"},
    {IDS_TREE_EQUALS, " = ", " = "},

    {IDS_TREE_FIRE_LOCATIONS, "List of fire locations", "Liste des emplacements de feux"},
    {IDS_TREE_IMPORTED_GRIDS, "Imported ignition grids", "Grilles d'allumage importées"},
    {IDS_TREE_RANDOM_IGNITIONS, "Spatially random ignitions", "Allumages aléatoires dans l'espace"},
    {IDS_TREE_RESTRICTIONS, "Ignition restrictions (%1!d!)", "Restrictions d'allumage (%1!d!)"},
    {IDS_TREE_IGNITIONS_DISTRIBUTION, "Distribution of number of ignitions", "Distribution du nombre d'allumages"},
    {IDS_TREE_IGNITIONS_CONSTANT, "Number of ignitions = %1!d! per iteration",
     "Nombre d'allumages = %1!d! par itération"},
    {IDS_TREE_ESCAPED_FIRES, "Distribution of ignitions by season, cause, and fire zone",
     "Distribution des allumages par saison, cause et zone d'incendie"},

    {IDS_TREE_WEATHER_LIST, "Fire weather list = %1", "Liste météo des incendies = %1"},
    {IDS_TREE_WEATHER_RECORDS, "%1 fire weather records", "Enregistrements météo des incendies : %1"},
    {IDS_TREE_SEQUENTIAL, "Sequential", "séquentiels"},
    {IDS_TREE_RANDOM, "Random", "aléatoires"},
    {IDS_TREE_SPREAD_BY_ZONE, "Different spread-event days by fire zone",
     "Jours de propagation différents par zone d'incendie"},
    {IDS_TREE_SPREAD_DISTRIBUTION, "Distribution of spread-event days = %1", "Distribution des jours de propagation = %1"},
    {IDS_TREE_TABLE, "table", "table"},
    {IDS_TREE_SPREAD_CONSTANT, "Always simulate %1!d! spread-event day(s) per fire",
     "Toujours simuler %1!d! jour(s) de propagation par feu"},
    {IDS_TREE_DIURNAL, "Diurnal weather adjustments", "Ajustements météo diurnes"},
    {IDS_TREE_WIND_DIRECTION, "Wind direction grids (%1!d!)", "Grilles de direction du vent (%1!d!)"},
    {IDS_TREE_WIND_SPEED, "Wind speed grids (%1!d!)", "Grilles de vitesse du vent (%1!d!)"},

    {IDS_TREE_HOURS_DISTRIBUTION, "Distribution of hours per day of burning",
     "Distribution des heures de brûlage par jour"},
    {IDS_TREE_HOURS_CONSTANT, "%d hours per day of burning", "%d heures de brûlage par jour"},
    {IDS_TREE_PLOT_EDGE, "Fires stop at plot edge", "Les feux s'arrêtent au bord de la zone"},
    {IDS_TREE_CURING, "Grass curing = %1 %2!d! percent", "Degré de séchage = %1 %2!d! pour cent"},

    {IDS_TREE_LENGTH_OF_RUN, "Length of run = %1!d! iterations", "Durée de la simulation = %1!d! itérations"},
    {IDS_TREE_MIN_FIRE_SIZE, "Minimum fire size = %.2lf ha", "Taille minimale des feux = %.2lf ha"},
    {IDS_TREE_AUTO_SAVE, "Auto-save = %1!d! iteration(s)", "Enregistrement automatique = %1!d! itération(s)"},
    {IDS_TREE_RANDOM_CONTROL, "Random control = ", "Contrôle aléatoire = "},
    {IDS_TREE_NEW_RUN, "do a new run", "nouvelle simulation"},
    {IDS_TREE_REDO_RUN, "redo the last run", "refaire la dernière simulation"},
    {IDS_TREE_STREAMS, "streams", "séquences"},

    {IDS_TREE_BP_MAP, "BP map = ", "Carte de PB = "},
    {IDS_TREE_STATISTICS, "Statistics = ", "Statistiques = "},
    {IDS_TREE_PERIMETERS, "Perimeters = ", "Périmètres = "},
    {IDS_TREE_BURN_ITERATIONS, "Burn iteration table = ", "Table des itérations de brûlage = "},
    {IDS_TREE_REPLAY_LIST, "Replay ignition list = ", "Liste de reprise des allumages = "},
    {IDS_TREE_FI_TABLES, "Fire intensity table(s)", "Table(s) d'intensité du feu"},
    {IDS_TREE_ROS_TABLES, "Rate of spread table(s)", "Table(s) de vitesse de propagation"},
    {IDS_TREE_CFB_TABLES, "Crown fraction burned table(s)", "Table(s) de fraction de cime brûlée"},
    {IDS_TREE_CFC_TABLES, "Crown fuel consumed table(s)", "Table(s) de combustible de cime consommé"},
    {IDS_TREE_SFC_TABLES, "Surface fuel consumed table(s)", "Table(s) de combustible de surface consommé"},
    {IDS_TREE_TFC_TABLES, "Total fuel consumed table(s)", "Table(s) de combustible total consommé"},

    {IDS_MENU_FILE, "&File", "&Fichier"},
    {IDS_MENU_NEW, "&New project", "&Nouveau projet"},
    {IDS_MENU_OPEN, "&Open project", "&Ouvrir un projet"},
    {IDS_MENU_SAVE, "&Save", "&Enregistrer"},
    {IDS_MENU_SAVE_AS, "Save &as...", "Enregistrer &sous..."},
    {IDS_MENU_IMPORT_EXPORT, "&Import/Export ASVT...", "&Importer/exporter ASVT..."},
    {IDS_MENU_RUN, "&Run", "E&xécuter"},
    {IDS_MENU_BATCH, "&Batch run...", "Traitement par &lots..."},
    {IDS_MENU_RECENT_FILE, "Recent File", "Fichier récent"},
    {IDS_MENU_EXIT, "E&xit", "&Quitter"},
    {IDS_MENU_VIEW, "&View", "&Affichage"},
    {IDS_MENU_TOOLBAR, "&Toolbar", "Barre d'&outils"},
    {IDS_MENU_STATUS_BAR, "&Status bar", "Barre d'é&tat"},
    {IDS_MENU_TOOLS, "&Tools", "O&utils"},
    {IDS_MENU_PROCESS_CONTROL, "&Process control ...", "&Contrôle des processus ..."},
    {IDS_MENU_REPLICATION, "Replication ...", "Réplication ..."},
    {IDS_MENU_HELP, "&Help", "&Aide"},
    {IDS_MENU_HELP_TOPICS, "&Help topics", "&Rubriques d'aide"},
    {IDS_MENU_TUTORIAL, "&Beginner's tutorial", "&Tutoriel pour débutants"},
    {IDS_MENU_ABOUT, "&About Ashvale...", "À &propos d'Ashvale..."},
    {IDS_MENU_STOP, "S&top run", "&Arrêter la simulation"},
    {IDS_MENU_COMPARE, "Compare with project...", "Comparer avec un projet..."},
    {IDS_MENU_COMPARE_CHANGES, "Compare the changes with the saved project",
     "Comparer les modifications avec le projet enregistré"},
    {IDS_MENU_CALIBRATE, "Calibrate against historical fires...", "Calibrer sur les feux historiques..."},
    {IDS_MENU_REPORT, "Write the run report", "Écrire le rapport de la simulation"},
    {IDS_MENU_NEXT_PANE, "Next pane", "Volet suivant"},
    {IDS_MENU_PREVIOUS_PANE, "Previous pane", "Volet précédent"},

    {IDS_FRAME_TITLE, "Ashvale", "Ashvale"},
    {IDS_FRAME_FILE_FILTER, "Ashvale Files (*.asv)", "Fichiers Ashvale (*.asv)"},
    {IDS_FRAME_ASK_TO_SAVE, "Save changes to %1?", "Enregistrer les modifications de %1 ?"},
    {IDS_FRAME_READY, "Ready", "Prêt"},
    {IDS_FRAME_NOT_BUILT, "The %1 dialog is not available in this version.",
     "La boîte de dialogue %1 n'est pas disponible dans cette version."},
    {IDS_FRAME_RENDERING_BP, "Rendering burn probability map image...",
     "Rendu de l'image de la carte de probabilité de brûlage..."},
    {IDS_FRAME_RUN_BUSY, "A run is in progress; stop it first (F5).",
     "Une simulation est en cours ; arrêtez-la d'abord (F5)."},
    {IDS_FRAME_OPEN_TITLE, "Open", "Ouvrir"},
    {IDS_FRAME_SAVE_AS_TITLE, "Save As", "Enregistrer sous"},
};

}  // namespace

QString FrameText(int id) {
    return GuiText(id);
}

}  // namespace ashvale::gui
