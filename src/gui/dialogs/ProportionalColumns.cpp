// Ashvale - desktop front end: list columns that keep fixed shares of the list's width
#include "gui/dialogs/ProportionalColumns.h"

#include <numeric>

#include <QEvent>
#include <QHeaderView>
#include <QTreeWidget>

namespace ashvale::gui {

// Sizes a list's columns by relative weights, once at construction and again on each resize of its
// viewport, which it watches through an event filter. The list is the QObject parent and so
// deletes this object.
ProportionalColumns::ProportionalColumns(QTreeWidget* list, std::vector<int> shares)
    : QObject(list), m_list(list), m_shares(std::move(shares)) {
    // A stretched last section would override the width that Apply gives the last column.
    m_list->header()->setStretchLastSection(false);
    m_list->viewport()->installEventFilter(this);
    Apply();
}

bool ProportionalColumns::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) Apply();
    // The event is only observed; passing it on lets the list handle its own resize.
    return QObject::eventFilter(watched, event);
}

void ProportionalColumns::Apply() {
    const int total = std::accumulate(m_shares.begin(), m_shares.end(), 0);
    // Guards the division below when there are no shares or they sum to zero.
    if (total <= 0) return;
    const int width = m_list->viewport()->width();
    // Integer division rounds down: shares 3, 2, 1 in 400 pixels give 200, 133 and 66, leaving one
    // pixel unused.
    for (size_t c = 0; c < m_shares.size(); ++c)
        m_list->setColumnWidth(static_cast<int>(c), width * m_shares[c] / total);
}

}  // namespace ashvale::gui
