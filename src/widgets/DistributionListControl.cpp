// Ashvale - shared controls of the desktop front end: a list of entries each holding a distribution
#include "widgets/DistributionListControl.h"

#include <algorithm>

#include <QHeaderView>

namespace ashvale::widgets {

// Presents pairs of key and setting as a flat tree of two columns, one top-level item per pair.
// The row index is the link to the owner: SetRows fills the items in the order given, and clicks
// and text queries refer to that same order.
DistributionListControl::DistributionListControl(const QString& keyTitle, const QString& valueTitle, QWidget* parent)
    : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderLabels({keyTitle, valueTitle});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(true);
    setMinimumSize(360, 200);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit RowClicked(indexOfTopLevelItem(item)); });
}

void DistributionListControl::SetRows(const std::vector<std::pair<std::string, std::string>>& rows) {
    // The selection is remembered as an index because clear() deletes the items. It follows the
    // position, not the key: if row 2 was selected and only 2 rows come in, no row is selected
    // again.
    const int selected = currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
    clear();
    for (const auto& [key, value] : rows)
        addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(key), QString::fromStdString(value)}));
    if (selected >= 0 && selected < topLevelItemCount()) setCurrentItem(topLevelItem(selected));
}

QString DistributionListControl::KeyText(int index) const {
    // topLevelItem gives null for an index out of range, which yields an empty text.
    QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->text(0) : QString();
}

QString DistributionListControl::ValueText(int index) const {
    QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->text(1) : QString();
}

// The last section stretches, so only the key column needs a width: a viewport 400 wide gives it
// 100, or more if its title needs it.
void DistributionListControl::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    // a quarter of the width, but never narrower than its title
    setColumnWidth(0, std::max(viewport()->width() / 4, header()->sectionSizeHint(0)));
}

}  // namespace ashvale::widgets
