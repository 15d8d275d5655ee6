// Ashvale - desktop front end: list columns that keep fixed shares of the list's width
#pragma once

#include <vector>

#include <QObject>

class QTreeWidget;

namespace ashvale::gui {

/// Keeps the columns of `list` at `shares` (relative weights, one per column) of its visible width
/// whenever the list is resized.
class ProportionalColumns : public QObject {
    Q_OBJECT
public:
    ProportionalColumns(QTreeWidget* list, std::vector<int> shares);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();

    QTreeWidget* m_list;
    std::vector<int> m_shares;
};

}  // namespace ashvale::gui
