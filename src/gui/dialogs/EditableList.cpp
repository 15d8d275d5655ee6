// Ashvale - desktop front end: a list with "Add", "Delete" and "Delete all" below it
#include "gui/dialogs/EditableList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/dialogs/ModuleDialogStrings.h"

namespace ashvale::gui {

// Builds a flat multi-column list over a row of three buttons and keeps the delete buttons in step
// with the row count. The widget holds texts only: the owner connects the buttons, changes its own
// data and calls SetRows() again with the full list.
EditableList::EditableList(const QStringList& headers, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QTreeWidget(this);
    m_list->setColumnCount(static_cast<int>(headers.size()));
    m_list->setHeaderLabels(headers);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setMinimumSize(460, 200);
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    m_add = new QPushButton(DialogText(IDS_DA_ADD), this);
    m_delete = new QPushButton(DialogText(IDS_DA_DELETE), this);
    m_deleteAll = new QPushButton(DialogText(IDS_DA_DELETE_ALL), this);
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_deleteAll);
    buttons->addStretch();
    layout->addLayout(buttons);
    SetRows({});
}

void EditableList::SetRows(const std::vector<QStringList>& rows) {
    // Deletes the old items, and the selection with them, so SelectedRows() must be read before
    // the rows are replaced.
    m_list->clear();
    for (const QStringList& row : rows) m_list->addTopLevelItem(new QTreeWidgetItem(row));
    m_delete->setEnabled(!rows.empty());
    m_deleteAll->setEnabled(!rows.empty());
}

std::vector<int> EditableList::SelectedRows() const {
    std::vector<int> rows;
    // Positions match the order given to SetRows(). They come in the order of selectedItems(),
    // which need not be ascending, so an owner that erases by position should sort them first.
    for (QTreeWidgetItem* item : m_list->selectedItems()) rows.push_back(m_list->indexOfTopLevelItem(item));
    return rows;
}

}  // namespace ashvale::gui
