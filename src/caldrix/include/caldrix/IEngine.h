// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "caldrix/GridCells.h"

namespace caldrix {

/// HRESULT-style codes of the engine.
enum : int32_t {
    S_OK_CODE = 0,
    E_INVALIDARG_CODE = static_cast<int32_t>(0x80070057u),
    E_FAIL_CODE = static_cast<int32_t>(0x80004005u),
    E_OUTOFMEMORY_CODE = static_cast<int32_t>(0x8007000Eu),
};

/// An engine failure: a negative 32-bit code and a description. Every operation of IEngine
/// that fails throws this; nothing else leaves the engine.
class Error : public std::runtime_error {
public:
    Error(int32_t code, const std::string& description)
        : std::runtime_error(description), m_code(code) {}
    int32_t code() const { return m_code; }
    const char* description() const { return what(); }

private:
    int32_t m_code;
};

/// The operations of the fire-growth engine, as the program calls them. One instance is shared by
/// every worker thread of a run: every operation is thread-safe, and operations on differently named
/// objects run concurrently. Names identify fuel types, filters, vectors, weather stations, streams,
/// ignitions and scenarios; an unknown name is E_INVALIDARG.
///
/// Grid coordinates are columns from the left edge and rows from the bottom edge, fractional.
/// Times are "YYYY-MM-DDTHH:MM:SS" in local standard time.
class IEngine {
public:
    virtual ~IEngine() = default;

    // life cycle
    virtual void Initialize() = 0;
    virtual void UnInitialize() = 0;

    // landscape
    virtual void ImportFuelsLookup(const std::string& path) = 0;
    virtual void ImportFuelGrid(const std::string& unused, const std::string& path) = 0;
    virtual void ImportElevationSlopeAspect(const std::string& unused, const std::string& path) = 0;
    virtual void Import_Vector(const std::string& name, const std::string& shpPath) = 0;
    virtual void Vector_SetWidth(const std::string& name, double widthCells) = 0;
    virtual int Vector_GetCount() = 0;
    virtual std::string Vector_GetName(int index) = 0;
    /// Latitude and longitude of the grid's lower-left corner in radians; 1000, 1000 when unknown.
    virtual void GetGridLLCLocation(double& latitude, double& longitude) = 0;
    /// ImportFuelGrid and ImportElevationSlopeAspect from memory: the landscape they would make of an
    /// ESRI ASCII grid holding `grid` (see GridCells), without the file.
    virtual void ImportFuelGridCells(const GridCells& grid) = 0;
    virtual void ImportElevationSlopeAspectCells(const GridCells& grid) = 0;

    // grid
    virtual void Grid_SetAttribute(int id, double value) = 0;
    virtual double Grid_GetAttribute(int id) = 0;
    virtual std::string GetTextAttribute(int id) = 0;
    /// kind 1: map -> grid units; kind 6: grid -> map units.
    virtual void Grid_ConvertUnits(int kind, double& x, double& y) = 0;

    // fuels and filters
    virtual int FuelType_GetIndex(const std::string& name) = 0;
    virtual int FuelType_Clone(const std::string& name, const std::string& newName) = 0;
    virtual void FuelType_SetAttribute(int index, int id, double value) = 0;
    virtual void FuelType_Delete(int index) = 0;
    virtual void ReplaceFilter_Create(const std::string& name) = 0;
    virtual void ReplaceFilter_Set(const std::string& name, int fromIndex, int toIndex) = 0;
    virtual void Filter_Delete(const std::string& name) = 0;
    virtual int Filter_GetIndex(const std::string& name) = 0;

    // wind grid filters ("WDsec" / "WSsec"), sector 0-7 from North clockwise
    virtual void Filter_WxLandscapeWD_Import(const std::string& filter, int sector, int speed,
                                             const std::string& unused, const std::string& path) = 0;
    virtual void Filter_WxLandscapeWS_Import(const std::string& filter, int sector, int speed,
                                             const std::string& unused, const std::string& path) = 0;
    virtual void Filter_WxLandscape_SetTimeSpan(const std::string& filter, const std::string& startTimeOfDay,
                                                const std::string& endTimeOfDay) = 0;
    virtual void Filter_Wx_SetTime(const std::string& filter, const std::string& start,
                                   const std::string& end) = 0;
    /// Resets a wind filter. mode 0 forgets the filter's time spans; mode 1 removes all its grids.
    /// (The program calls both, in that order, when it sets up a landscape.)
    virtual void Filter_WxLandscape_Reset(const std::string& filter, int mode) = 0;
    /// Non-zero when the wind filter holds grids for this sector.
    virtual int Filter_WxLandscape_HasSector(const std::string& filter, int sector) = 0;
    /// Removes the sector's grid of this open wind speed from the filter (before it is imported again).
    virtual void Filter_WxLandscape_RemoveSector(const std::string& filter, int sector, int speed) = 0;

