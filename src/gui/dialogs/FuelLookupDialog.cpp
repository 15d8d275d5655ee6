// Ashvale - desktop front end: the "Edit FBP System fuel lookup table" dialog
#include "gui/dialogs/FuelLookupDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/FileChoosers.h"
#include "gui/GuiStrings.h"
#include "gui/MessageBoxes.h"
#include "gui/dialogs/AppDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "document/ASHVALEDoc.h"
#include "landscape/LandscapeStrings.h"

namespace ashvale::gui {

namespace {

// Edits the fuel lookup table on a copy of its rows: the constructor fills the list from m_rows,
// and RowsAsEdited later lays the edited codes and colours over them. An edit sets m_changed,
// without which accept closes the dialog and asks for no file. With changes, accept first gets a
// path, then rebuilds the document's table, then exports it, so cancelling the file chooser leaves
// the project untouched.
QString Text(int id) {
    return FromCore(LandscapeText(id));
}

// A COLORREF keeps red in its lowest byte: 0x000080FF gives red 255, green 128 and blue 0.
QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace

CFLookupDialog::CFLookupDialog(CASHVALEDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_list(new QTableWidget(this)), m_rows(FuelEditorRowsOf(doc.m_fuelLookup)) {
    setWindowTitle(Text(IDS_LUT_EDITOR_TITLE));
    auto* layout = new QVBoxLayout(this);
    m_list->setColumnCount(3);
    m_list->setHorizontalHeaderLabels({Text(IDS_LUT_COL_NAME), Text(IDS_LUT_COL_CODE), Text(IDS_LUT_COL_COLOUR)});
    m_list->verticalHeader()->hide();
    m_list->setRowCount(static_cast<int>(m_rows.size()));
    // List row r and m_rows[r] stand for the same entry. RowsAsEdited relies on this, so the list
    // must not be sorted or lose rows unless m_rows follows.
    for (int r = 0; r < m_list->rowCount(); ++r) {
        const FuelEditorRow& row = m_rows[static_cast<size_t>(r)];
        auto* name = new QTableWidgetItem(FromCore(row.entry.m_csDescriptiveName));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_list->setItem(r, 0, name);
        m_list->setItem(r, 1, new QTableWidgetItem(FromCore(row.code)));
        auto* colour = new QTableWidgetItem;
        colour->setFlags(colour->flags() & ~Qt::ItemIsEditable);
        colour->setBackground(ToQColor(row.colour));
        // The exact colour is kept as a number in the item data, which the colour chooser and
        // RowsAsEdited read back; the background is for display.
        colour->setData(Qt::UserRole, static_cast<uint>(row.colour));
        m_list->setItem(r, 2, colour);
    }
    QHeaderView* header = m_list->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->resizeSection(1, 110);
    header->resizeSection(2, 70);
    m_list->setMinimumSize(560, 420);
    // Connected after the rows are filled, because setItem also emits cellChanged and would mark
    // the table as changed at once. Colour changes set the flag in SetRowColour instead.
    connect(m_list, &QTableWidget::cellChanged, this, [this](int, int column) {
        if (column == 1) m_changed = true;
    });
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column != 2) return;
        const COLORREF current = m_list->item(row, 2)->data(Qt::UserRole).toUInt();
        const QColor chosen = QColorDialog::getColor(ToQColor(current), this);
        // A cancelled colour chooser returns an invalid colour, and the row keeps its own.
        if (chosen.isValid()) SetRowColour(row, RGB(chosen.red(), chosen.green(), chosen.blue()));
    });
    layout->addWidget(m_list);
    layout->addWidget(MakeDialogButtons(this, DialogText(IDS_LUT_SAVE_BUTTON)));
}

void CFLookupDialog::SetRowColour(int row, COLORREF colour) {
    QTableWidgetItem* item = m_list->item(row, 2);
    item->setBackground(ToQColor(colour));
    item->setData(Qt::UserRole, static_cast<uint>(colour));
    m_changed = true;
}

std::vector<FuelEditorRow> CFLookupDialog::RowsAsEdited() const {
    // Starts from the original rows so that whatever the list does not edit, such as the
    // descriptive name, is carried along.
    std::vector<FuelEditorRow> rows = m_rows;
    for (int r = 0; r < m_list->rowCount(); ++r) {
        rows[static_cast<size_t>(r)].code = ToCore(m_list->item(r, 1)->text());
        rows[static_cast<size_t>(r)].colour = m_list->item(r, 2)->data(Qt::UserRole).toUInt();
    }
    return rows;
}

void CFLookupDialog::accept() {
    if (!m_changed) {
        QDialog::accept();
        return;
    }
    if (m_list->rowCount() == 0 && !AskYesNo(this, Text(IDS_LUT_EMPTY_CONTINUE))) return;
    FileChoice choice;
    choice.save = true;
    choice.title = Text(IDS_LUT_EXPORT_TITLE);
    choice.filter = Text(IDS_LUT_EXPORT_FILTER);
    choice.defaultSuffix = QStringLiteral("lut");
    choice.initialPath = m_doc.m_fuelLookup.m_csFileName.empty() ? QStringLiteral("*.lut")
                                                                 : FromCore(m_doc.m_fuelLookup.m_csFileName);
    const QString path = ChooseFile(this, choice);
    // Tested before the blank check, because a null text is also empty: a null path returns
    // without a word, a blank one gets a message.
    if (path.isNull()) return;
    if (path.trimmed().isEmpty()) {
        ShowMessage(this, Text(IDS_LUT_NO_FILE_NAME));
        return;
    }
    // The text says why the rows were refused; nothing has been exported by then, and the dialog
    // stays open for a correction.
    const std::string refusal = RebuildFuelLookup(RowsAsEdited(), m_doc.m_fuelLookup);
    if (!refusal.empty()) {
        ShowMessage(this, FromCore(refusal));
        return;
    }
    // A table that cannot be written is still the project's table: the editor closes.
    if (!m_doc.m_fuelLookup.IsEmpty()) m_doc.m_fuelLookup.ExportLut(ToCore(path));
    // The next edit offers this path as the initial one in the file chooser.
    m_doc.m_fuelLookup.m_csFileName = ToCore(path);
    m_doc.SetModifiedFlag();
    QDialog::accept();
}

}  // namespace ashvale::gui
