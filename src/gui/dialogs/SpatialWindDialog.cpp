// Ashvale - desktop front end: the wind grid dialog of one grid set
#include "gui/dialogs/SpatialWindDialog.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/GuiStrings.h"
#include "gui/dialogs/BurningConditionsDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/FolderChooser.h"
#include "gui/dialogs/ProportionalColumns.h"
#include "gui/dialogs/WindGridEditDialog.h"

namespace ashvale::gui {

// Shows a tree with one row per wind direction sector and lets the user import, edit and clear the
// grids behind those rows. Edits go into the rows of m_rules, and Refresh then copies file names
// and speeds from there to the tree, so each handler that changes rows ends with it. Tree row,
// sector number and index into m_aRows are the same number, so the tree must keep its order and
// its full length. The working set given to the constructor is written through m_rules when accept
// runs.
SpatialWindDialog::SpatialWindDialog(CSpatialWindWD& working, const QString& title, QWidget* parent)
    : QDialog(parent), m_rules(working), m_list(new QTreeWidget(this)) {
    setWindowTitle(title);
    m_list->setColumnCount(3);
    m_list->setHeaderLabels(
        {BurningText(IDS_BC_WIND_FILE_NAME), BurningText(IDS_BC_WIND_DIRECTION), BurningText(IDS_BC_WIND_SPEED)});
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setMinimumSize(560, 210);
    new ProportionalColumns(m_list, {3, 1, 1});  // file name three fifths, sector and speed a fifth each
    // The sector names in column 1 are set only here, since Refresh rewrites just columns 0 and 2.
    // An emptied sector therefore keeps its row and its name.
    for (int sector = 0; sector < CSpatialWindWD::kMaxGrids; ++sector)
        m_list->addTopLevelItem(new QTreeWidgetItem({QString(), FromCore(CSpatialWindWD::SectorName(sector)), QString()}));
    // With a current row from the start, Edit and Delete act on row 0 until the user picks
    // another.
    m_list->setCurrentItem(m_list->topLevelItem(0));

    auto* buttons = new QGridLayout;
    // The order of this table is the order of the buttons from left to right.
    const std::pair<int, void (SpatialWindDialog::*)()> actions[] = {{IDS_BC_BULK_IMPORT, &SpatialWindDialog::BulkImport},
                                                                     {IDS_BC_EDIT_SPEC, &SpatialWindDialog::EditRow},
                                                                     {IDS_BC_DELETE_SPEC, &SpatialWindDialog::DeleteRow},
                                                                     {IDS_BC_DELETE_ALL_SPECS, &SpatialWindDialog::DeleteAll}};
    int column = 0;
    for (const auto& [text, slot] : actions) {
        auto* button = new QPushButton(BurningText(text), this);
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could start
        // an import or a deletion.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button, 0, column++);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->addWidget(OkCancelButtons(this));
    // The signal carries an item and a column, which Qt drops because EditRow takes no arguments;
    // the row comes from SelectedRow instead.
    connect(m_list, &QTreeWidget::itemActivated, this, &SpatialWindDialog::EditRow);
    Refresh();
}

void SpatialWindDialog::Refresh() {
    for (int row = 0; row < CSpatialWindWD::kMaxGrids; ++row) {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        item->setText(0, FromCore(m_rules.m_aRows[static_cast<size_t>(row)].m_csFileName));
        item->setToolTip(0, item->text(0));  // a long path is cut short in its column
        item->setText(2, FromCore(m_rules.m_aRows[static_cast<size_t>(row)].m_csSpeed));
    }
}

int SpatialWindDialog::SelectedRow() const {
    return m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
}

void SpatialWindDialog::BulkImport() {
    // asks again until a folder with matching files is chosen or the chooser is cancelled
    for (;;) {
        const QString folder = ChooseFolder(this, BurningText(IDS_BC_SELECT_FOLDER));
        if (folder.isEmpty()) break;
        if (m_rules.BulkImport(ToCore(folder)) > 0) break;
    }
    // Reached after a successful import and after a cancelled chooser alike.
    Refresh();
}

void SpatialWindDialog::EditRow() {
    const int row = SelectedRow();
    if (row < 0) return;
    // The reference is held while the modal dialog runs, so m_aRows must not be resized before the
    // two assignments below.
    CSpatialWindDlg::Row& r = m_rules.m_aRows[static_cast<size_t>(row)];
    WindGridEditDialog dialog(windowTitle(), FromCore(r.m_csFileName), FromCore(r.m_csSpeed), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Both texts have passed the check in WindGridEditDialog::accept, which is the only way to an
    // Accepted result.
    r.m_csFileName = ToCore(dialog.FileName());
    r.m_csSpeed = ToCore(dialog.Speed());
    Refresh();
}

void SpatialWindDialog::DeleteRow() {
    const int row = SelectedRow();
    if (row < 0) return;
    m_rules.DeleteRow(row);
    Refresh();
}

void SpatialWindDialog::DeleteAll() {
    m_rules.DeleteAll();
    Refresh();
}

void SpatialWindDialog::accept() {
    // The rules write the working set first, because QDialog::accept ends exec() and the caller
    // may read the set right after that.
    m_rules.OnOK();
    QDialog::accept();
}

}  // namespace ashvale::gui
