// Ashvale - ignitions
#include "ignitions/EscapedFire.h"

#include <algorithm>
#include <cmath>

#include "conditions/DelimitedTextReader.h"
#include "ignitions/IgnitionsStrings.h"
#include "platform/Archive.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "project/Cause.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

namespace ashvale {

namespace {
// Keeps the percent of all fires for combinations of season, cause and fire zone, filled from a
// delimited text file, an archive or another instance. ImportFile empties the object first,
// gathers and checks the records in local variables, and hands them to the members only when the
// whole file has passed. FindPercent and ReportText then read those entries. ReimportForOldProject
// runs the same import from a stored file name, using the code lists that the static helpers draw
// from the dictionary. An empty file name marks data typed in by hand.
constexpr double kSumTolerance = 0.00001;

bool Contains(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Converts a parsed number to an int, dropping the fraction: 2.9 gives 2 and -1.5 gives -1. The
// limits are tested first because casting NaN or an out-of-range double to int is undefined; NaN,
// the one value unequal to itself, becomes 0.
int Truncate(double x) {
    if (!(x == x)) return 0;
    if (x >= 2147483647.0) return 2147483647;
    if (x <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(x);
}
}  // namespace

// With 4 seasons, 2 causes and 3 zones the file must hold 4 x 2 x 3 = 24 records. An empty list
// makes that 0 and no file can pass, since a file without records fails the sum check.
int CEscapedFire::ImportFile(const std::string& path, const std::vector<int>& seasons, const std::vector<int>& causes,
                             const std::vector<int>& fireZones) {
    Clear();
    const size_t expected = seasons.size() * causes.size() * fireZones.size();
    CDelimitedTextReader reader;
    std::string line;
    if (!reader.Open(path) || !reader.ReadLine(line)) return kUnreadable;
    std::vector<std::string> headers = CDelimitedTextReader::ParseHeader(line);
    // A -1 among the zone codes means the project has no fire zones: a zone column is still read,
    // but its value is replaced by -1 below, so FindPercent must then be asked for zone -1.
    const bool noZones = Contains(fireZones, -1);
    std::vector<EscapedFireEntry> entries;
    double sum = 0.0;
    size_t records = 0;
    while (reader.ReadLine(line)) {
        std::string trimmed = CDelimitedTextReader::TrimTrailing(line);
        if (trimmed.empty()) continue;
        EscapedFireEntry e;
        std::vector<std::string> fields = CDelimitedTextReader::SplitFields(trimmed);
        for (size_t k = 0; k < fields.size(); ++k) {
            double x = CDelimitedTextReader::AtoF(fields[k]);
            // A field beyond the last header gets an empty name and so ends in kBadHeaders. The
            // opposite case passes: a column missing from a record leaves that member at its
            // default of 0.
            const std::string name = k < headers.size() ? ToLower(headers[k]) : std::string();
            if (name == "season" || name == "saison") e.m_nSeason = Truncate(x);
            else if (name == "cause") e.m_nCause = Truncate(x);
            else if (name == "zone" || name == "z_incendie") e.m_nZone = Truncate(x);
            else if (name == "esc_fires" || name == "feux_echap") e.m_dPercent = x;
            else return kBadHeaders;
        }
        // Counted before the codes are checked, so a surplus record stops the import as
        // kRecordCount even when its codes are unknown too.
        if (++records > expected) return kRecordCount;
        if (!Contains(seasons, e.m_nSeason) || !Contains(causes, e.m_nCause)) return kInvalidValue;
        if (noZones) e.m_nZone = -1;
        else if (!Contains(fireZones, e.m_nZone)) return kInvalidValue;
        entries.push_back(e);
        sum += e.m_dPercent;
    }
    // The sum is tested before the count, so a file that lacks rows and therefore adds up to 90
    // reports kBadSum. The tolerance only absorbs floating-point error: three rows of 33.333 give
    // 99.999, which is off by 0.001 and refused.
    if (std::fabs(sum - 100.0) > kSumTolerance) return kBadSum;
    if (records != expected) return kRecordCount;
    m_aHeaders = std::move(headers);
    m_aEntries = std::move(entries);
    m_csFileName = path;
    return kOk;
}

bool CEscapedFire::FindPercent(int season, int cause, int zone, double& percent) const {
    for (const EscapedFireEntry& e : m_aEntries) {
        if (e.m_nSeason == season && e.m_nCause == cause && e.m_nZone == zone) {
            percent = e.m_dPercent;
            return true;
        }
    }
    return false;
}

void CEscapedFire::Clear() {
    m_aEntries.clear();
    m_aHeaders.clear();
    m_csFileName.clear();
}

void CEscapedFire::CopyFrom(const CEscapedFire& other) {
    if (&other == this) return;
    m_aHeaders = other.m_aHeaders;
    m_aEntries = other.m_aEntries;
    m_csFileName = other.m_csFileName;
}

// Percents are padded to six characters with three decimals, so 12.5 prints as "12.500" and 5 as "
// 5.000".
std::string CEscapedFire::ReportText(const std::string& indent) const {
    const char* I = indent.c_str();
    std::string text = StringPrintf("%s%s: %s\n", I, IgnitionsText(IDS_IGN_ORIGINATING_FILE).c_str(),
                                    m_csFileName.empty() ? IgnitionsText(IDS_IGN_DATA_ENTERED_MANUALLY).c_str()
                                                         : m_csFileName.c_str());
    text += StringPrintf("%s%s\t%s\t%s\t%s\n", I, IgnitionsText(IDS_IGN_SEASON).c_str(),
                         IgnitionsText(IDS_IGN_CAUSE).c_str(), IgnitionsText(IDS_IGN_FIRE_ZONE).c_str(),
                         IgnitionsText(IDS_IGN_PERCENT).c_str());
    for (const EscapedFireEntry& e : m_aEntries)
        text += StringPrintf("%s%d\t%d\t%d\t\t%6.3lf\n", I, e.m_nSeason, e.m_nCause, e.m_nZone, e.m_dPercent);
    return text;
}

void CEscapedFire::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt32(2);
        ar.WriteInt64(static_cast<int64_t>(m_aEntries.size()));
        for (const EscapedFireEntry& e : m_aEntries) {
            ar.WriteInt32(e.m_nSeason);
            ar.WriteInt32(e.m_nCause);
            ar.WriteInt32(e.m_nZone);
            ar.WriteDouble(e.m_dPercent);
        }
        ar.WriteString(m_csFileName);
        return;
    }
    // Schema 1 ends after the entries, so its file name stays empty and ReportText shows the data
    // as entered manually. The column headers are not part of any schema here.
    int32_t schema = ar.ReadInt32();
    int64_t n = ar.ReadInt64();
    // An entry takes 3 x 4 + 8 = 20 bytes. Dividing the remaining bytes, instead of multiplying
    // the count, keeps a huge count from overflowing the comparison.
    if (n < 0 || static_cast<uint64_t>(n) > ar.Remaining() / 20) ar.ThrowBadSchema("escaped fire entry count");
    for (int64_t i = 0; i < n; ++i) {
        EscapedFireEntry e;
        e.m_nSeason = ar.ReadInt32();
        e.m_nCause = ar.ReadInt32();
        e.m_nZone = ar.ReadInt32();
        e.m_dPercent = ar.ReadDouble();
        m_aEntries.push_back(e);
    }
    m_csFileName = schema >= 2 ? ar.ReadString() : std::string();
}

// kUnreadable and values without a case of their own share the invalid-file text. That includes
// kOk, so test for success before asking for a message.
std::string CEscapedFire::ResultMessage(int result, const std::string& path) {
    int id = IDS_IGN_ESC_INVALID_FILE;
    switch (result) {
        case kInvalidValue: id = IDS_IGN_ESC_INVALID_VALUE; break;
        case kBadSum: id = IDS_IGN_ESC_SUM; break;
        case kRecordCount: id = IDS_IGN_ESC_RECORDS; break;
        case kBadHeaders: id = IDS_IGN_ESC_HEADERS; break;
        default: break;
    }
    return FormatMessage(IgnitionsText(id), {path});
}

std::vector<int> CEscapedFire::SeasonCodes(const CSeason& seasons) {
    std::vector<int> codes;
    for (const SeasonEntry& s : seasons.Entries()) codes.push_back(s.code);
    return codes;
}

std::vector<int> CEscapedFire::CauseCodes(const CCause& causes) {
    std::vector<int> codes;
    for (const CodeEntry& c : causes.Entries()) codes.push_back(c.code);
    return codes;
}

std::vector<int> CEscapedFire::ZoneCodes(const CZoneLookup& zones) {
    std::vector<int> codes;
    for (const CodeEntry& z : zones.Entries()) codes.push_back(z.code);
    return codes;
}

void CEscapedFire::ReimportForOldProject(int& useEscapedFires, const CSeason& seasons, const CCause& causes,
                                         const CZoneLookup& fireZones, IReporter& reporter) {
    if (!useEscapedFires) return;
    // ImportFile begins by clearing m_csFileName, so the name is copied first; the message and the
    // restored member both need it.
    std::string path = m_csFileName;
    m_aEntries.clear();
    int result = ImportFile(NativePath(path), SeasonCodes(seasons), CauseCodes(causes), ZoneCodes(fireZones));
    if (result != kOk) {
        reporter.MessageBox(ResultMessage(result, path));
        useEscapedFires = 0;
        Clear();
        return;
    }
    // ImportFile has stored the converted native path; the name as the project held it is put
    // back.
    m_csFileName = path;
    size_t zones = static_cast<size_t>(std::max(fireZones.Count(), 1));
    if (static_cast<size_t>(seasons.Count()) * static_cast<size_t>(causes.Count()) * zones != m_aEntries.size()) {
        reporter.MessageBox(IgnitionsText(IDS_IGN_ESC_ONE_ROW_EACH));
        useEscapedFires = 0;
        Clear();
    }
}

}  // namespace ashvale
