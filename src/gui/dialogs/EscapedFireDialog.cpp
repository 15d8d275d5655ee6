// Ashvale - desktop front end: the "Distribution of ignitions by season, cause, and fire zone" editor
#include "gui/dialogs/EscapedFireDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "gui/dialogs/ProportionalColumns.h"
#include "document/ASHVALEDoc.h"
#include "ignitions/IgnitionsStrings.h"
#include "platform/Paths.h"
#include "widgets/FileNameField.h"

namespace ashvale::gui {

namespace {
// Edits the percent column of a table whose other columns are fixed, with the data in m_rules and
// the tree as a mere view of it. Each edit or file load goes to the rules first, and Rebuild()
// then draws all rows and the sum again from the rules' working copy. Because the view is rebuilt
// during an edit, m_filling keeps its own changes from being taken as input. Messages go through a
// reporter made for each operation, and OK closes only when the rules agree.
constexpr int kPercentColumn = 3;
}

EscapedFireDialog::EscapedFireDialog(CASHVALEDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_rules(doc.m_escapedFire, doc.m_seasons, doc.m_causes, doc.m_fireZones) {
    setWindowTitle(DialogText(IDS_IGN_ESC_CAPTION));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(DialogText(IDS_IGN_ESC_HINT), this));
    m_list = new QTreeWidget(this);
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({DialogText(IDS_IGN_SEASON), DialogText(IDS_IGN_CAUSE), DialogText(IDS_IGN_FIRE_ZONE),
                             DialogText(IDS_IGN_PERCENT)});
    m_list->headerItem()->setTextAlignment(kPercentColumn, Qt::AlignRight | Qt::AlignVCenter);
    m_list->setRootIsDecorated(false);
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_list->setMinimumSize(660, 240);  // the percent column's 2/15 holds its French title
    new ProportionalColumns(m_list, {3, 3, 6, 2});  // 3/15, 3/15, 6/15 and 2/15 of the width
    layout->addWidget(m_list);
    auto* row = new QHBoxLayout;
    m_load = new QPushButton(DialogText(IDS_DA_EF_LOAD), this);
    m_sum = new QLineEdit(this);
    m_sum->setReadOnly(true);
    m_sum->setAlignment(Qt::AlignRight);
    m_sum->setMaximumWidth(110);
    row->addWidget(m_load);
    row->addStretch();
    row->addWidget(new QLabel(DialogText(IDS_DA_EF_SUM), this));
    row->addWidget(m_sum);
    layout->addLayout(row);
    layout->addWidget(OkCancelButtons(this));
    connect(m_load, &QPushButton::clicked, this, &EscapedFireDialog::LoadFromFile);
    connect(m_list, &QTreeWidget::itemChanged, this, &EscapedFireDialog::OnItemChanged);
    // Only the percent is edited in place.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        m_list->editItem(item, kPercentColumn);
    });
    // Turns off the view's own ways of starting an edit. The double-click handler above is then
    // the only one, and it opens the percent cell whichever column was hit.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // -1 selects no row.
    Rebuild(-1);
}


void EscapedFireDialog::Rebuild(int select) {
    m_filling = true;
    m_list->clear();
    // Tree position r is row r of the working copy. OnItemChanged() depends on this when it turns
    // an item back into a row number.
    for (int r = 0; r < m_rules.m_working.Count(); ++r) {
        QStringList texts;
        for (const std::string& t : m_rules.RowTexts(r)) texts << FromCore(t);
        auto* item = new QTreeWidgetItem(texts);
        // Tree items are not editable by default, and editItem() would open no editor without this
        // flag. The flag covers the whole row, so the column is restricted elsewhere.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setTextAlignment(kPercentColumn, Qt::AlignRight | Qt::AlignVCenter);
        m_list->addTopLevelItem(item);
    }
    m_sum->setText(FromCore(m_rules.SumText()));
    // Also covers a list that came back empty or shorter, where the wanted row no longer exists.
    if (select >= 0 && select < m_list->topLevelItemCount()) m_list->setCurrentItem(m_list->topLevelItem(select));
    m_filling = false;
}

void EscapedFireDialog::OnItemChanged(QTreeWidgetItem* item, int column) {
    if (m_filling || column != kPercentColumn) return;
    // Row and text are taken from the item before the call, because EditPercent() rebuilds the
    // list and deletes the item. It must not be used afterwards.
    EditPercent(m_list->indexOfTopLevelItem(item), item->text(column));
}

// Also usable without an open editor. The typed text is never kept as such: the rules take or
// refuse it, and the cell is redrawn from them.
void EscapedFireDialog::EditPercent(int row, const QString& text) {
    CDialogReporter reporter(this);
    m_rules.EditPercent(row, ToCore(text.trimmed()), reporter);
    Rebuild(row);  // shows the new value, or the old one when it was refused
}

void EscapedFireDialog::LoadFromFile() {
    widgets::FileChooserSpec spec;
    spec.title = windowTitle();
    spec.filters = {{DialogText(IDS_DA_EF_FILTER_CSV), "*.csv"}, {DialogText(IDS_DA_EF_FILTER_ALL), "*.*"}};
    spec.defaultExtension = "csv";
    spec.startFolder = FromCore(FolderOf(m_doc.GetPathName()));
    const QString path = widgets::ChooseFile(this, spec);
    if (path.isEmpty()) return;
    CDialogReporter reporter(this);
    // A load that succeeds changes the rows, so the list is drawn again with the first one
    // selected. If the rules return false, the list stays as it is shown.
    if (m_rules.LoadFromFile(ToCore(path), reporter)) Rebuild(0);
}

void EscapedFireDialog::accept() {
    CDialogReporter reporter(this);
    // The rules report the reason themselves through the reporter, so a refusal only has to keep
    // the dialog open.
    if (!m_rules.OnOK(reporter)) return;
    QDialog::accept();
}

}  // namespace ashvale::gui
