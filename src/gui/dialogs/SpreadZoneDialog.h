// Ashvale - desktop front end: spread-event days by fire zone
#pragma once

#include <vector>

#include <QDialog>

#include "gui/DialogReporter.h"
#include "conditions/SpreadDayInfo.h"
#include "conditions/SpreadZone.h"

namespace ashvale {
class CZoneLookup;
}
namespace ashvale::widgets {
class DistributionListControl;
}

namespace ashvale::gui {

/// "Spread-event days by zone": one row per fire zone entry; a click opens the zone's dialog on a copy
/// of its entry, copied back on OK. OK only; refused while a zone uses an empty distribution.
class SpreadZoneDialog : public QDialog {
    Q_OBJECT
public:
    SpreadZoneDialog(std::vector<CSpreadDayInfo>& entries, const CZoneLookup& fireZones, const QString& folder,
                     QWidget* parent = nullptr);

    widgets::DistributionListControl* List() const { return m_list; }

public slots:
    void EditZone(int index);
    void accept() override;

private:
    std::vector<CSpreadDayInfo>& m_entries;
    CSpreadZone m_rules;
    CDialogReporter m_reporter;
    QString m_folder;
    widgets::DistributionListControl* m_list;
};

}  // namespace ashvale::gui
