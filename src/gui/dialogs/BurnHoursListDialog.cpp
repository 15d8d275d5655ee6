// Ashvale - desktop front end: hours of burning per day by season
#include "gui/dialogs/BurnHoursListDialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "gui/GuiStrings.h"
#include "gui/dialogs/BurnHoursDialog.h"
#include "gui/dialogs/BurningConditionsDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "conditions/ConditionsStrings.h"
#include "widgets/DistributionListControl.h"

namespace ashvale::gui {

// Shows the rows that the rules object makes from the season entries and opens a BurnHoursDialog
// for the row clicked. The row number doubles as the index into the entries, so rows and entries
// must keep the same order. The vector belongs to the caller and is changed as soon as one
// season's dialog is accepted, not when this list is closed.
BurnHoursListDialog::BurnHoursListDialog(std::vector<CBurnHoursInfo>& entries, const CSeason& seasons,
                                         const QString& folder, QWidget* parent)
    : QDialog(parent), m_entries(entries), m_rules(entries, seasons), m_folder(folder),
      m_list(new widgets::DistributionListControl(FromCore(ConditionsText(IDS_COND_SEASON)),
                                                  FromCore(ConditionsText(IDS_COND_HOURS)), this)) {
    setWindowTitle(FromCore(ConditionsText(IDS_COND_BURN_HOURS_BY_SEASON_TITLE)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(BurningText(IDS_FGD_SEASON_HINT), this));
    layout->addWidget(m_list, 1);
    layout->addWidget(OkCancelButtons(this, true));
    m_list->SetRows(m_rules.Rows());
    connect(m_list, &widgets::DistributionListControl::RowClicked, this, &BurnHoursListDialog::EditSeason);
}

void BurnHoursListDialog::EditSeason(int index) {
    // With three entries, 0 to 2 pass while -1 and 3 are ignored. The size is cast to int because
    // comparing a negative index with an unsigned size would turn it into a huge number.
    if (index < 0 || index >= static_cast<int>(m_entries.size())) return;
    // BurnHoursDialog edits the object it is given, and its distribution editor works on that
    // object before OK is pressed, so only a copy lets Cancel leave the season untouched.
    CBurnHoursInfo copy;
    copy.CopyEntry(m_entries[static_cast<size_t>(index)]);
    BurnHoursDialog dialog(copy, FromCore(m_rules.EntryTitle(index)), m_folder, this);
    if (dialog.exec() != QDialog::Accepted) return;
    m_entries[static_cast<size_t>(index)].CopyEntry(copy);
    // The control shows the rows it was last given, so they are made again after the entry has
    // changed.
    m_list->SetRows(m_rules.Rows());
}

}  // namespace ashvale::gui
