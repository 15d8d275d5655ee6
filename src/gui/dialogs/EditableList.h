// Ashvale - desktop front end: a list with "Add", "Delete" and "Delete all" below it
#pragma once

#include <vector>

#include <QStringList>
#include <QWidget>

class QPushButton;
class QTreeWidget;

namespace ashvale::gui {

/// The list of the ignition grids and ignition restrictions dialogs: full rows, several selectable,
/// with the delete buttons enabled only while the list has rows. The owner answers the buttons.
class EditableList : public QWidget {
    Q_OBJECT
public:
    EditableList(const QStringList& headers, QWidget* parent = nullptr);

    /// Replaces the rows (one text per column each).
    void SetRows(const std::vector<QStringList>& rows);
    /// The selected rows, by position.
    std::vector<int> SelectedRows() const;

    QTreeWidget* List() const { return m_list; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* DeleteAllButton() const { return m_deleteAll; }

private:
    QTreeWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_deleteAll;
};

}  // namespace ashvale::gui
