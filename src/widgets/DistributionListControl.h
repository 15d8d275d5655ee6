// Ashvale - shared controls of the desktop front end: a list of entries each holding a distribution
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QTreeWidget>

namespace ashvale::widgets {

/// A two-column list of keyed entries (a fire zone or a season, then "Distribution" or its constant):
/// the key column takes a quarter of the width (at least its title's), the setting the rest. A click on a row emits
/// RowClicked with its index.
class DistributionListControl : public QTreeWidget {
    Q_OBJECT
public:
    DistributionListControl(const QString& keyTitle, const QString& valueTitle, QWidget* parent = nullptr);

    /// Replaces the rows (key text, setting text), keeping the selected row where it can.
    void SetRows(const std::vector<std::pair<std::string, std::string>>& rows);
    /// The texts of row `index`.
    QString KeyText(int index) const;
    QString ValueText(int index) const;

signals:
    void RowClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace ashvale::widgets
