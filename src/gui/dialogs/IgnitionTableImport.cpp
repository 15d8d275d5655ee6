// Ashvale - desktop front end: the "Import ignition table" command
#include "gui/dialogs/IgnitionTableImport.h"

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/ModuleChoosers.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "document/ASHVALEDoc.h"
#include "ignitions/IgnitionsStrings.h"
#include "platform/Paths.h"

namespace ashvale::gui {

// Imports in three steps, each of which can end the command with false: a project without ignition
// grids is refused before a file is asked for, a cancelled chooser ends it silently, and a failed
// read shows the text for its result code.
bool ImportIgnitionTable(CASHVALEDoc& doc, QWidget* parent) {
    CDialogReporter reporter(parent);
    if (doc.m_ignitionGrids.IsEmpty()) {
        reporter.MessageBox(IgnitionsText(IDS_IGN_NO_GRIDS));
        return false;
    }
    const QString path = widgets::ChooseFile(
        parent, OpenChooser(IDS_DA_IG_TABLE_TITLE, {{DialogText(IDS_DA_IG_TABLE_FILTER), "*.csv"}}, "csv"));
    if (path.isEmpty()) return false;
    // The table is read straight into the document, with the grids and dictionary lists it is
    // matched against.
    const int result = doc.m_ignitionTable.ImportTableCsv(NativePath(ToCore(path)), doc.m_ignitionGrids, doc.m_seasons,
                                                          doc.m_causes, doc.m_fireZones, doc.m_weatherZones);
    if (result != CIgnitionLocation::kImportOk) {
        reporter.MessageBox(CIgnitionLocation::ImportResultMessage(result));
        return false;
    }
    return true;
}

}  // namespace ashvale::gui
