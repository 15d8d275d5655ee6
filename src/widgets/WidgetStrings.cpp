// Ashvale - shared controls of the desktop front end: their texts
#include "widgets/WidgetStrings.h"

#include "platform/StringTable.h"

namespace ashvale::widgets {

namespace {

// Puts the shared controls' texts into the string table, each id with its English and French
// wording, when this static object is constructed. WidgetText looks an id up there, so static
// initialisers in other files may run too early for it.
CStringTable::Registration s_texts{
    {IDS_WGT_BROWSE, "Browse...", "Parcourir..."},
    {IDS_WGT_OK, "OK", "OK"},
    {IDS_WGT_CANCEL, "Cancel", "Annuler"},
    {IDS_WGT_REMOVE_ALL, "Remove all", "Tout supprimer"},
    {IDS_WGT_LOAD_FROM_FILE, "Load from a file", "Charger d'un fichier"},
    {IDS_WGT_TOTAL, "Total :", "Total :"},
    {IDS_WGT_EDIT_HINT, "Double click a row to edit it, Insert to add a row, Delete to remove it.",
     "Double-cliquez une ligne pour la modifier, Inser pour ajouter une ligne, Suppr pour l'enlever."},
};

}  // namespace

QString WidgetText(int id) {
    // QString reads the std::string as UTF-8.
    return QString::fromStdString(LoadString(id));
}

}  // namespace ashvale::widgets
