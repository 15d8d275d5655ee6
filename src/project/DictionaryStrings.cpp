// Ashvale - project model: dictionary texts
#include "project/DictionaryStrings.h"

#include "platform/StringTable.h"

namespace ashvale {

namespace {

// Supplies the dictionary's messages, menu items, labels and file filters in English and French,
// one row per id. Constructing s_texts registers the rows during static initialisation, and
// DictionaryText later fetches one of them by its id. The validation messages run in the order
// seasons, causes, fire zones, weather zones; the first two have a text for an empty list, while
// the zone lists may stay empty and have none. In a filter row a single bar separates description
// from pattern and a double bar ends the list, so a translation changes the description and leaves
// "*.dic" and the bars alone.
CStringTable::Registration s_texts{
    {IDS_DICT_EMPTY, "Dictionary is empty.", "Le dictionnaire est vide."},
    {IDS_DICT_NO_SEASONS, "No seasons are specified.", "Aucune saison n'est spécifiée."},
    {IDS_DICT_SEASON_NAME_BLANK, "One of the season names is blank.", "Un des noms de saison est vide."},
    {IDS_DICT_SEASON_CODE_BLANK, "One of the season codes is blank.", "Un des codes de saison est vide."},
    {IDS_DICT_SEASON_CODE_NOT_NUMERIC, "One of the season codes is not numeric.",
     "Un des codes de saison n'est pas numérique."},
    {IDS_DICT_SEASON_DATE_BLANK, "One of the season median dates is blank.",
     "Une des dates médianes de saison est vide."},
    {IDS_DICT_SEASON_DATE_INVALID, "One of the season median dates is invalid.",
     "Une des dates médianes de saison n'est pas valide."},
    {IDS_DICT_NO_CAUSES, "No causes are specified.", "Aucune cause n'est spécifiée."},
    {IDS_DICT_CAUSE_NAME_BLANK, "One of the cause names is blank.", "Un des noms de cause est vide."},
    {IDS_DICT_CAUSE_CODE_BLANK, "One of the cause codes is blank.", "Un des codes de cause est vide."},
    {IDS_DICT_CAUSE_CODE_NOT_NUMERIC, "One of the cause codes is not numeric.",
     "Un des codes de cause n'est pas numérique."},
    {IDS_DICT_FIREZONE_NAME_BLANK, "One of the fire zone names is blank.",
     "Un des noms de zone d'incendie est vide."},
    {IDS_DICT_FIREZONE_CODE_BLANK, "One of the fire zone codes is blank.",
     "Un des codes de zone d'incendie est vide."},
    {IDS_DICT_FIREZONE_CODE_NOT_NUMERIC, "One of the fire zone codes is not numeric.",
     "Un des codes de zone d'incendie n'est pas numérique."},
    {IDS_DICT_WXZONE_NAME_BLANK, "One of the weather zone names is blank.",
     "Un des noms de zone météorologique est vide."},
    {IDS_DICT_WXZONE_CODE_BLANK, "One of the weather zone codes is blank.",
     "Un des codes de zone météorologique est vide."},
    {IDS_DICT_WXZONE_CODE_NOT_NUMERIC, "One of the weather zone codes is not numeric.",
     "Un des codes de zone météorologique n'est pas numérique."},
    {IDS_DICT_DELETE_IGNITION_TABLE,
     "If you delete the dictionary, the ignition table will also be deleted. Continue?",
     "Si vous supprimez le dictionnaire, la table d'allumage sera aussi supprimée. Continuer?"},
    {IDS_DICT_DELETE_IGNITION_RULES,
     "If you delete the dictionary, the ignition rules may become invalid. Continue?",
     "Si vous supprimez le dictionnaire, les règles d'allumage pourraient devenir invalides. Continuer?"},
    {IDS_DICT_DELETE_CURING, "If you delete the dictionary, the curing values will be deleted. Continue?",
     "Si vous supprimez le dictionnaire, les valeurs de degré de séchage seront supprimées. Continuer?"},
    {IDS_DICT_CONFIRM, "Confirm", "Confirmer"},
    {IDS_DICT_MENU_EDIT, "Edit  dictionary", "Modifier le  dictionnaire"},
    {IDS_DICT_MENU_IMPORT, "Import dictionary", "Importer un dictionnaire"},
    {IDS_DICT_MENU_EXPORT, "Export dictionary", "Exporter le dictionnaire"},
    {IDS_DICT_MENU_DELETE, "Delete dictionary", "Supprimer le dictionnaire"},
    {IDS_DICT_FILE_FILTER, "Ashvale dictionary file (*.dic)|*.dic||",
     "Fichier de dictionnaire Ashvale (*.dic)|*.dic||"},
    {IDS_DICT_DIALOG_FILE_FILTER, "Dictionary file (*.dic)|*.dic||", "Fichier de dictionnaire (*.dic)|*.dic||"},
    {IDS_DICT_IMPORT_TITLE, "Import dictionary", "Importer un dictionnaire"},
    {IDS_DICT_EXPORT_TITLE, "Export dictionary", "Exporter le dictionnaire"},
    {IDS_DICT_DIALOG_TITLE, "Edit dictionary", "Modifier le dictionnaire"},
    {IDS_DICT_SEASONS, "Seasons", "Saisons"},
    {IDS_DICT_CAUSES, "Causes", "Causes"},
    {IDS_DICT_FIRE_ZONES, "Fire zones (optional)", "Zones d'incendie (facultatif)"},
    {IDS_DICT_WEATHER_ZONES, "Weather zones (optional)", "Zones météorologiques (facultatif)"},
    {IDS_DICT_COL_NAME, "Name", "Nom"},
    {IDS_DICT_COL_CODE, "Numeric code", "Code numérique"},
    {IDS_DICT_COL_MEDIAN_DATE, "Median date (mm/dd)", "Date médiane (mm/jj)"},
    {IDS_DICT_IMPORT_BUTTON, "Import ...", "Importer ..."},
    {IDS_DICT_FIRE_ZONE_LIST, "Fire zones", "Zones d'incendie"},
    {IDS_DICT_WEATHER_ZONE_LIST, "Weather zones", "Zones météorologiques"},
    {IDS_DICT_EXPORT_BUTTON, "Export ...", "Exporter ..."},
};

}  // namespace

// Callers depend on s_texts having been constructed. C++ leaves the order of static initialisation
// between source files open, so a static initialiser elsewhere can't count on getting a text from
// here. Keeping this function beside the table also matters if the code is linked from a static
// library: a linker takes in an object file when something refers to one of its symbols, and
// s_texts has internal linkage, so no other file can name it. A reference to this function brings
// the registration along with it.
std::string DictionaryText(int id)
{
    // No language is passed, so a caller can't ask for a particular one here; the returned
    // std::string is the caller's own.
    return LoadString(id);
}

}  // namespace ashvale
