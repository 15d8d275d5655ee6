// Ashvale tests - a gmock double of the fire-growth engine
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "caldrix/IEngine.h"

namespace ashvale::test {

// Stands in for the engine so that tests can set results and check calls without growing a fire. A
// call with no expectation returns the type's default (0, false or an empty string) and leaves
// reference arguments as they were; gmock also prints a warning unless the test wraps the mock in
// NiceMock. Each override ties a method to IEngine, so a changed signature there fails to compile
// here, and a new pure virtual method needs its own line before the class can be instantiated.
class MockEngine : public caldrix::IEngine {
public:
    MOCK_METHOD(void, Initialize, (), (override));
    MOCK_METHOD(void, UnInitialize, (), (override));
    MOCK_METHOD(void, ImportFuelsLookup, (const std::string& path), (override));
    // The parameter called unused still takes a place in the call, so an expectation with matchers
    // must give one for it, such as the wildcard, before the path.
    MOCK_METHOD(void, ImportFuelGrid, (const std::string& unused, const std::string& path), (override));
    MOCK_METHOD(void, ImportElevationSlopeAspect, (const std::string& unused, const std::string& path), (override));
    MOCK_METHOD(void, Import_Vector, (const std::string& name, const std::string& shpPath), (override));
    MOCK_METHOD(void, Vector_SetWidth, (const std::string& name, double widthCells), (override));
    MOCK_METHOD(int, Vector_GetCount, (), (override));
    // The name depends on the index, so a test with several vectors has to set names that agree
    // with the number Vector_GetCount returns.
    MOCK_METHOD(std::string, Vector_GetName, (int index), (override));
    // Results come back through the references. A test sets them with SetArgReferee<0> and
    // SetArgReferee<1>; otherwise the caller keeps whatever its variables held.
    MOCK_METHOD(void, GetGridLLCLocation, (double& latitude, double& longitude), (override));
    // The grid arrives by reference. An action must copy what it wants to inspect after the call,
    // because the caller's object may be gone by then.
    MOCK_METHOD(void, ImportFuelGridCells, (const caldrix::GridCells& grid), (override));
    MOCK_METHOD(void, ImportElevationSlopeAspectCells, (const caldrix::GridCells& grid), (override));
    MOCK_METHOD(void, Grid_SetAttribute, (int id, double value), (override));
    MOCK_METHOD(double, Grid_GetAttribute, (int id), (override));
    MOCK_METHOD(std::string, GetTextAttribute, (int id), (override));
    MOCK_METHOD(void, Grid_ConvertUnits, (int kind, double& x, double& y), (override));
    // Without an action this returns 0, which looks the same as a real index of 0; a test that
    // depends on the fuel should set the result itself.
    MOCK_METHOD(int, FuelType_GetIndex, (const std::string& name), (override));
    MOCK_METHOD(int, FuelType_Clone, (const std::string& name, const std::string& newName), (override));
    MOCK_METHOD(void, FuelType_SetAttribute, (int index, int id, double value), (override));
    MOCK_METHOD(void, FuelType_Delete, (int index), (override));
    MOCK_METHOD(void, ReplaceFilter_Create, (const std::string& name), (override));
    MOCK_METHOD(void, ReplaceFilter_Set, (const std::string& name, int fromIndex, int toIndex), (override));
    MOCK_METHOD(void, Filter_Delete, (const std::string& name), (override));
    MOCK_METHOD(int, Filter_GetIndex, (const std::string& name), (override));
    MOCK_METHOD(void, Filter_WxLandscapeWD_Import, (const std::string& filter, int sector, int speed, const std::string& unused, const std::string& path), (override));
    MOCK_METHOD(void, Filter_WxLandscapeWS_Import, (const std::string& filter, int sector, int speed, const std::string& unused, const std::string& path), (override));
    MOCK_METHOD(void, Filter_WxLandscape_SetTimeSpan, (const std::string& filter, const std::string& startTimeOfDay, const std::string& endTimeOfDay), (override));
    MOCK_METHOD(void, Filter_Wx_SetTime, (const std::string& filter, const std::string& start, const std::string& end), (override));
    MOCK_METHOD(void, Filter_WxLandscape_Reset, (const std::string& filter, int mode), (override));
    MOCK_METHOD(int, Filter_WxLandscape_HasSector, (const std::string& filter, int sector), (override));
    MOCK_METHOD(void, Filter_WxLandscape_RemoveSector, (const std::string& filter, int sector, int speed), (override));
    MOCK_METHOD(void, WxStation_Create, (const std::string& name), (override));
    MOCK_METHOD(void, WxStation_SetLocation, (const std::string& name, double latitudeDeg, double longitudeDeg, double elevation), (override));
    MOCK_METHOD(void, WxStream_Import, (const std::string& station, const std::string& stream, const std::string& path), (override));
    MOCK_METHOD(void, WxStream_SetAttribute, (const std::string& station, const std::string& stream, int id, double value), (override));
    // The two times are arguments 2 and 3 here, after station and stream, whereas Scenario_GetTime
    // has them at 1 and 2.
    MOCK_METHOD(void, WxStream_GetTime, (const std::string& station, const std::string& stream, std::string& start, std::string& end), (override));
    MOCK_METHOD(void, WxStream_Delete, (const std::string& station, const std::string& stream), (override));
    MOCK_METHOD(void, WxStation_Delete, (const std::string& name), (override));
    MOCK_METHOD(void, Scenario_Create, (const std::string& name), (override));
    MOCK_METHOD(void, Scenario_SetTime, (const std::string& name, const std::string& start, const std::string& end), (override));
    MOCK_METHOD(void, Scenario_SetAttribute, (const std::string& name, int id, double value), (override));
    MOCK_METHOD(void, Scenario_SetOption, (const std::string& name, int id, int value), (override));
    // Whole and floating numbers convert into each other silently, so two swapped values still
    // compile. Matching each of the eight arguments is what reveals such a mistake.
    MOCK_METHOD(void, Scenario_SetDefaultBurnCondition, (const std::string& name, int day, int flag, int startHour, int endHour, double minFwi, double maxRh, double minWindSpeed), (override));
    MOCK_METHOD(void, Scenario_AddVector, (const std::string& name, const std::string& vector), (override));
    MOCK_METHOD(void, Scenario_AddIgnition, (const std::string& name, const std::string& ignition), (override));
    MOCK_METHOD(void, Scenario_AddWxStream, (const std::string& name, const std::string& station, const std::string& stream), (override));
    MOCK_METHOD(void, Scenario_InsertFilter, (const std::string& name, const std::string& filter, int position), (override));
    MOCK_METHOD(void, Scenario_GetTime, (const std::string& name, std::string& start, std::string& end), (override));
    // Expectations are not ordered by default. A test that needs Scenario_Prepare to come before
    // Simulate must put both in an InSequence block.
    MOCK_METHOD(void, Scenario_Prepare, (const std::string& name), (override));
    MOCK_METHOD(int32_t, Simulate, (const std::string& name, int steps), (override));
    MOCK_METHOD(void, Scenario_Reset, (const std::string& name), (override));
    MOCK_METHOD(void, Scenario_Delete, (const std::string& name), (override));
    MOCK_METHOD(void, Ignition_Create, (const std::string& name), (override));
    MOCK_METHOD(void, Ignition_PutTime, (const std::string& name, const std::string& time), (override));
    // The size is passed apart from the points, so a test can match the two separately or check
    // one against the other in an action.
    MOCK_METHOD(void, Ignition_Set, (const std::string& name, int type, int size, const std::vector<double>& points), (override));
    MOCK_METHOD(void, Ignition_Delete, (const std::string& name), (override));
    MOCK_METHOD(double, GetArea, (const std::string& name), (override));
    // The box comes back in arguments 1 to 4, in the order first column, first row, last column,
    // last row.
    MOCK_METHOD(void, GetBurnedBox, (const std::string& name, int& firstColumn, int& firstRow, int& lastColumn, int& lastRow), (override));
    MOCK_METHOD(bool, IsCellBurned, (const std::string& name, double x, double y), (override));
    // Has both a return value and an output vector. An action has to fill argument 4 first and
    // return last, as in DoAll(SetArgReferee<4>(values), Return(n)).
    MOCK_METHOD(int, GetXYParameters, (const std::string& name, double x, double y, int request, std::vector<double>& values), (override));
    MOCK_METHOD(int, Perimeter_GetCount, (const std::string& name), (override));
    MOCK_METHOD(int, Perimeter_GetTotal, (const std::string& name), (override));
    // The vertex depends on the index, so a lambda that looks it up in a list suits a whole
    // perimeter better than fixed values, which would repeat one point.
    MOCK_METHOD(void, Perimeter_GetVertex, (const std::string& name, int index, double& x, double& y), (override));
};

}  // namespace ashvale::test
