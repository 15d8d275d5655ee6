// Ashvale - project model
#pragma once

#include <cstdint>
#include <string>

namespace ashvale {

class CArchive;

/// Which statistic files a run writes for one fire-behaviour variable (fire intensity, rate of
/// spread, crown/surface/total fuel consumption or crown fraction burned): raw values, average,
/// minimum, maximum, median and up to three percentiles, each with its own path. Flags are held as
/// 32-bit integers and stored as bytes.
class CAdvFileCollection {
public:
    virtual ~CAdvFileCollection() = default;

    /// Every flag 0, every path empty, every percent 0.
    void Reset();
    /// True when any statistic of this variable is switched on.
    bool HasSelection() const;
    /// Switches every statistic off and clears the paths.
    void ClearSelection();
    /// Turns on average, minimum, maximum, median and raw data named base + "Mean", "Min", "Max",
    /// "Med" and "Raw" (records of old projects that stored one base name).
    void SetLegacyNames(const std::string& base);
    /// The collection record; `schema` is the enclosing model-settings schema.
    void Serialize(CArchive& ar, int schema);

    int32_t m_bRaw = 0;
    std::string m_csRawFile;
    int32_t m_bAverage = 0;
    std::string m_csAverageFile;
    int32_t m_bMinimum = 0;
    std::string m_csMinimumFile;
    int32_t m_bMaximum = 0;
    std::string m_csMaximumFile;
    int32_t m_bMedian = 0;
    std::string m_csMedianFile;
    int32_t m_bPercentile1 = 0;
    std::string m_csPercentile1File;
    int32_t m_nPercentile1 = 0;
    int32_t m_bPercentile2 = 0;
    std::string m_csPercentile2File;
    int32_t m_nPercentile2 = 0;
    int32_t m_bPercentile3 = 0;
    std::string m_csPercentile3File;
    int32_t m_nPercentile3 = 0;
};

}  // namespace ashvale
