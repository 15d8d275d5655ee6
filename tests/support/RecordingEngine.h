// A test double of the engine: records every call as text and answers from tables the test fills.
#pragma once

#include <caldrix/IEngine.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ashvale::test {

// Stands in for the engine by turning each call into a line of text and giving back canned
// answers. An override formats its arguments with Arg and passes the text to Record, which stores
// it, runs the hook and may throw. Overrides with a return value then look up their answer by
// operation name, after Record has returned, so a hook can still change the answer of the call in
// progress. The log and the table lookups share one mutex. No simulation state exists and no call
// order is enforced; paths are logged but not opened.
class RecordingEngine : public caldrix::IEngine {
public:
    /// Every call, "Name arg1 arg2 ...", in order.
    std::vector<std::string> calls;
    /// A call whose name equals this throws caldrix::Error(E_FAIL).
    std::string failOn;
    /// Answers by operation name (defaults: 0, false, "").
    std::map<std::string, double> numbers;
    // Read only by Vector_GetName and GetTextAttribute. The time getters hand back strings through
    // reference parameters and do not consult this table.
    std::map<std::string, std::string> texts;
    /// Optional hook run on every call (name), e.g. to grow predictable fires.
    std::function<void(const std::string&)> onCall;

    // Counts logged calls by operation, or by operation plus leading arguments: "Simulate" and
    // "Simulate a" both match the entry "Simulate a 5". Calls that went on to throw are included,
    // because they are logged first. Takes the mutex, so it must not be called by code that
    // already holds it.
    int Count(const std::string& name) const {
        std::lock_guard lock(m_mutex);
        int n = 0;
        // The added space makes the match end on a whole word, so "Perimeter_Get" does not count
        // "Perimeter_GetCount a". Equality covers calls without arguments, and rfind with position
        // 0 tests the prefix only.
        for (const std::string& c : calls)
            if (c == name || c.rfind(name + " ", 0) == 0) ++n;
        return n;
    }