    // weather
    virtual void WxStation_Create(const std::string& name) = 0;
    virtual void WxStation_SetLocation(const std::string& name, double latitudeDeg, double longitudeDeg,
                                       double elevation) = 0;
    virtual void WxStream_Import(const std::string& station, const std::string& stream,
                                 const std::string& path) = 0;
    /// The same from the text of such a file, without a file. False (and nothing made) for an engine
    /// that reads streams from files only; the caller then writes the text to a file.
    virtual bool WxStream_ImportText(const std::string& station, const std::string& stream,
                                     const std::string& text) {
        (void)station, (void)stream, (void)text;
        return false;
    }
    virtual void WxStream_SetAttribute(const std::string& station, const std::string& stream, int id,
                                       double value) = 0;
    virtual void WxStream_GetTime(const std::string& station, const std::string& stream, std::string& start,
                                  std::string& end) = 0;
    virtual void WxStream_Delete(const std::string& station, const std::string& stream) = 0;
    virtual void WxStation_Delete(const std::string& name) = 0;

    // scenarios
    virtual void Scenario_Create(const std::string& name) = 0;
    virtual void Scenario_SetTime(const std::string& name, const std::string& start, const std::string& end) = 0;
    virtual void Scenario_SetAttribute(const std::string& name, int id, double value) = 0;
    virtual void Scenario_SetOption(const std::string& name, int id, int value) = 0;
    virtual void Scenario_SetDefaultBurnCondition(const std::string& name, int day, int flag, int startHour,
                                                  int endHour, double minFwi, double maxRh,
                                                  double minWindSpeed) = 0;
    virtual void Scenario_AddVector(const std::string& name, const std::string& vector) = 0;
    virtual void Scenario_AddIgnition(const std::string& name, const std::string& ignition) = 0;
    virtual void Scenario_AddWxStream(const std::string& name, const std::string& station,
                                      const std::string& stream) = 0;
    virtual void Scenario_InsertFilter(const std::string& name, const std::string& filter, int position) = 0;
    virtual void Scenario_GetTime(const std::string& name, std::string& start, std::string& end) = 0;
    virtual void Scenario_Prepare(const std::string& name) = 0;
    /// Grows the scenario's fire; steps -1 = to the end time. Returns an HRESULT (>= 0 success).
    virtual int32_t Simulate(const std::string& name, int steps) = 0;
    virtual void Scenario_Reset(const std::string& name) = 0;
    virtual void Scenario_Delete(const std::string& name) = 0;

    // ignitions
    virtual void Ignition_Create(const std::string& name) = 0;
    virtual void Ignition_PutTime(const std::string& name, const std::string& time) = 0;
    /// points: x0, y0, x1, y1, ... in grid units.
    virtual void Ignition_Set(const std::string& name, int type, int size, const std::vector<double>& points) = 0;
    virtual void Ignition_Delete(const std::string& name) = 0;

    // results of a grown scenario
    virtual double GetArea(const std::string& name) = 0;  ///< m²
    /// First and last burned column and row (rows from the bottom).
    virtual void GetBurnedBox(const std::string& name, int& firstColumn, int& firstRow, int& lastColumn,
                              int& lastRow) = 0;
    virtual bool IsCellBurned(const std::string& name, double x, double y) = 0;
    /// Request 21234 fills seven reals; returns 0 for a burned cell, non-zero otherwise.
    virtual int GetXYParameters(const std::string& name, double x, double y, int request,
                                std::vector<double>& values) = 0;
    /// Every burned cell of a grown scenario at once, by row (from the bottom) then column, each with
    /// the seven values of request 21234: what IsCellBurned and GetXYParameters give cell by cell.
    /// False (and `cells` untouched) for an engine that answers cell by cell only.
    struct BurnedCellValues {
        int column = 0;
        int row = 0;
        double values[7] = {};
    };
    virtual bool GetBurnedCells(const std::string& name, std::vector<BurnedCellValues>& cells) {
        (void)name, (void)cells;
        return false;
    }
    virtual int Perimeter_GetCount(const std::string& name) = 0;
    virtual int Perimeter_GetTotal(const std::string& name) = 0;
    /// Vertex i of all stored vertices, grid units; x = -1 ends a ring.
    virtual void Perimeter_GetVertex(const std::string& name, int index, double& x, double& y) = 0;
};

}  // namespace caldrix
