// Ashvale - landscape
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "landscape/FuelGrid_tag.h"

namespace ashvale {

class CArchive;
class CFuelLookup;
class IReporter;

/// The FBP System fuel grid of the landscape: the raster, its title and path, and the list of the fuel
/// values found in it (each once, in order of first appearance row by row from the top, NODATA left
/// out).
class CFuelGrid {
public:
    enum LoadResult { kLoadOk = 1, kLoadBadValue = 0, kLoadCannotOpen = -1, kLoadNoGeoTransform = -2,
                      kLoadNotInLookup = -3 };

    CFuelGrid();
    virtual ~CFuelGrid();

    /// Reads the fuel grid; every value that is not NODATA (both truncated to integers) must have an
    /// entry in `lookup`, else the message naming the value and the path is shown and -3 returned. Any
    /// previous raster is deleted first; on failure no raster remains. Status texts go to `reporter`;
    /// the reader's reason for a failed read (CAsciiGrid::ReadError) to `readError` when given.
    int LoadFuelGrid(const std::string& path, const CFuelLookup& lookup, IReporter& reporter,
                     std::string* readError = nullptr);
    /// Removes a value from the value list; false when it is not there.
    bool RemoveValue(int32_t value);
    /// Deletes the raster and empties title and path.
    void ClearFuelGrid();
    bool HasFuelGrid() const { return m_pRaster != nullptr; }

    /// The value list as the transport form of the project file stores it: a count, then int32s.
    void SerializeValues(CArchive& ar);

    std::unique_ptr<CFuelGrid_tag> m_pRaster;
    std::string m_csTitle;
    std::string m_csPath;
    std::vector<int32_t> m_aValues;
};

}  // namespace ashvale