    void Initialize() override { Record("Initialize"); }
    void UnInitialize() override { Record("UnInitialize"); }
    // Arguments are joined by single spaces without quoting, so a path containing spaces cannot be
    // told apart from several arguments, and an empty argument leaves two adjacent spaces or a
    // trailing one. Expected strings in tests must match this exactly.
    void ImportFuelsLookup(const std::string& path) override { Record("ImportFuelsLookup" + std::string(" ") + Arg(path)); }
    void ImportFuelGrid(const std::string& unused, const std::string& path) override { Record("ImportFuelGrid" + std::string(" ") + Arg(unused) + " " + Arg(path)); }
    void ImportElevationSlopeAspect(const std::string& unused, const std::string& path) override { Record("ImportElevationSlopeAspect" + std::string(" ") + Arg(unused) + " " + Arg(path)); }
    void Import_Vector(const std::string& name, const std::string& shpPath) override { Record("Import_Vector" + std::string(" ") + Arg(name) + " " + Arg(shpPath)); }
    void Vector_SetWidth(const std::string& name, double widthCells) override { Record("Vector_SetWidth" + std::string(" ") + Arg(name) + " " + Arg(widthCells)); }
    int Vector_GetCount() override { Record("Vector_GetCount"); return IntResult("Vector_GetCount"); }
    // The index is logged but plays no part in the lookup, so every index yields the same text
    // unless the hook changes texts between calls.
    std::string Vector_GetName(int index) override { Record("Vector_GetName" + std::string(" ") + Arg(index)); return StringResult("Vector_GetName"); }
    // The outputs are not assigned: the caller's variables keep their values. Those incoming
    // numbers are what gets logged, because a double lvalue selects Arg(double) rather than the
    // "&" template. Callers should therefore initialise both variables first.
    void GetGridLLCLocation(double& latitude, double& longitude) override { Record("GetGridLLCLocation" + std::string(" ") + Arg(latitude) + " " + Arg(longitude)); }
    // Only the grid's name reaches the log; to check the cell contents a test needs another means.
    void ImportFuelGridCells(const caldrix::GridCells& grid) override { Record("ImportFuelGridCells " + grid.name); }
    void ImportElevationSlopeAspectCells(const caldrix::GridCells& grid) override { Record("ImportElevationSlopeAspectCells " + grid.name); }
    void Grid_SetAttribute(int id, double value) override { Record("Grid_SetAttribute" + std::string(" ") + Arg(id) + " " + Arg(value)); }
    double Grid_GetAttribute(int id) override { Record("Grid_GetAttribute" + std::string(" ") + Arg(id)); return DoubleResult("Grid_GetAttribute"); }
    std::string GetTextAttribute(int id) override { Record("GetTextAttribute" + std::string(" ") + Arg(id)); return StringResult("GetTextAttribute"); }
    // x and y come back unchanged, so the conversion acts as an identity for code that uses the
    // result.
    void Grid_ConvertUnits(int kind, double& x, double& y) override { Record("Grid_ConvertUnits" + std::string(" ") + Arg(kind) + " " + Arg(x) + " " + Arg(y)); }
    int FuelType_GetIndex(const std::string& name) override { Record("FuelType_GetIndex" + std::string(" ") + Arg(name)); return IntResult("FuelType_GetIndex"); }
    // The returned index comes from numbers["FuelType_Clone"], 0 by default, and is the same for
    // each clone whatever the names are.
    int FuelType_Clone(const std::string& name, const std::string& newName) override { Record("FuelType_Clone" + std::string(" ") + Arg(name) + " " + Arg(newName)); return IntResult("FuelType_Clone"); }
    void FuelType_SetAttribute(int index, int id, double value) override { Record("FuelType_SetAttribute" + std::string(" ") + Arg(index) + " " + Arg(id) + " " + Arg(value)); }
    void FuelType_Delete(int index) override { Record("FuelType_Delete" + std::string(" ") + Arg(index)); }
    void ReplaceFilter_Create(const std::string& name) override { Record("ReplaceFilter_Create" + std::string(" ") + Arg(name)); }
    void ReplaceFilter_Set(const std::string& name, int fromIndex, int toIndex) override { Record("ReplaceFilter_Set" + std::string(" ") + Arg(name) + " " + Arg(fromIndex) + " " + Arg(toIndex)); }
    void Filter_Delete(const std::string& name) override { Record("Filter_Delete" + std::string(" ") + Arg(name)); }
    int Filter_GetIndex(const std::string& name) override { Record("Filter_GetIndex" + std::string(" ") + Arg(name)); return IntResult("Filter_GetIndex"); }
    void Filter_WxLandscapeWD_Import(const std::string& filter, int sector, int speed, const std::string& unused, const std::string& path) override { Record("Filter_WxLandscapeWD_Import" + std::string(" ") + Arg(filter) + " " + Arg(sector) + " " + Arg(speed) + " " + Arg(unused) + " " + Arg(path)); }
    void Filter_WxLandscapeWS_Import(const std::string& filter, int sector, int speed, const std::string& unused, const std::string& path) override { Record("Filter_WxLandscapeWS_Import" + std::string(" ") + Arg(filter) + " " + Arg(sector) + " " + Arg(speed) + " " + Arg(unused) + " " + Arg(path)); }
    void Filter_WxLandscape_SetTimeSpan(const std::string& filter, const std::string& startTimeOfDay, const std::string& endTimeOfDay) override { Record("Filter_WxLandscape_SetTimeSpan" + std::string(" ") + Arg(filter) + " " + Arg(startTimeOfDay) + " " + Arg(endTimeOfDay)); }
    void Filter_Wx_SetTime(const std::string& filter, const std::string& start, const std::string& end) override { Record("Filter_Wx_SetTime" + std::string(" ") + Arg(filter) + " " + Arg(start) + " " + Arg(end)); }
    void Filter_WxLandscape_Reset(const std::string& filter, int mode) override { Record("Filter_WxLandscape_Reset" + std::string(" ") + Arg(filter) + " " + Arg(mode)); }
    int Filter_WxLandscape_HasSector(const std::string& filter, int sector) override { Record("Filter_WxLandscape_HasSector" + std::string(" ") + Arg(filter) + " " + Arg(sector)); return IntResult("Filter_WxLandscape_HasSector"); }
    void Filter_WxLandscape_RemoveSector(const std::string& filter, int sector, int speed) override { Record("Filter_WxLandscape_RemoveSector" + std::string(" ") + Arg(filter) + " " + Arg(sector) + " " + Arg(speed)); }
    void WxStation_Create(const std::string& name) override { Record("WxStation_Create" + std::string(" ") + Arg(name)); }
    void WxStation_SetLocation(const std::string& name, double latitudeDeg, double longitudeDeg, double elevation) override { Record("WxStation_SetLocation" + std::string(" ") + Arg(name) + " " + Arg(latitudeDeg) + " " + Arg(longitudeDeg) + " " + Arg(elevation)); }
    void WxStream_Import(const std::string& station, const std::string& stream, const std::string& path) override { Record("WxStream_Import" + std::string(" ") + Arg(station) + " " + Arg(stream) + " " + Arg(path)); }
    void WxStream_SetAttribute(const std::string& station, const std::string& stream, int id, double value) override { Record("WxStream_SetAttribute" + std::string(" ") + Arg(station) + " " + Arg(stream) + " " + Arg(id) + " " + Arg(value)); }
    // start and end are non-const strings, so each is logged as "&" and left untouched. With
    // station "s" and stream "w" the entry is "WxStream_GetTime s w & &".
    void WxStream_GetTime(const std::string& station, const std::string& stream, std::string& start, std::string& end) override { Record("WxStream_GetTime" + std::string(" ") + Arg(station) + " " + Arg(stream) + " " + Arg(start) + " " + Arg(end)); }
    void WxStream_Delete(const std::string& station, const std::string& stream) override { Record("WxStream_Delete" + std::string(" ") + Arg(station) + " " + Arg(stream)); }
    void WxStation_Delete(const std::string& name) override { Record("WxStation_Delete" + std::string(" ") + Arg(name)); }
    void Scenario_Create(const std::string& name) override { Record("Scenario_Create" + std::string(" ") + Arg(name)); }
    void Scenario_SetTime(const std::string& name, const std::string& start, const std::string& end) override { Record("Scenario_SetTime" + std::string(" ") + Arg(name) + " " + Arg(start) + " " + Arg(end)); }
    void Scenario_SetAttribute(const std::string& name, int id, double value) override { Record("Scenario_SetAttribute" + std::string(" ") + Arg(name) + " " + Arg(id) + " " + Arg(value)); }
    void Scenario_SetOption(const std::string& name, int id, int value) override { Record("Scenario_SetOption" + std::string(" ") + Arg(name) + " " + Arg(id) + " " + Arg(value)); }
    void Scenario_SetDefaultBurnCondition(const std::string& name, int day, int flag, int startHour, int endHour, double minFwi, double maxRh, double minWindSpeed) override { Record("Scenario_SetDefaultBurnCondition" + std::string(" ") + Arg(name) + " " + Arg(day) + " " + Arg(flag) + " " + Arg(startHour) + " " + Arg(endHour) + " " + Arg(minFwi) + " " + Arg(maxRh) + " " + Arg(minWindSpeed)); }
    void Scenario_AddVector(const std::string& name, const std::string& vector) override { Record("Scenario_AddVector" + std::string(" ") + Arg(name) + " " + Arg(vector)); }
    void Scenario_AddIgnition(const std::string& name, const std::string& ignition) override { Record("Scenario_AddIgnition" + std::string(" ") + Arg(name) + " " + Arg(ignition)); }
    void Scenario_AddWxStream(const std::string& name, const std::string& station, const std::string& stream) override { Record("Scenario_AddWxStream" + std::string(" ") + Arg(name) + " " + Arg(station) + " " + Arg(stream)); }
    void Scenario_InsertFilter(const std::string& name, const std::string& filter, int position) override { Record("Scenario_InsertFilter" + std::string(" ") + Arg(name) + " " + Arg(filter) + " " + Arg(position)); }
    void Scenario_GetTime(const std::string& name, std::string& start, std::string& end) override { Record("Scenario_GetTime" + std::string(" ") + Arg(name) + " " + Arg(start) + " " + Arg(end)); }
    void Scenario_Prepare(const std::string& name) override { Record("Scenario_Prepare" + std::string(" ") + Arg(name)); }
    // Returns at once with numbers["Simulate"], or 0 when unset. To imitate progress between
    // steps, use onCall to change the values that later queries will return.
    int32_t Simulate(const std::string& name, int steps) override { Record("Simulate" + std::string(" ") + Arg(name) + " " + Arg(steps)); return Int32Result("Simulate"); }
    void Scenario_Reset(const std::string& name) override { Record("Scenario_Reset" + std::string(" ") + Arg(name)); }
    void Scenario_Delete(const std::string& name) override { Record("Scenario_Delete" + std::string(" ") + Arg(name)); }
    void Ignition_Create(const std::string& name) override { Record("Ignition_Create" + std::string(" ") + Arg(name)); }
    void Ignition_PutTime(const std::string& name, const std::string& time) override { Record("Ignition_PutTime" + std::string(" ") + Arg(name) + " " + Arg(time)); }
    // Only the number of values in points is logged, so two ignitions with different coordinates
    // but equal lengths give the same text apart from their other arguments.
    void Ignition_Set(const std::string& name, int type, int size, const std::vector<double>& points) override { Record("Ignition_Set" + std::string(" ") + Arg(name) + " " + Arg(type) + " " + Arg(size) + " " + Arg(points)); }
    void Ignition_Delete(const std::string& name) override { Record("Ignition_Delete" + std::string(" ") + Arg(name)); }
    double GetArea(const std::string& name) override { Record("GetArea" + std::string(" ") + Arg(name)); return DoubleResult("GetArea"); }
    // The four bounds are logged with their incoming values and not modified, so the caller sees
    // whatever box it passed in.
    void GetBurnedBox(const std::string& name, int& firstColumn, int& firstRow, int& lastColumn, int& lastRow) override { Record("GetBurnedBox" + std::string(" ") + Arg(name) + " " + Arg(firstColumn) + " " + Arg(firstRow) + " " + Arg(lastColumn) + " " + Arg(lastRow)); }
    bool IsCellBurned(const std::string& name, double x, double y) override { Record("IsCellBurned" + std::string(" ") + Arg(name) + " " + Arg(x) + " " + Arg(y)); return BoolResult("IsCellBurned"); }
    // values is logged as "&" and neither resized nor filled; only the return code can be set,
    // through numbers.
    int GetXYParameters(const std::string& name, double x, double y, int request, std::vector<double>& values) override { Record("GetXYParameters" + std::string(" ") + Arg(name) + " " + Arg(x) + " " + Arg(y) + " " + Arg(request) + " " + Arg(values)); return IntResult("GetXYParameters"); }
    int Perimeter_GetCount(const std::string& name) override { Record("Perimeter_GetCount" + std::string(" ") + Arg(name)); return IntResult("Perimeter_GetCount"); }
    int Perimeter_GetTotal(const std::string& name) override { Record("Perimeter_GetTotal" + std::string(" ") + Arg(name)); return IntResult("Perimeter_GetTotal"); }
    void Perimeter_GetVertex(const std::string& name, int index, double& x, double& y) override { Record("Perimeter_GetVertex" + std::string(" ") + Arg(name) + " " + Arg(index) + " " + Arg(x) + " " + Arg(y)); }

protected:
    static std::string Arg(const std::string& s) { return s; }
    // Keeps string literals readable: without this overload the template would be a better match
    // than a conversion to std::string and would log "&". The pointer must not be null, since a
    // std::string is built from it.
    static std::string Arg(const char* s) { return s; }
    // Gives numbers a short, stable form for comparison: 2.5 becomes "2.5", 3.0 becomes "3" and
    // 100.0 becomes "100".
    static std::string Arg(double v) {
        // std::to_string writes six decimals, so 0.0000001 is logged as "0". The decimal point
        // stops the loop below before it reaches zeros of the integer part.
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    // Needed for exact matching: without it an int variable would bind to the template and be
    // logged as "&" instead of being converted to double.
    static std::string Arg(int v) { return std::to_string(v); }
    static std::string Arg(const std::vector<double>& v) { return "[" + std::to_string(v.size()) + "]"; }
    // Catches what the overloads above do not match as well, notably non-const strings and vectors
    // used as outputs, since T& adds no const. For int and double variables the match is equal and
    // the non-template overload wins.
    template <class T>
    static std::string Arg(T&) { return "&"; }

    // Every override goes through here before producing its answer. The order is log, hook,
    // failure, so a failing call is still counted and its hook still runs, but no answer is looked
    // up.
    void Record(const std::string& call) {
        // Takes the first word as the operation name; without a space, find returns npos and the
        // whole text is used.
        std::string name = call.substr(0, call.find(' '));
        {
            // The lock ends with this block, before the hook runs. The mutex is not recursive, so
            // a hook calling Count or another engine method would otherwise lock it twice.
            std::lock_guard lock(m_mutex);
            calls.push_back(call);
        }
        // The hook receives the full text with arguments, for example "GetArea a", so it must
        // compare a prefix rather than the bare name.
        if (onCall) onCall(call);
        // Needs the exact operation name: "Scenario_Set" does not trigger on "Scenario_SetTime",
        // nor does a value that includes arguments. It keeps throwing on each matching call until
        // failOn is changed.
        if (!failOn.empty() && name == failOn) throw caldrix::Error(caldrix::E_FAIL_CODE, "failure of " + name);
    }
    double Number(const std::string& name) const {
        std::lock_guard lock(m_mutex);
        // find leaves the table unchanged for unknown names, which operator[] would not, and works
        // in a const method.
        auto it = numbers.find(name);
        return it == numbers.end() ? 0.0 : it->second;
    }
    int32_t Int32Result(const std::string& name) { return static_cast<int32_t>(Number(name)); }
    // The cast drops the fraction, so 2.9 is returned as 2; table values must fit in an int.
    int IntResult(const std::string& name) { return static_cast<int>(Number(name)); }
    double DoubleResult(const std::string& name) { return Number(name); }
    // Any nonzero entry counts as true, including 0.5 and negative numbers.
    bool BoolResult(const std::string& name) { return Number(name) != 0.0; }
    // Returns a copy made under the lock. A missing entry and an entry set to "" look the same to
    // the caller.
    std::string StringResult(const std::string& name) {
        std::lock_guard lock(m_mutex);
        auto it = texts.find(name);
        return it == texts.end() ? std::string() : it->second;
    }

    // Mutable so that the const readers can lock it. It covers the accesses made inside this class
    // only: tests that touch the public members directly, or set failOn and onCall, should do so
    // while no other thread is calling the engine.
    mutable std::mutex m_mutex;
};

}  // namespace ashvale::test
