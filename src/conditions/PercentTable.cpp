// Ashvale - burning conditions
#include "conditions/PercentTable.h"

#include <cmath>

#include "conditions/ConditionsStrings.h"
#include "conditions/DelimitedTextReader.h"
#include "platform/Archive.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"

namespace ashvale {

namespace {
// Loads, saves, samples and prints a table of values with percents. Rows come from ImportFile,
// from SetRows and AppendRow or from an archive, and Sample depends on the running sums they
// carry. During an import the header names are stored first, because AcceptField is asked about
// each field by column index and AcceptByVocabulary finds the meaning of a column in those names.
// The constant below is how far the percents of a file may be from 100 in total.
constexpr double kImportTolerance = 0.0005;
}

void CPercentTable::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt32(2);
        ar.WriteInt64(static_cast<int64_t>(m_aEntries.size()));
        for (const PercentEntry& e : m_aEntries) {
            ar.WriteInt32(e.m_nValue);
            ar.WriteDouble(e.m_dPercent);
            ar.WriteDouble(e.m_dCumPercent);
        }
        ar.WriteString(m_csFileName);
        return;
    }
    int32_t schema = ar.ReadInt32();
    int64_t n = ar.ReadInt64();
    // A row takes 4 + 8 + 8 = 20 bytes, so 100 remaining bytes allow at most 5 rows. The check
    // comes before the vector is sized, so a damaged count cannot ask for a huge allocation.
    if (n < 0 || static_cast<uint64_t>(n) > ar.Remaining() / 20) ar.ThrowBadSchema("percent table row count");
    std::vector<PercentEntry> rows(static_cast<size_t>(n));
    for (PercentEntry& e : rows) {
        e.m_nValue = ar.ReadInt32();
        e.m_dPercent = ar.ReadDouble();
        e.m_dCumPercent = ar.ReadDouble();
    }
    m_aEntries = std::move(rows);
    // Records with a schema below 2 end after the rows.
    m_csFileName = schema >= 2 ? ar.ReadString() : std::string();
}

bool CPercentTable::ImportFile(const std::string& path) {
    Clear();
    CDelimitedTextReader reader;
    if (!reader.Open(path)) return false;
    std::string line;
    if (!reader.ReadLine(line)) return false;
    m_aHeaders = CDelimitedTextReader::ParseHeader(line);

    std::vector<PercentEntry> rows;
    double sum = 0.0;
    while (reader.ReadLine(line)) {
        std::string trimmed = CDelimitedTextReader::TrimTrailing(line);
        if (trimmed.empty()) continue;
        // A column missing from a short line leaves its default of 0.
        PercentEntry row;
        std::vector<std::string> fields = CDelimitedTextReader::SplitFields(trimmed);
        for (size_t i = 0; i < fields.size(); ++i) {
            double x = CDelimitedTextReader::AtoF(fields[i]);
            if (!AcceptField(static_cast<int>(i), x, row.m_nValue, row.m_dPercent, row.m_dCumPercent)) {
                Clear();
                return false;
            }
        }
        sum += row.m_dPercent;
        // A cumulative read from the file is overwritten by the running sum, so percents of 20, 30
        // and 50 give 20, 50 and 100 whatever the file says.
        row.m_dCumPercent = sum;
        rows.push_back(row);
    }
    // This also refuses a file with a header and no rows, whose sum is 0. A sum of 99.9996 passes
    // and 99.999 does not.
    if (std::fabs(sum - 100.0) > kImportTolerance) {
        Clear();
        return false;
    }
    m_aEntries = std::move(rows);
    m_csFileName = path;
    return true;
}

int CPercentTable::Sample(double x) const {
    if (m_aEntries.empty()) return -1;
    for (const PercentEntry& e : m_aEntries)
        if (e.m_dCumPercent >= x) return e.m_nValue;
    // Rounding can leave the last cumulative just under 100, so an x of 100 may get past every
    // row.
    return m_aEntries.back().m_nValue;
}

void CPercentTable::Clear() {
    m_aEntries.clear();
    m_aHeaders.clear();
}

void CPercentTable::CopyFrom(const CPercentTable& other) {
    // Clear would empty the source as well if both were the same table.
    if (&other == this) return;
    Clear();
    m_csFileName = other.m_csFileName;
    m_aHeaders = other.m_aHeaders;
    m_aEntries = other.m_aEntries;
}

std::vector<std::string> CPercentTable::FormatLines() const {
    std::vector<std::string> lines;
    lines.push_back(m_csFileName);
    for (const PercentEntry& e : m_aEntries) lines.push_back(StringPrintf("%d\t%6.3lf", e.m_nValue, e.m_dPercent));
    return lines;
}

std::string CPercentTable::ReportText(const std::string& indent) const {
    std::string text = StringPrintf("%s%s: %s\n", indent.c_str(), ConditionsText(IDS_COND_ORIGINATING_FILE).c_str(),
                                    m_csFileName.empty() ? ConditionsText(IDS_COND_DATA_ENTERED_MANUALLY).c_str()
                                                         : m_csFileName.c_str());
    text += StringPrintf("%s%s\t%s\n", indent.c_str(), ColumnTitle().c_str(), ConditionsText(IDS_COND_PERCENT).c_str());
    std::vector<std::string> lines = FormatLines();
    // Starts at 1 because element 0 is the file name, which the first line of the block already
    // shows.
    for (size_t i = 1; i < lines.size(); ++i) text += StringPrintf("%s%s\n", indent.c_str(), lines[i].c_str());
    return text;
}

void CPercentTable::SetRows(const std::vector<std::pair<int, double>>& rows) {
    m_aEntries.clear();
    for (const auto& [value, percent] : rows) AppendRow(value, percent);
}

void CPercentTable::AppendRow(int value, double percent) {
    // Continues from the last row's stored cumulative, so rows must be appended in their final
    // order.
    double cumulative = (m_aEntries.empty() ? 0.0 : m_aEntries.back().m_dCumPercent) + percent;
    m_aEntries.push_back(PercentEntry{value, percent, cumulative});
}

double CPercentTable::TotalPercent() const {
    double sum = 0.0;
    for (const PercentEntry& e : m_aEntries) sum += e.m_dPercent;
    return sum;
}

bool CPercentTable::AcceptByVocabulary(int column, double x, std::initializer_list<const char*> valueNames,
                                       int minValue, int& value, double& percent, double& cumulative) const {
    if (column < 0 || column >= static_cast<int>(m_aHeaders.size())) return false;
    const std::string& name = m_aHeaders[static_cast<size_t>(column)];
    for (const char* valueName : valueNames) {
        if (EqualsNoCase(name, valueName)) {
            // The negated comparison refuses NaN as well. The minimum is checked before
            // truncation: with a minimum of 1, 0.9 is refused and 2.7 becomes 2.
            if (!(x >= minValue)) return false;
            // values beyond the int range cannot be a number of fires, days or hours
            if (x > 2147483647.0) return false;
            value = static_cast<int>(x);
            return true;
        }
    }
    if (EqualsNoCase(name, "pct")) {
        if (!(x >= 0.0)) return false;
        percent = x;
        return true;
    }
    if (EqualsNoCase(name, "cum_pct")) {
        cumulative = x;
        return true;
    }
    return false;
}

}  // namespace ashvale
