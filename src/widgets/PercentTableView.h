// Ashvale - shared controls of the desktop front end: the rows of a percent table in a list
#pragma once

#include <vector>

#include <QTreeWidget>

#include "conditions/DistributionDialog.h"

namespace ashvale::widgets {

/// A two-column list of a percent table's rows, value "%4d" and percent "%8.4lf" as the editor shows
/// them, each column half the width; optionally one empty row after them (for adding a row).
class PercentTableView : public QTreeWidget {
    Q_OBJECT
public:
    PercentTableView(const QString& valueTitle, const QString& percentTitle, QWidget* parent = nullptr);

    /// Lists `rows` (and the empty row when `withEmptyRow`) and selects row `select` (clamped).
    void SetRows(const std::vector<CDistributionDialog::Row>& rows, bool withEmptyRow, int select = 0);
    /// The selected row, or -1.
    int SelectedRow() const;
};

}  // namespace ashvale::widgets
