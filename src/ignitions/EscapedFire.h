// Ashvale - ignitions
#pragma once

#include <string>
#include <vector>

namespace ashvale {

class CArchive;
class CCause;
class CSeason;
class CZoneLookup;
class IReporter;

/// One combination of the distribution of fires: season, cause, fire zone (-1 without fire zones)
/// and its percent of all fires.
struct EscapedFireEntry {
    int m_nSeason = 0;
    int m_nCause = 0;
    int m_nZone = 0;
    double m_dPercent = 0.0;
};

/// The distribution of fires by season, cause and fire zone: the share of all fires that belongs to
/// each combination of the dictionary's codes. The ignition table uses it to weight its cells.
class CEscapedFire {
public:
    /// Result codes of ImportFile.
    enum { kOk = 1, kUnreadable = 0, kInvalidValue = -1, kBadSum = -2, kRecordCount = -3, kBadHeaders = -4 };

    /// Reads a distribution file with the dictionary's codes; the expected number of records is the
    /// product of the three set sizes. Every failure leaves the distribution empty.
    int ImportFile(const std::string& path, const std::vector<int>& seasons, const std::vector<int>& causes,
                   const std::vector<int>& fireZones);
    /// The percent of the first entry with exactly these codes.
    bool FindPercent(int season, int cause, int zone, double& percent) const;
    void Clear();
    void CopyFrom(const CEscapedFire& other);
    /// Run-log block: origin, column titles, one line per entry.
    std::string ReportText(const std::string& indent) const;
    /// Schema 2: schema, 64-bit count, entries (3 x int32 + double), file name. Loading appends.
    void Serialize(CArchive& ar);

    /// The message of an ImportFile result, with the path.
    static std::string ResultMessage(int result, const std::string& path);
    /// The code lists of the dictionary.
    static std::vector<int> SeasonCodes(const CSeason& seasons);
    static std::vector<int> CauseCodes(const CCause& causes);
    static std::vector<int> ZoneCodes(const CZoneLookup& zones);

    /// Projects older than version 30 hold only the file name: with the distribution on, the file is
    /// imported again with the current dictionary; any failure (or a row count that does not match the
    /// dictionary) is shown, switches the distribution off and clears it.
    void ReimportForOldProject(int& useEscapedFires, const CSeason& seasons, const CCause& causes,
                               const CZoneLookup& fireZones, IReporter& reporter);

    int Count() const { return static_cast<int>(m_aEntries.size()); }
    bool IsEmpty() const { return m_aEntries.empty(); }

    std::vector<EscapedFireEntry> m_aEntries;
    std::vector<std::string> m_aHeaders;
    std::string m_csFileName;
};

}  // namespace ashvale
