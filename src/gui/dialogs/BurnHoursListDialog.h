// Ashvale - desktop front end: hours of burning per day by season
#pragma once

#include <vector>

#include <QDialog>

#include "conditions/BurnHoursInfo.h"
#include "conditions/DistributionList.h"

namespace ashvale {
class CSeason;
}
namespace ashvale::widgets {
class DistributionListControl;
}

namespace ashvale::gui {

/// "Hours per day of burning by season": one row per season entry; a click opens the season's dialog
/// on a copy of its entry, copied back on OK. OK only.
class BurnHoursListDialog : public QDialog {
    Q_OBJECT
public:
    BurnHoursListDialog(std::vector<CBurnHoursInfo>& entries, const CSeason& seasons, const QString& folder,
                        QWidget* parent = nullptr);

    widgets::DistributionListControl* List() const { return m_list; }

public slots:
    void EditSeason(int index);

private:
    std::vector<CBurnHoursInfo>& m_entries;
    CDistributionList m_rules;
    QString m_folder;
    widgets::DistributionListControl* m_list;
};

}  // namespace ashvale::gui
