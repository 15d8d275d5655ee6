// Ashvale - shared controls of the desktop front end: the rows of a percent table in a list
#include "widgets/PercentTableView.h"

#include <algorithm>

#include <QHeaderView>

namespace ashvale::widgets {

namespace {
// The text of the empty row kept after the rows for adding one.
const QString kEmptyRowText = QStringLiteral("   ");
}  // namespace

PercentTableView::PercentTableView(const QString& valueTitle, const QString& percentTitle, QWidget* parent)
    : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderLabels({valueTitle, percentTitle});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    setMinimumSize(300, 220);
}

void PercentTableView::SetRows(const std::vector<CDistributionDialog::Row>& rows, bool withEmptyRow, int select) {
    clear();
    for (const CDistributionDialog::Row& row : rows)
        addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(CDistributionDialog::ValueText(row)),
                                             QString::fromStdString(CDistributionDialog::PercentText(row))}));
    if (withEmptyRow) addTopLevelItem(new QTreeWidgetItem({kEmptyRowText, QString()}));
    for (int i = 0; i < topLevelItemCount(); ++i) topLevelItem(i)->setTextAlignment(1, Qt::AlignRight);
    if (topLevelItemCount() > 0) setCurrentItem(topLevelItem(std::clamp(select, 0, topLevelItemCount() - 1)));
}

int PercentTableView::SelectedRow() const {
    return currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
}

}  // namespace ashvale::widgets
