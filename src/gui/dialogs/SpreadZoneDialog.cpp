// Ashvale - desktop front end: spread-event days by fire zone
#include "gui/dialogs/SpreadZoneDialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "gui/GuiStrings.h"
#include "gui/dialogs/BurningConditionsDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/SpreadEventsDialog.h"
#include "conditions/ConditionsStrings.h"
#include "widgets/DistributionListControl.h"

namespace ashvale::gui {

// Lists the fire zones with their spread-event days and opens a SpreadEventsDialog for the row
// that is clicked. The caller's vector is edited in place, one zone at a time, and m_rules
// supplies the row texts, the titles and the final check.
SpreadZoneDialog::SpreadZoneDialog(std::vector<CSpreadDayInfo>& entries, const CZoneLookup& fireZones,
                                   const QString& folder, QWidget* parent)
    : QDialog(parent), m_entries(entries), m_rules(entries, fireZones), m_reporter(this), m_folder(folder),
      m_list(new widgets::DistributionListControl(FromCore(ConditionsText(IDS_COND_FIRE_ZONE)),
                                                  FromCore(ConditionsText(IDS_COND_SPREAD_EVENT_DAYS)), this)) {
    setWindowTitle(FromCore(ConditionsText(IDS_COND_SPREAD_DAYS_BY_ZONE_TITLE)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(BurningText(IDS_BC_ZONE_HINT), this));
    layout->addWidget(m_list, 1);
    layout->addWidget(OkCancelButtons(this, true));
    m_list->SetRows(m_rules.Rows());
    connect(m_list, &widgets::DistributionListControl::RowClicked, this, &SpreadZoneDialog::EditZone);
}

void SpreadZoneDialog::EditZone(int index) {
    // The row number is used directly as the entry index: with 3 entries, 0 to 2 pass while -1 and
    // 3 are ignored.
    if (index < 0 || index >= static_cast<int>(m_entries.size())) return;
    // The zone's dialog can change its entry before OK, so it works on this copy and a cancelled
    // dialog leaves the vector as it was.
    CSpreadDayInfo copy;
    copy.CopyEntry(m_entries[static_cast<size_t>(index)]);
    SpreadEventsDialog dialog(copy, FromCore(m_rules.EntryTitle(index)), m_folder, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Stored before the rows are built again, so that the list shows the new choice.
    m_entries[static_cast<size_t>(index)].CopyEntry(copy);
    m_list->SetRows(m_rules.Rows());
}

void SpreadZoneDialog::accept() {
    // Zones confirmed earlier are already in m_entries; a refusal only keeps the dialog open and
    // takes none of them back.
    if (!m_rules.OnOK(m_reporter)) return;
    QDialog::accept();
}

}  // namespace ashvale::gui
