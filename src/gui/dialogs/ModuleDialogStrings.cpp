// Ashvale - desktop front end: texts of the simulation, landscape, firebreak, ignitions and outputs
// module dialogs (block 91000-91999)
#include "gui/dialogs/ModuleDialogStrings.h"

#include "gui/GuiStrings.h"
#include "platform/StringTable.h"

namespace ashvale::gui {

namespace {

// Registers the module dialogs' texts with the string table, each entry giving an id, its English
// text and its French text in that order. The work is done by constructing this file-level
// constant, which happens during static initialisation, so static initialisers in other source
// files can't count on the texts being there yet. Some texts serve two places: the burn
// probability group title is also the title of its file chooser, so rewording it changes both.
// Texts with %1 carry the marker in both languages but not at the same position, as in "%1 raw
// data" and "%1 : données brutes".
const CStringTable::Registration s_texts{
    {IDS_DA_ADD, "Add", "Ajouter"},
    {IDS_DA_DELETE, "Delete", "Supprimer"},
    {IDS_DA_DELETE_ALL, "Delete all", "Tout supprimer"},

    {IDS_DA_FILTER_ASCII_GRID, "ASCII grid files (*.ASC)", "Fichiers de grille ASCII (*.ASC)"},
    {IDS_DA_FILTER_CSV, "Comma delimited files (*.CSV)", "Fichiers délimités par des virgules (*.CSV)"},
    {IDS_DA_FILTER_PRJ, "Projection files (*.prj)", "Fichiers de projection (*.prj)"},
    {IDS_DA_FILTER_TIF, "GeoTiff files (*.TIF)", "Fichiers GeoTiff (*.TIF)"},
    {IDS_DA_FILTER_TXT, "ASCII text file  (*.txt)", "Fichier texte ASCII  (*.txt)"},

    {IDS_DA_SIM_CAPTION, "Simulation", "Simulation"},
    {IDS_DA_SIM_LENGTH, "Length of run", "Durée de la simulation"},
    {IDS_DA_SIM_ITERATIONS_UNIT, "iteration(s)", "itération(s)"},
    {IDS_DA_SIM_MIN_FIRE_SIZE, "Minimum fire size", "Taille minimale des feux"},
    {IDS_DA_SIM_HA, "ha", "ha"},
    {IDS_DA_SIM_AUTOSAVE, "Auto-save Ashvale outputs", "Sauvegarde automatique des sorties d'Ashvale"},
    {IDS_DA_SIM_EVERY, "every", "toutes les"},
    {IDS_DA_SIM_ITERATIONS, "iterations", "itérations"},
    {IDS_DA_SIM_RANDOM_GROUP, "Randomization control", "Contrôle du hasard"},
    {IDS_DA_SIM_REDO, "Redo the last run", "Refaire la dernière simulation"},
    {IDS_DA_SIM_NEW, "Do a new run", "Faire une nouvelle simulation"},
    {IDS_DA_SIM_CONTROL_STREAMS, " Control random streams ", " Contrôler les séries aléatoires "},
    {IDS_DA_RS_CAPTION, "Random streams", "Séries aléatoires"},
    {IDS_DA_RS_FIRE_NUMBER, "Number of fires per iteration", "Nombre de feux par itération"},
    {IDS_DA_RS_NEW_NUMBERS, "Use new numbers", "Utiliser de nouveaux nombres"},
    {IDS_DA_RS_SAME_NUMBERS_SPACE, "Use the same numbers ", "Utiliser les mêmes nombres "},
    {IDS_DA_RS_LOCATIONS, "Ignition locations", "Emplacements des allumages"},
    {IDS_DA_RS_NEW_LOCATIONS, "Use new locations", "Utiliser de nouveaux emplacements"},
    {IDS_DA_RS_SAME_LOCATIONS, "Use the same locations", "Utiliser les mêmes emplacements"},
    {IDS_DA_RS_WEATHER, "Daily fire weather", "Conditions météorologiques quotidiennes"},
    {IDS_DA_RS_NEW_WEATHER, "Use new fire weather", "Utiliser de nouvelles conditions météorologiques"},
    {IDS_DA_RS_SAME_WEATHER, "Use the same fire weather", "Utiliser les mêmes conditions météorologiques"},
    {IDS_DA_RS_SPREAD_DAYS, "Number of spread-event day(s)", "Nombre de jour(s) de propagation"},
    {IDS_DA_RS_SAME_NUMBERS, "Use the same numbers", "Utiliser les mêmes nombres"},

    {IDS_DA_MI_MANDATORY, "Mandatory inputs", "Données obligatoires"},
    {IDS_DA_MI_FUELS, "FBP System fuels", "Combustibles du système PCI"},
    {IDS_DA_MI_PROJECTION, "Projection file (*.prj)", "Fichier de projection (*.prj)"},
    {IDS_DA_MI_OPTIONAL, "Optional inputs", "Données facultatives"},
    {IDS_DA_MI_ELEVATION, "Elevation", "Altitude"},
    {IDS_DA_MI_FIRE_ZONES, "Fire zones", "Zones d'incendie"},
    {IDS_DA_MI_WEATHER_ZONES, "Weather zones", "Zones météorologiques"},
    {IDS_DA_MI_TITLE_FUEL, "Import FBP System fuel grid", "Importer la grille des combustibles du système PCI"},
    {IDS_DA_MI_TITLE_ELEVATION, "Import elevation grid", "Importer la grille d'altitude"},
    {IDS_DA_MI_TITLE_FIRE_ZONE, "Import fire zone grid", "Importer la grille des zones d'incendie"},
    {IDS_DA_MI_TITLE_WEATHER_ZONE, "Import weather zone grid", "Importer la grille des zones météorologiques"},
    {IDS_DA_MI_TITLE_PROJECTION, "Import projection file", "Importer le fichier de projection"},
    {IDS_DA_LP_GRID_INFO, "Grid information", "Information sur la grille"},
    {IDS_DA_LP_CELL_SIZE, "Cell size (m,m):", "Taille des cellules (m,m) :"},
    {IDS_DA_LP_COLUMNS_ROWS, "Columns and rows:", "Colonnes et lignes :"},
    {IDS_DA_LP_GRID_SIZE, "Grid size (m,m):", "Taille de la grille (m,m) :"},
    {IDS_DA_LP_CORNER, "Location of lower left corner", "Emplacement du coin inférieur gauche"},
    {IDS_DA_LP_LATITUDE, "Latitude:", "Latitude :"},
    {IDS_DA_LP_LONGITUDE, "Longitude:", "Longitude :"},
    {IDS_DA_LP_DEFAULT_ELEVATION, "Default elevation (m):", "Altitude par défaut (m) :"},
    {IDS_DA_LP_TIME_ZONE, "Time zone:", "Fuseau horaire :"},
    {IDS_DA_FB_SHAPEFILE, "Shapefile", "Fichier de formes"},
    {IDS_DA_FB_WIDTH, "Width (m)", "Largeur (m)"},

    {IDS_DA_IG_LOCATIONS, "Ignition locations", "Emplacements des allumages"},
    {IDS_DA_IG_RANDOM, "Spatially random ignitions", "Allumages répartis au hasard"},
    {IDS_DA_IG_LIST, "Ignition location list", "Liste des emplacements d'allumage"},
    {IDS_DA_IG_LIST_TITLE, "Import a list of fire location", "Importer une liste d'emplacements de feux"},
    {IDS_DA_IG_NUMBER_GROUP, "Number of ignitions per iteration", "Nombre d'allumages par itération"},
    {IDS_DA_IG_CONSTANT, "Number of ignitions :", "Nombre d'allumages :"},
    {IDS_DA_IG_EDIT_DISTRIBUTION, "Edit...", "Modifier..."},
    {IDS_DA_IG_IGNITIONS_COLUMN, "Ignitions", "Allumages"},
    {IDS_DA_IG_GRIDS_CAPTION, "Ignition grids", "Grilles d'allumage"},
    {IDS_DA_IG_GRID_COLUMN, "Ignition grid", "Grille d'allumage"},
    {IDS_DA_IG_ADD_GRID_CAPTION, "Add ignition grid", "Ajouter une grille d'allumage"},
    {IDS_DA_IG_GRID_NAME, "Ignition grid name", "Nom de la grille d'allumage"},
    {IDS_DA_IG_FILENAME, "Filename", "Nom du fichier"},
    {IDS_DA_IG_GRID_TITLE, "Import ignition grid", "Importer une grille d'allumage"},
    {IDS_DA_IG_TABLE_TITLE, "Import ignition table", "Importer une table d'allumage"},
    {IDS_DA_IG_TABLE_FILTER, "Ignition table (*.csv)", "Table d'allumage (*.csv)"},
    {IDS_DA_IR_CAPTION, "Edit ignition restrictions", "Modifier les restrictions d'allumage"},
    {IDS_DA_IR_COLUMN, "Ignition restrictions list", "Liste des restrictions d'allumage"},
    {IDS_DA_IR_EDITOR_CAPTION, "Add ignition restriction", "Ajouter une restriction d'allumage"},
    {IDS_DA_IR_EDITOR_TEXT, "Specify conditions in which no ignitions are to occur:",
     "Indiquez les conditions dans lesquelles aucun allumage ne doit se produire :"},
    {IDS_DA_IR_FUEL, "Fuel", "Combustible"},
    {IDS_DA_IR_ZONE, "Zone", "Zone"},
    {IDS_DA_IR_CREATE_FILE_CAPTION, "Create an ignition rules file", "Créer un fichier de règles d'allumage"},
    {IDS_DA_IR_EDIT_FILE_CAPTION, "Editing ignition rules file", "Modification du fichier de règles d'allumage"},
    {IDS_DA_EF_SUM, "Sum", "Somme"},
    {IDS_DA_EF_LOAD, "Load from a file", "Charger à partir d'un fichier"},
    {IDS_DA_EF_FILTER_CSV, "CSV (*.csv)", "CSV (*.csv)"},
    {IDS_DA_EF_FILTER_ALL, "(*.*)", "(*.*)"},

    {IDS_DA_OUT_CAPTION, "Outputs", "Sorties"},
    {IDS_DA_OUT_BP_GROUP, "Burn probability map", "Carte de probabilité de brûlage"},
    {IDS_DA_OUT_PERCENTAGE, "Percentage (burn probability)", "Pourcentage (probabilité de brûlage)"},
    {IDS_DA_OUT_INTEGER, "Integer (number of times burned)", "Entier (nombre de fois brûlé)"},
    {IDS_DA_OUT_STATISTICS, "Statistics table", "Table des statistiques"},
    {IDS_DA_OUT_STATISTICS_TITLE, "Fire statistics output table", "Table de sortie des statistiques des feux"},
    {IDS_DA_ADV_CAPTION, "Specialized outputs", "Sorties spécialisées"},
    {IDS_DA_ADV_FBP_GROUP, "FBP System outputs", "Sorties du système PCI"},
    {IDS_DA_ADV_SELECT_FILES, "Select output files", "Choisir les fichiers de sortie"},
    {IDS_DA_ADV_PERIMETERS, "Fire perimeters", "Périmètres des feux"},
    {IDS_DA_ADV_PERIMETERS_TITLE, "Fire perimeters output table", "Table de sortie des périmètres des feux"},
    {IDS_DA_ADV_BURN, "Burn iterations", "Itérations de brûlage"},
    {IDS_DA_ADV_BURN_TITLE, "Burn iteration output table", "Table de sortie des itérations de brûlage"},
    {IDS_DA_ADV_REPLAY, "Replay ignition list", "Liste des allumages à rejouer"},
    {IDS_DA_ADV_REPLAY_TITLE, "Replay ignition list file", "Fichier de la liste des allumages à rejouer"},
    {IDS_DA_AF_GRID_FILES, "Grid files", "Fichiers de grille"},
    {IDS_DA_AF_AVERAGE, "Average", "Moyenne"},
    {IDS_DA_AF_MINIMUM, "Minimum", "Minimum"},
    {IDS_DA_AF_MAXIMUM, "Maximum", "Maximum"},
    {IDS_DA_AF_MEDIAN, "Median", "Médiane"},
    {IDS_DA_AF_PERCENTILES, "Percentiles", "Centiles"},
    {IDS_DA_AF_RAW, "Raw data", "Données brutes"},
    {IDS_DA_AF_TITLE_AVERAGE, "Average %1", "Moyenne : %1"},
    {IDS_DA_AF_TITLE_MINIMUM, "Minimum %1", "Minimum : %1"},
    {IDS_DA_AF_TITLE_MAXIMUM, "Maximum %1", "Maximum : %1"},
    {IDS_DA_AF_TITLE_MEDIAN, "Median %1", "Médiane : %1"},
    {IDS_DA_AF_TITLE_PERCENTILE, "Percentile values of %1", "Valeurs des centiles : %1"},
    {IDS_DA_AF_TITLE_RAW, "%1 raw data", "%1 : données brutes"},
};

}  // namespace

// Raises the first character and leaves the rest untouched, so "fire zones" becomes "Fire zones"
// while capitals further on, as in "mean FBP value", survive. QString::toUpper ignores the user's
// locale, so the result doesn't depend on the system language, and accented letters are covered
// too: "écart" becomes "Écart".
QString Capitalised(const QString& text) {
    // An empty text goes back unchanged, so a caller may pass one without testing for it first.
    if (text.isEmpty()) return text;
    // For a text of one character mid(1) is empty and the result is just the raised character. The
    // raised part can be longer than one character, since toUpper turns "ß" into "SS"; don't
    // assume that the result has the length of the input.
    return text.left(1).toUpper() + text.mid(1);
}

}  // namespace ashvale::gui
