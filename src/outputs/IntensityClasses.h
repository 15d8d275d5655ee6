// Ashvale - outputs: head-fire-intensity class probabilities of the cells of a run
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ashvale {

class CAsciiGrid;

/// The Canadian head-fire-intensity classes' limits (kW/m): < 10, 10-500, 500-2,000, 2,000-4,000,
/// 4,000-10,000 and >= 10,000.
std::vector<double> DefaultIntensityClassLimits();
/// "< 10 kW/m", "10-500 kW/m", ..., ">= 10000 kW/m" for class k (0-based) of `limits`.
std::string IntensityClassName(const std::vector<double>& limits, size_t k);
/// Byram's flame length (m) of a fire-line intensity (kW/m): 0.0775 I^0.46.
double ByramFlameLength(double intensity);
/// Empty when `limits` can be class limits (1 to 9 limits above 0, rising); else why not.
std::string CheckIntensityClassLimits(const std::vector<double>& limits);

/// For every cell, how many of the fires that burned it did so in each intensity class, and the sum
/// of their flame lengths: counts, never lists, so memory stays one small record per cell whatever
/// the run's length. Fires arrive in the run's order, so the figures are the same on any number of
/// workers. No lock inside: CRunOutputs guards it.
class CIntensityClasses {
public:
    /// File forms of the output.
    enum Form : int32_t { kOff = 0, kGeoTiff = 1, kAsciiGrids = 2 };

    bool Allocate(int32_t columns, int32_t rows, const std::vector<double>& limits);
    bool IsAllocated() const { return m_nColumns > 0; }
    /// The class of an intensity: the number of limits at or below it.
    size_t ClassOf(double intensity) const;
    /// One fire burned cell (i, j from the bottom) with this intensity at the cell.
    void Add(int32_t i, int32_t j, double intensity);

    size_t ClassCount() const { return m_limits.size() + 1; }
    uint32_t Burned(int32_t i, int32_t j) const { return m_burned[Index(i, j)]; }
    uint32_t Count(int32_t i, int32_t j, size_t k) const { return m_counts[Index(i, j) * ClassCount() + k]; }

    /// The files of the output: `base` + "HFIClasses.tif" (one Float32 band per class, each band's
    /// description naming its limits) or `base` + "HFIClass1.asc" ... one ASCII grid per class; the
    /// probability of each class given that the cell burned, in percent, NODATA (-9999) where no fire
    /// burned; `base` + "FlameLength" (the conditional mean flame length, m, Byram's from the
    /// intensity at the cell) and `base` + "BPxHFI4" (burn probability times the probability of class
    /// 4 or above, in percent, 0 where no fire burned) in the same form.
    static std::vector<std::string> FilePaths(const std::string& base, int32_t form, size_t classCount);
    /// Writes the files with the geometry and projection of `geometry`; `iterations` makes the burn
    /// probability. False with `error` naming the file that could not be written.
    bool Write(const std::string& base, int32_t form, const CAsciiGrid& geometry, int iterations,
               std::string& error) const;

private:
    size_t Index(int32_t i, int32_t j) const
    {
        return static_cast<size_t>(m_nRows - 1 - j) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(i);
    }

    int32_t m_nColumns = 0, m_nRows = 0;
    std::vector<double> m_limits;
    std::vector<uint32_t> m_counts;     ///< ClassCount() per cell, in north-to-south row order
    std::vector<uint32_t> m_burned;     ///< fires that burned each cell
    std::vector<double> m_flameLength;  ///< sum of their flame lengths (m)
};

}  // namespace ashvale
