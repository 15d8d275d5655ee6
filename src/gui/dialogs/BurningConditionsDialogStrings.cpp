// Ashvale - desktop front end: texts of the burning conditions and fire growth dialogs
#include "gui/dialogs/BurningConditionsDialogStrings.h"

#include "platform/StringTable.h"

namespace ashvale::gui {

namespace {

// Registers the English and French texts of these dialogs under their ids, and BurningText then
// fetches them by id. Nothing refers to this object by name: its constructor does the work during
// static initialization, so the texts should not be asked for from another file's static objects,
// whose order is not fixed. Each row carries its own id, and a new id in the header's enum needs a
// row here. Ids count up from the start of their block, so IDS_BC_SEQUENTIAL, five after 92100, is
// 92105, and inserting an id renumbers those after it in the block.
CStringTable::Registration s_texts{
    {IDS_BC_TITLE, "Burning conditions module", "Module des conditions de brûlage"},
    {IDS_BC_WEATHER_GROUP, "Fire weather list", "Liste météo des incendies"},
    {IDS_BC_WEATHER_BROWSE_TITLE, "Import fire weather list", "Importer la liste météo des incendies"},
    {IDS_BC_SELECTION_METHOD, "Daily fire weather selection method", "Méthode de sélection de la météo quotidienne"},
    {IDS_BC_RANDOM, "Random ", "Aléatoire "},
    {IDS_BC_SEQUENTIAL, "Sequential ", "Séquentielle "},
    {IDS_BC_FIRE_DURATION, "Fire duration", "Durée des incendies"},
    {IDS_BC_USE, "Use", "Utiliser"},
    {IDS_BC_DAYS_PER_FIRE, "spread-event day(s) per fire", "jour(s) de propagation par incendie"},
    {IDS_BC_DAYS_DISTRIBUTION, "Distribution of spread-event day(s)", "Distribution des jours de propagation"},
    {IDS_BC_DAYS_BY_ZONE, "Different spread-event day(s) by fire zone",
     "Jours de propagation différents par zone d'incendie"},
    {IDS_BC_SPECIALIZED, "Specialized fire weather", "Météo spécialisée des incendies"},
    {IDS_BC_ZONE_HINT, "Click on a fire zone to change\n spread-event days.",
     "Cliquez sur une zone d'incendie pour changer\n les jours de propagation."},
    {IDS_BC_ZONE_ENTRY_CAPTION, "Spread-event day(s) per zone", "Jour(s) de propagation par zone"},
    {IDS_BC_USE_SPACE, "Use ", "Utiliser "},
    {IDS_BC_DAYS_PER_FIRE_ZONE, "spread-event day(s) per fire for this zone",
     "jour(s) de propagation par incendie pour cette zone"},
    {IDS_BC_ZONE_DISTRIBUTION, "Use a distribution of spread-event days for this zone",
     "Utiliser une distribution des jours de propagation pour cette zone"},
    {IDS_BC_SPECIALIZED_TITLE, "Specialized fire weather", "Météo spécialisée des incendies"},
    {IDS_BC_WIND_GRIDS, "Wind grids", "Grilles de vent"},
    {IDS_BC_DIURNAL_SWITCH, "Diurnal fire weather", "Météo diurne des incendies"},
    {IDS_BC_FFMC_METHOD, "Hourly FFMC calculation method", "Méthode de calcul de l'ICL horaire"},
    {IDS_BC_DIURNAL_PARAMETERS, "Diurnal weather parameters", "Paramètres de la météo diurne"},
    {IDS_BC_WIND, "Wind", "Vent"},
    {IDS_BC_TEMPERATURE, "Temperature", "Température"},
    {IDS_BC_ALPHA, "Alpha", "Alpha"},
    {IDS_BC_BETA, "Beta", "Bêta"},
    {IDS_BC_GAMMA, "Gamma", "Gamma"},
    {IDS_BC_DEFAULTS, "Defaults", "Valeurs par défaut"},
    {IDS_BC_NOT_A_NUMBER, "Please enter a number.", "Veuillez entrer un nombre."},
    {IDS_BC_WIND_FILE_NAME, "File name", "Nom de fichier"},
    {IDS_BC_WIND_DIRECTION, "Wind direction", "Direction du vent"},
    {IDS_BC_WIND_SPEED, "Wind speed", "Vitesse du vent"},
    {IDS_BC_BULK_IMPORT, "Bulk import", "Importation en bloc"},
    {IDS_BC_EDIT_SPEC, "Edit file spec.", "Modifier le fichier"},
    {IDS_BC_DELETE_SPEC, "Delete file spec.", "Supprimer le fichier"},
    {IDS_BC_DELETE_ALL_SPECS, "Delete all file specs.", "Supprimer tous les fichiers"},
    {IDS_BC_SELECT_FOLDER, "Select Folder", "Sélectionner un dossier"},
    {IDS_BC_WIND_BROWSE_TITLE, "Import wind grid", "Importer une grille de vent"},
    {IDS_BC_ASCII_GRID_FILES, "ASCII grid files (*.ASC)", "Fichiers de grille ASCII (*.ASC)"},
    {IDS_BC_CSV_FILES, "Comma delimited files (*.CSV)", "Fichiers délimités par des virgules (*.CSV)"},
    {IDS_FGD_TITLE, "Fire growth module", "Module de croissance des incendies"},
    {IDS_FGD_STOP_AT_EDGE, "Fires stop growing when encountering plot edge ",
     "Les incendies cessent de croître au bord du territoire "},
    {IDS_FGD_HOURS_GROUP, "Hours per day of burning", "Heures de brûlage par jour"},
    {IDS_FGD_HOURS_PER_DAY, "hours per day of burning", "heures de brûlage par jour"},
    {IDS_FGD_HOURS_DISTRIBUTION, "Distribution of hours per day of burning",
     "Distribution des heures de brûlage par jour"},
    {IDS_FGD_HOURS_BY_SEASON, "Different hours per day of burning by season",
     "Heures de brûlage par jour différentes par saison"},
    {IDS_FGD_GRASS, "Grass parameters", "Paramètres de l'herbe"},
    {IDS_FGD_GREENUP, "Green-up", "Verdure"},
    {IDS_FGD_SEASON_HINT, "Click on a season to change\n hours per day of burning.",
     "Cliquez sur une saison pour changer\n les heures de brûlage par jour."},
    {IDS_FGD_SEASON_ENTRY_CAPTION, "Burn hours per season", "Heures de brûlage par saison"},
    {IDS_FGD_HOURS_PER_DAY_SEASON, "hours per day for this season", "heures par jour pour cette saison"},
    {IDS_FGD_SEASON_DISTRIBUTION, "Use a distribution of hours for this season",
     "Utiliser une distribution des heures pour cette saison"},
    {IDS_FGD_FUEL_LOAD, "Fuel load", "Charge de combustible"},
    {IDS_FGD_TONNES_PER_HA, "t/ha", "t/ha"},
    {IDS_FGD_PERCENT_CURING, "Percent curing", "Pourcentage de dessiccation"},
    {IDS_FGD_GREENUP_TITLE, "Green-up rules", "Règles de verdure"},
    {IDS_FGD_GREENUP_NOTE, "Green-up is set to on (green) by default",
     "La verdure est activée (vert) par défaut"},
    {IDS_FGD_GREENUP_LIST, "Green-up rules list", "Liste des règles de verdure"},
    {IDS_FGD_ADD, "Add", "Ajouter"},
    {IDS_FGD_DELETE, "Delete", "Supprimer"},
    {IDS_FGD_DELETE_ALL, "Delete all", "Tout supprimer"},
    {IDS_FGD_ADD_RULE_TITLE, "Add green-up rule", "Ajouter une règle de verdure"},
    {IDS_FGD_GREENUP_GROUP, "Green-up", "Verdure"},
    {IDS_FGD_GREEN, "Green", "Vert"},
    {IDS_FGD_LEAFLESS, "Leafless", "Sans feuilles"},
    {IDS_FGD_ZONE, "Zone", "Zone"},
};

}  // namespace

// The single way from an id to a text for these dialogs. The lookup is done afresh on each call
// and nothing is kept here, so a widget shows the text as it was when it was built; a label
// already on screen does not change by itself if the language does. Living in the same source file
// as the table also means that a program linking this function gets the registration with it, even
// from a static library.
QString BurningText(int id) {
    // QString::fromStdString reads the bytes as UTF-8, so the accented French texts above come out
    // right only while this file is saved and compiled as UTF-8. Spaces at the end of a text and
    // line breaks inside it are passed on unchanged.
    return QString::fromStdString(LoadString(id));
}

}  // namespace ashvale::gui
