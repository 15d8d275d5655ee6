// Ashvale - ignitions
#include "ignitions/EscFireDistDlg.h"

#include <cmath>

#include "conditions/DelimitedTextReader.h"
#include "ignitions/IgnitionsStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "project/Cause.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

namespace ashvale {

namespace {
// Edits the shares of escaped fires by season, cause and zone on a working copy, so the project's
// distribution changes only when OnOK accepts the result. The constructor fills the copy,
// EditPercent and LoadFromFile change it, and each keeps m_dSum equal to the total of the rows.
// OnOK relies on that sum and does not add the rows up again, so new code that changes a
// percentage must update it too.
constexpr double kEditorTolerance = 0.0005;
}

CEscFireDistDlg::CEscFireDistDlg(CEscapedFire& distribution, const CSeason& seasons, const CCause& causes,
                                 const CZoneLookup& fireZones)
    : m_distribution(distribution), m_seasons(seasons), m_causes(causes), m_fireZones(fireZones) {
    if (!distribution.IsEmpty()) {
        m_working.CopyFrom(distribution);
    } else {
        // When the dictionary has only the default zone, each season and cause pair gets a single
        // row with zone -1. Two seasons and three causes then give 6 rows, while four zones would
        // give 24.
        const bool noZones = fireZones.HasOnlyDefault();
        for (const SeasonEntry& s : seasons.Entries())
            for (const CodeEntry& c : causes.Entries()) {
                if (noZones) {
                    m_working.m_aEntries.push_back({s.code, c.code, -1, 0.0});
                    continue;
                }
                for (const CodeEntry& z : fireZones.Entries()) m_working.m_aEntries.push_back({s.code, c.code, z.code, 0.0});
            }
    }
    for (const EscapedFireEntry& e : m_working.m_aEntries) m_dSum += e.m_dPercent;
}

// The row must exist, as at() throws std::out_of_range otherwise. The placeholders set first
// remain when a lookup does not replace them.
std::vector<std::string> CEscFireDistDlg::RowTexts(int row) const {
    const EscapedFireEntry& e = m_working.m_aEntries.at(static_cast<size_t>(row));
    std::string season = "???", cause = "???", zone = "-1";
    m_seasons.NameOfCode(e.m_nSeason, season);
    m_causes.NameOfCode(e.m_nCause, cause);
    if (e.m_nZone != -1) {
        int i = m_fireZones.IndexOfCode(e.m_nZone);
        zone = i >= 0 ? m_fireZones.NameAt(i) : "???";
    }
    return {season, cause, zone, StringPrintf("%8.4lf", e.m_dPercent)};
}

std::string CEscFireDistDlg::SumText() const { return StringPrintf("%8.4lf", m_dSum); }

bool CEscFireDistDlg::EditPercent(int row, const std::string& text, IReporter& reporter) {
    if (row < 0 || row >= m_working.Count()) return false;
    double value = 0.0;
    if (!CDelimitedTextReader::ReadDecimal(text, value)) {
        reporter.MessageBox(IgnitionsText(IDS_IGN_ESC_INVALID_FLOAT));
        return false;
    }
    if (value < 0.0 || value > 100.0) {
        reporter.MessageBox(IgnitionsText(IDS_IGN_ESC_OUT_OF_RANGE));
        return false;
    }
    EscapedFireEntry& e = m_working.m_aEntries[static_cast<size_t>(row)];
    // Only the difference is added: with a sum of 100, raising a row from 20 to 25 gives 105. This
    // has to come before the assignment below, which overwrites the old value.
    m_dSum += value - e.m_dPercent;
    e.m_dPercent = value;
    return true;
}

bool CEscFireDistDlg::LoadFromFile(const std::string& path, IReporter& reporter) {
    // The file is read into a separate object, so a failed import leaves the rows and the sum
    // untouched.
    CEscapedFire fresh;
    int result = fresh.ImportFile(path, CEscapedFire::SeasonCodes(m_seasons), CEscapedFire::CauseCodes(m_causes),
                                  CEscapedFire::ZoneCodes(m_fireZones));
    if (result != CEscapedFire::kOk) {
        reporter.MessageBox(CEscapedFire::ResultMessage(result, path));
        return false;
    }
    if (fresh.Count() == m_working.Count()) {
        for (size_t i = 0; i < fresh.m_aEntries.size(); ++i) m_working.m_aEntries[i] = fresh.m_aEntries[i];
        m_working.m_aHeaders = fresh.m_aHeaders;
        m_working.m_csFileName = fresh.m_csFileName;
    } else {
        m_working.CopyFrom(fresh);
    }
    // Added up again from zero, since any row may have changed; this also drops rounding errors
    // left by earlier edits.
    m_dSum = 0.0;
    for (const EscapedFireEntry& e : m_working.m_aEntries) m_dSum += e.m_dPercent;
    return true;
}

bool CEscFireDistDlg::OnOK(IReporter& reporter) {
    // The tolerance absorbs rounding in the running sum: 99.9996 is accepted, 99.9994 is refused.
    // After a refusal the working copy stays as it was and can be corrected.
    if (std::fabs(m_dSum - 100.0) > kEditorTolerance) {
        reporter.MessageBox(IgnitionsText(IDS_IGN_CUMULATIVE_NOT_100));
        return false;
    }
    m_distribution.CopyFrom(m_working);
    return true;
}

// There is nothing to undo, because the edits went only to the working copy.
bool CEscFireDistDlg::OnCancel() const { return m_distribution.IsEmpty(); }

}  // namespace ashvale
