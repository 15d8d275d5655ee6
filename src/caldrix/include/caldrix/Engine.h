// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "caldrix/IEngine.h"

namespace caldrix {

/// The caldrix fire-growth engine. One instance holds one landscape and every named object made
/// in it; every operation is thread-safe, operations on differently named objects run at the same
/// time, and Simulate of one scenario holds no lock another scenario needs. See IEngine for the
/// operations and src/caldrix/README.md for the identifiers and the growth model.
class Engine : public IEngine {
public:
    Engine();
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Initialize() override;
    void UnInitialize() override;

    void ImportFuelsLookup(const std::string& path) override;
    void ImportFuelGrid(const std::string& unused, const std::string& path) override;
    void ImportElevationSlopeAspect(const std::string& unused, const std::string& path) override;
    void Import_Vector(const std::string& name, const std::string& shpPath) override;
    void Vector_SetWidth(const std::string& name, double widthCells) override;
    int Vector_GetCount() override;
    std::string Vector_GetName(int index) override;
    void GetGridLLCLocation(double& latitude, double& longitude) override;
    void ImportFuelGridCells(const GridCells& grid) override;
    void ImportElevationSlopeAspectCells(const GridCells& grid) override;

    void Grid_SetAttribute(int id, double value) override;
    double Grid_GetAttribute(int id) override;
    std::string GetTextAttribute(int id) override;
    void Grid_ConvertUnits(int kind, double& x, double& y) override;

    int FuelType_GetIndex(const std::string& name) override;
    int FuelType_Clone(const std::string& name, const std::string& newName) override;
    void FuelType_SetAttribute(int index, int id, double value) override;
    void FuelType_Delete(int index) override;
    void ReplaceFilter_Create(const std::string& name) override;
    void ReplaceFilter_Set(const std::string& name, int fromIndex, int toIndex) override;
    void Filter_Delete(const std::string& name) override;
    int Filter_GetIndex(const std::string& name) override;

    void Filter_WxLandscapeWD_Import(const std::string& filter, int sector, int speed, const std::string& unused,
                                     const std::string& path) override;
    void Filter_WxLandscapeWS_Import(const std::string& filter, int sector, int speed, const std::string& unused,
                                     const std::string& path) override;
    void Filter_WxLandscape_SetTimeSpan(const std::string& filter, const std::string& startTimeOfDay,
                                        const std::string& endTimeOfDay) override;
    void Filter_Wx_SetTime(const std::string& filter, const std::string& start, const std::string& end) override;
    void Filter_WxLandscape_Reset(const std::string& filter, int mode) override;
    int Filter_WxLandscape_HasSector(const std::string& filter, int sector) override;
    void Filter_WxLandscape_RemoveSector(const std::string& filter, int sector, int speed) override;

    void WxStation_Create(const std::string& name) override;
    void WxStation_SetLocation(const std::string& name, double latitudeDeg, double longitudeDeg,
                               double elevation) override;
    void WxStream_Import(const std::string& station, const std::string& stream, const std::string& path) override;
    bool WxStream_ImportText(const std::string& station, const std::string& stream, const std::string& text) override;
    void WxStream_SetAttribute(const std::string& station, const std::string& stream, int id, double value) override;
    void WxStream_GetTime(const std::string& station, const std::string& stream, std::string& start,
                          std::string& end) override;
    void WxStream_Delete(const std::string& station, const std::string& stream) override;
    void WxStation_Delete(const std::string& name) override;

    void Scenario_Create(const std::string& name) override;
    void Scenario_SetTime(const std::string& name, const std::string& start, const std::string& end) override;
    void Scenario_SetAttribute(const std::string& name, int id, double value) override;
    void Scenario_SetOption(const std::string& name, int id, int value) override;
    void Scenario_SetDefaultBurnCondition(const std::string& name, int day, int flag, int startHour, int endHour,
                                          double minFwi, double maxRh, double minWindSpeed) override;
    void Scenario_AddVector(const std::string& name, const std::string& vector) override;
    void Scenario_AddIgnition(const std::string& name, const std::string& ignition) override;
    void Scenario_AddWxStream(const std::string& name, const std::string& station, const std::string& stream) override;
    void Scenario_InsertFilter(const std::string& name, const std::string& filter, int position) override;
    void Scenario_GetTime(const std::string& name, std::string& start, std::string& end) override;
    void Scenario_Prepare(const std::string& name) override;
    int32_t Simulate(const std::string& name, int steps) override;
    void Scenario_Reset(const std::string& name) override;
    void Scenario_Delete(const std::string& name) override;

    void Ignition_Create(const std::string& name) override;
    void Ignition_PutTime(const std::string& name, const std::string& time) override;
    void Ignition_Set(const std::string& name, int type, int size, const std::vector<double>& points) override;
    void Ignition_Delete(const std::string& name) override;

    double GetArea(const std::string& name) override;
    void GetBurnedBox(const std::string& name, int& firstColumn, int& firstRow, int& lastColumn,
                      int& lastRow) override;
    bool IsCellBurned(const std::string& name, double x, double y) override;
    int GetXYParameters(const std::string& name, double x, double y, int request,
                        std::vector<double>& values) override;
    bool GetBurnedCells(const std::string& name, std::vector<BurnedCellValues>& cells) override;
    int Perimeter_GetCount(const std::string& name) override;
    int Perimeter_GetTotal(const std::string& name) override;
    void Perimeter_GetVertex(const std::string& name, int index, double& x, double& y) override;

    // Beyond the program's operations: what the single-fire tool, tests and benchmarks read.

    /// The landscape's frame (E_FAIL before a fuel grid is imported).
    struct GridFrame {
        int columns = 0;
        int rows = 0;
        double cellSize = 0.0;
        double xll = 0.0, yll = 0.0;
        std::string projection;  ///< WKT
    };
    GridFrame Frame();

    /// One burned cell of a grown scenario (row from the bottom edge).
    struct BurnedCell {
        int column = 0;
        int row = 0;
        double arrivalMinutes = 0.0;  ///< minutes since midnight of the scenario's first day
        double elapsedMinutes = 0.0;  ///< burning minutes from ignition to arrival
        double ros = 0.0, intensity = 0.0, sfc = 0.0, cfb = 0.0, cfc = 0.0, tfc = 0.0;
    };
    /// Steady fire behaviour of a prepared scenario's ignition cell in its first burning hour.
    struct SpreadAt {
        double ros = 0.0;   ///< head rate of spread, m/min
        double bros = 0.0;  ///< back rate of spread, m/min
        double lb = 1.0;    ///< length-to-breadth ratio
        double raz = 0.0;   ///< compass degrees the head travels to
    };
    SpreadAt IgnitionSpread(const std::string& scenario);
    /// Burned cells in the order they burned.
    std::vector<BurnedCell> BurnedCells(const std::string& scenario);
    /// Peak bytes of the scenario's fire: its store of reached cells and its largest arrival queue.
    std::size_t ScenarioMemoryBytes(const std::string& scenario);
    /// Bytes the landscape holds.
    std::size_t LandscapeMemoryBytes();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/// A new engine instance.
std::unique_ptr<Engine> CreateEngine();

}  // namespace caldrix
