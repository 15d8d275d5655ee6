// Ashvale - burning conditions
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace caldrix {
class IEngine;
}

namespace ashvale {

class CArchive;
class CAsciiGrid;
class IReporter;

/// One set of spatial wind grids handed to the fire-growth engine: up to eight grids, one per wind
/// direction sector (0 North ... 7 Northwest), each computed for an open wind speed. The direction set
/// has the filter name "WDsec", the speed set "WSsec". Temporary copies of the grids exist only while
/// the set is loaded into the engine; the destructor removes any that remain.
class CSpatialWindWD {
public:
    static constexpr int kMaxGrids = 8;
    static constexpr const char* kDirectionFilter = "WDsec";
    static constexpr const char* kSpeedFilter = "WSsec";

    /// What loading a set needs from its project.
    struct Context {
        const CAsciiGrid* fuelGrid = nullptr;  ///< not owned
        std::string projection;                ///< projection text written beside every grid
        bool batch = false;                    ///< unattended: read errors are not shown
        /// Appends a text with its tag to the run's error log (may be empty).
        std::function<void(const std::string& tag, const std::string& text)> errorLog;
    };

    explicit CSpatialWindWD(std::string filterName = kDirectionFilter);
    virtual ~CSpatialWindWD();
    CSpatialWindWD(const CSpatialWindWD&) = delete;
    CSpatialWindWD& operator=(const CSpatialWindWD&) = delete;

    /// The record inside the project record for project schema `schema`; transport files carry the
    /// grids themselves. After reading a transport record the grids are written to temporary files and
    /// the file names point at them.
    virtual void Serialize(CArchive& ar, int schema, bool transport);

    /// Prepares the engine's filter, reads and checks the grids, writes their temporary copies and
    /// imports them: 0 on success, -1 a grid unreadable or out of range or misplaced, -2 temporary files
    /// not written, -3 the engine refused a grid or the time span. A failure empties the set.
    int LoadIntoEngine(caldrix::IEngine& engine, const Context& context, IReporter& reporter);
    /// For every grid whose sector the filter already holds, removes that sector's grid of this speed.
    void PrepareFilter(caldrix::IEngine& engine);
    /// Reads every grid and checks its range and geometry against the fuel grid (a grid within a
    /// hundredth of a cell takes the fuel grid's corner). 0, or -1 unreadable, -2 range, -3 geometry.
    int ReadAndCheck(const CAsciiGrid& fuelGrid, IReporter& reporter, bool batch);
    /// Writes each grid to a new temporary "ASV" name + ".ASC" (integer cells for directions, real
    /// cells for speeds) with the projection in the ".PRJ" beside it. False when a name or file fails.
    bool WriteTempFiles(const std::string& projection, IReporter& reporter);
    /// Imports the temporary grids and sets the filter's times: 0, -2 (a grid refused) or -3 (times).
    int SendToEngine(caldrix::IEngine& engine, const Context& context, IReporter& reporter);
    void ClearSet();
    /// Count and, per grid, file name, sector and speed.
    void CopyFrom(const CSpatialWindWD& other);
    void DeleteTempFiles();

    bool IsDirectionSet() const { return m_csFilterName == kDirectionFilter; }
    /// The sector of a direction in degrees: the smallest j >= 0 with j x 45 + 22.5 >= direction, modulo 8.
    static int SectorOfDirection(int degrees);
    /// The sector names "North" ... "Northwest".
    static std::string SectorName(int sector);

    int32_t m_nCount = 0;
    int32_t m_nTempCount = 0;
    std::array<std::vector<uint8_t>, kMaxGrids> m_aLegacyBytes;
    std::array<std::string, kMaxGrids> m_aFileName;
    std::array<std::string, kMaxGrids> m_aTempFile;
    std::string m_csFilterName;
    std::array<int32_t, kMaxGrids> m_aSector{};
    std::array<int32_t, kMaxGrids> m_aSpeed{};
    std::array<std::unique_ptr<CAsciiGrid>, kMaxGrids> m_aGrid;

private:
    /// Writes the temporary copies of a transport record (grids or stored file contents); they become
    /// the set's file names and are removed with the set.
    bool WriteTransportCopies(const std::string& projection);
    void DeleteTransportCopies();

    std::vector<std::string> m_aTransportCopies;
};

}  // namespace ashvale
