// Ashvale - burning conditions
#include "conditions/DistributionDialog.h"

#include <algorithm>
#include <cmath>

#include "conditions/ConditionsStrings.h"
#include "conditions/PercentTable.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"

namespace ashvale {

namespace {
// Edits a percent table through a separate list of rows. Open copies the table into m_aRows, the
// row methods change only that list, and OnOK writes it back once the percents add up to 100.
// m_dTotal is adjusted step by step instead of being summed again, so every change of a row's
// percent has to go through these methods. LoadFromFile is the exception to the order: it changes
// the table first and then rebuilds the rows from it.
constexpr double kEditorTolerance = 0.00005;
}

CDistributionDialog::CDistributionDialog(CPercentTable& table, std::string initialFolder, std::string title,
                                         std::string valueTitle, std::string percentTitle)
    : m_csInitialFolder(std::move(initialFolder)),
      m_csTitle(std::move(title)),
      m_csValueTitle(std::move(valueTitle)),
      m_csPercentTitle(std::move(percentTitle)),
      m_table(table) {}

void CDistributionDialog::Open() {
    m_aRows.clear();
    m_dTotal = 0.0;
    for (const PercentEntry& e : m_table.m_aEntries) {
        m_aRows.push_back(Row{e.m_nValue, e.m_dPercent});
        m_dTotal += e.m_dPercent;
    }
}

std::string CDistributionDialog::ValueText(const Row& row) { return StringPrintf("%4d", row.m_nValue); }
std::string CDistributionDialog::PercentText(const Row& row) { return StringPrintf("%8.4lf", row.m_dPercent); }
std::string CDistributionDialog::TotalText() const { return StringPrintf("%8.4lf", m_dTotal); }

void CDistributionDialog::ApplyEntry(int index, int value, double percent) {
    if (index < 0) return;
    if (index >= static_cast<int>(m_aRows.size())) {
        m_aRows.push_back(Row{value, percent});
        m_dTotal += percent;
        return;
    }
    Row& row = m_aRows[static_cast<size_t>(index)];
    // Adds only the change: with a total of 100, raising a row from 30 to 45 gives 115. A blank
    // row from InsertRow holds 0, so filling it adds its full percent.
    m_dTotal += percent - row.m_dPercent;
    row = Row{value, percent};
}

int CDistributionDialog::InsertRow(int index) {
    // Out-of-range positions are pulled in: with 3 rows, -1 inserts at 0 and 9 at 3.
    const int at = std::clamp(index, 0, static_cast<int>(m_aRows.size()));
    m_aRows.insert(m_aRows.begin() + at, Row{});
    return at;
}

void CDistributionDialog::DeleteRow(int index) {
    if (index < 0 || index >= static_cast<int>(m_aRows.size())) return;
    // The percent must be read before the erase, since afterwards the index refers to the next row
    // or to none.
    m_dTotal -= m_aRows[static_cast<size_t>(index)].m_dPercent;
    m_aRows.erase(m_aRows.begin() + index);
}

void CDistributionDialog::RemoveAll() {
    m_aRows.clear();
    m_dTotal = 0.0;
}

bool CDistributionDialog::LoadFromFile(const std::string& path, IReporter& reporter) {
    bool ok = m_table.ImportFile(path);
    if (!ok) reporter.MessageBox(FormatMessage(ConditionsText(IDS_COND_ERRORS_FOUND_IN_FILE), {path}));
    // Runs after a failure too, so rows and total always reflect what the import left in the
    // table.
    Open();
    return ok;
}

bool CDistributionDialog::OnOK(IReporter& reporter) {
    // The limit is half of the last decimal shown. Three rows of 33.3333 total 99.9999 and are
    // refused; making one of them 33.3334 gives 100.
    if (std::fabs(m_dTotal - 100.0) > kEditorTolerance) {
        reporter.MessageBox(ConditionsText(IDS_COND_CUMULATIVE_NOT_100));
        return false;
    }
    std::vector<std::pair<int, double>> rows;
    for (const Row& r : m_aRows) rows.emplace_back(r.m_nValue, r.m_dPercent);
    m_table.SetRows(rows);
    return true;
}

}  // namespace ashvale
