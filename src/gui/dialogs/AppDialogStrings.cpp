// Ashvale - desktop front end: texts of the application dialogs
#include "gui/dialogs/AppDialogStrings.h"

#include "gui/GuiStrings.h"
#include "platform/StringTable.h"

namespace ashvale::gui {

namespace {

// Registers the English and French texts of the application dialogs with the string table while
// static objects are being initialised, and gives the dialogs one function to fetch them. Each row
// carries its own id, so rows need not follow the order of the enum. Both languages must keep the
// same placeholders: "%s" texts are filled by StringPrintf and "%1" texts by replacement. The
// month names must stay twelve words in calendar order with single spaces between them, because
// the About box splits them and picks one by position.
CStringTable::Registration s_texts{
    {IDS_ABOUT_TITLE, "About Ashvale", "À propos d'Ashvale"},
    {IDS_ABOUT_ENGINE_LABEL, "Fire growth engine:", "Moteur de croissance du feu :"},
    {IDS_ABOUT_ENGINE, "%s, %s", "%s, %s"},
    {IDS_ABOUT_BUILT, "built %1 with %2", "compilé le %1 avec %2"},
    {IDS_ABOUT_MONTHS, "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec",
     "janv. févr. mars avr. mai juin juil. août sept. oct. nov. déc."},
    {IDS_ABOUT_WARRANTY,
     "This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even "
     "the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.",
     "Ce programme est distribué dans l'espoir qu'il sera utile, mais SANS AUCUNE GARANTIE, sans même la "
     "garantie implicite de QUALITÉ MARCHANDE ou d'ADÉQUATION À UN USAGE PARTICULIER."},
    {IDS_BATCH_TITLE, "Run batch job", "Exécuter un traitement par lots"},
    {IDS_BATCH_LABEL, "Batch file:", "Fichier de traitement par lots :"},
    {IDS_BATCH_FILTER, "ASCII text file  (*.txt)|*.txt||", "Fichier texte ASCII  (*.txt)|*.txt||"},
    {IDS_BATCH_CHOOSER_TITLE, "Open batch file", "Ouvrir un fichier de traitement par lots"},
    {IDS_REPL_TITLE, "Replication", "Réplication"},
    {IDS_REPL_BEFORE, "Replicate this run ", "Répliquer cette simulation "},
    {IDS_REPL_AFTER, "times", "fois"},
    {IDS_REPL_RUN_NOW, "Run now", "Exécuter"},
    {IDS_REPL_RANGE, "Please enter an integer between %1 and %2.", "Veuillez entrer un entier entre %1 et %2."},
    {IDS_IMPEXP_TITLE, "Import/Export Ashvale transport file", "Importer/exporter un fichier de transport Ashvale"},
    {IDS_IMPEXP_IMPORT, "Import", "Importer"},
    {IDS_IMPEXP_EXPORT, "Export", "Exporter"},
    {IDS_IMPEXP_FILE, "File:", "Fichier :"},
    {IDS_IMPEXP_FILTER, "Ashvale transport files (*.ASVT)|*.ASVT|All files (*.*)|*.*||",
     "Fichiers de transport Ashvale (*.ASVT)|*.ASVT|Tous les fichiers (*.*)|*.*||"},
    {IDS_IMPEXP_CHOOSER_TITLE, "Open Ashvale transport file", "Ouvrir un fichier de transport Ashvale"},
    {IDS_LUT_SAVE_BUTTON, "Save...", "Enregistrer..."},
};

}  // namespace

// Passes the id on unchanged, so the lookup is not limited to the rows above. The result is a new
// QString, which a dialog opened earlier does not follow when the language changes.
QString DialogText(int id) {
    return GuiText(id);
}

}  // namespace ashvale::gui
