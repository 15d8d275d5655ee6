// Ashvale - engine interface
#include "engine/FireScenario.h"

#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

#include <caldrix/IEngine.h>

#include "conditions/WeatherRecords.h"
#include "engine/CaldrixComponent.h"
#include "engine/FireGrowthModule.h"
#include "engine/RunDiagnostics.h"
#include "landscape/NumberText.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "project/SelectListInfo.h"

namespace ashvale {

namespace {

// February has 28 days with no leap-year case, so both date parsing and day stepping treat 2/29 as
// nonexistent. The index is month - 1, so callers must hold a month of 1 to 12 before reading it.
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Scenario options and attributes the program sends.
enum : int {
    kOptionSlope = 3,
    // Sent twice for a fire: SetInitSet puts 1 here, then SetCaldrixSet overwrites it with the
    // value for the fire's season and zone.
    kOptionGreenup = 4,
    kOptionBuiEffect = 6,
    kOptionBreaching = 9,
    kOptionSingleThread = 11,
    kOptionReserved = 12,
    kOptionStopAtEdge = 14,
    kOptionAcceleration = 28,
    kOptionThreads = 49,
    // Goes through Scenario_SetAttribute, unlike the options above, which go through
    // Scenario_SetOption.
    kAttributeIgnitionSize = 43,
    // Read from the grid with Grid_GetAttribute, not set on a scenario.
    kGridCellSize = 10005,
};

// The short letters passed here are progress marks: the last one written tells how far a fire got.
// A null trace turns them off.
void Trace(const FireScenarioContext& c, const char* text) {
    if (c.trace) c.trace->Write(text);
}

void LogError(const FireScenarioContext& c, const std::string& tag, const caldrix::Error& e) {
    if (c.errorLog) c.errorLog->Write(tag, EngineErrorText(e));
}

void Log(const FireScenarioContext& c, const std::string& tag, const std::string& text) {
    if (c.errorLog) c.errorLog->Write(tag, text);
}

// A file that lives in memory only (Linux memfd), holding a text and readable by path through
// /proc/self/fd while the object lives. Path() is empty when such a file cannot be made or read
// back by path; the caller then uses a file of the temporary folder.
class MemoryFile {
public:
    // Each early return leaves m_path empty, which is the sign of failure callers test. The
    // descriptor is kept even then, and the destructor closes it.
    explicit MemoryFile(const std::string& text) {
        // Close-on-exec keeps the descriptor from leaking into a program started by this process.
        m_fd = memfd_create("ashvale_wx", MFD_CLOEXEC);
        if (m_fd < 0) return;
        size_t done = 0;
        // write may accept only part of the buffer, so the loop continues from the count done so
        // far. An interrupted call is retried; any other error or a zero count gives up, so a
        // half-written text never gets a path.
        while (done < text.size()) {
            const ssize_t n = ::write(m_fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
        // Opening this path makes a new file description with its own offset, so a reader begins
        // at byte 0 although the writes above left m_fd at the end.
        const std::string path = "/proc/self/fd/" + std::to_string(m_fd);
        // The check fails where /proc is not mounted, which sends the caller to the temporary
        // folder.
        if (::access(path.c_str(), R_OK) == 0) m_path = path;
    }
    ~MemoryFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // A copy would hold the same descriptor and close it a second time.
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

// Day k counts from 0, so k = 0 is the start date itself. The order is day, month, year: June 15
// of 2000 becomes "15/06/2000", unlike the year-first scenario times.
std::string DayText(const FireDate& start, int k) {
    FireDate d = AddDays(start, k);
    return StringPrintf("%.2d/%.2d/%.4d", d.day, d.month, d.year);
}

}  // namespace

// month and day are written only on success, so a caller can preset defaults and ignore a false
// result. "6/15" gives 6 and 15; "6/", "/15", "2/29" and "6/15x" are refused.
bool ParseMedianDate(const std::string& text, int& month, int& day) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 >= text.size()) return false;
    char* end = nullptr;
    long m = std::strtol(text.c_str(), &end, 10);
    // The month number must end exactly at the slash, which refuses text such as "6x/15".
    if (end != text.c_str() + slash) return false;
    long d = std::strtol(text.c_str() + slash + 1, &end, 10);
    // The month range is tested before the table is indexed, and short-circuiting keeps a bad
    // month from reading outside it. A number too large for long is clamped by strtol and fails
    // the range tests.
    if (*end != '\0' || m < 1 || m > 12 || d < 1 || d > kMonthLengths[m - 1]) return false;
    month = static_cast<int>(m);
    day = static_cast<int>(d);
    return true;
}

// Steps one day at a time on its own copy of the date. From 12/30, three days pass through 12/31
// and 1/1 to 1/2 of the next year. Zero or negative counts return the date unchanged.
FireDate AddDays(FireDate date, int days) {
    for (int i = 0; i < days; ++i) {
        if (++date.day > kMonthLengths[date.month - 1]) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                ++date.year;
            }
        }
    }
    return date;
}

std::string ScenarioStartTime(const FireDate& start) {
    return StringPrintf("%.4d-%.2d-%.2dT00:00:00", start.year, start.month, start.day);
}

// The first day counts as a spread day, hence the minus one: a start of 6/15 with 3 days ends on
// 6/17. With no days the scenario still covers the start day.
std::string ScenarioEndTime(const FireDate& start, int spreadDays) {
    FireDate last = AddDays(start, spreadDays > 0 ? spreadDays - 1 : 0);
    return StringPrintf("%.4d-%.2d-%.2dT23:59:59", last.year, last.month, last.day);
}

// Integer division drops the half hour of an odd count, and the start takes it back. Six hours
// give 13 to 19; seven give 12 to 19, since 7 / 2 is 3 and the start moves one hour earlier.
void BurningPeriod(int hours, int& startHour, int& endHour) {
    endHour = 16 + hours / 2;
    startHour = 16 - hours / 2 - (hours % 2 != 0 ? 1 : 0);
}

// The two forms differ in length: the min/max form has one line per day, the daily form 24 lines
// per day that differ only in the hour.
std::string WeatherStreamText(const FireWeather& weather, const FireDate& start) {
    std::string text;
    if (weather.diurnal) {
        text = "daily min_temp max_temp rh precip min_ws max_ws wd\n";
        for (const DiurnalWeatherRecord* r : weather.minMax) {
            // A min/max line carries no date of its own: its days follow the stream's start date.
            text += " " + StringPrintf("%.2lf %.2lf %.2lf %.2lf %.2lf %.2lf %.0lf\n", r->m_dMinTemp, r->m_dMaxTemp,
                                       r->m_dRH, r->m_dPrec, r->m_dMinWS, r->m_dMaxWS, r->m_dWD);
        }
        return text;
    }
    text = "hourly  hour  temp  rh  wd  ws  precip  ffmc  dmc  dc  BUI  HISI  HFWI\n";
    for (size_t k = 0; k < weather.daily.size(); ++k) {
        const DailyWeatherRecord* r = weather.daily[k];
        const std::string day = DayText(start, static_cast<int>(k));
        // "%.2f %.2f %.0f %.2f %.4f %.2f ..." as printf writes it, without printf's cost per fire.
        std::string values;
        // The order must match the column names in the heading, because the values carry no
        // labels. Daily precipitation is spread evenly over the hours, so 12 becomes 0.5000 on
        // each line; its four decimals keep small hourly shares from rounding to zero.
        const std::pair<double, int> fields[] = {{r->m_dTemp, 2}, {r->m_dRH, 2},         {r->m_dWD, 0},   {r->m_dWS, 2},
                                                 {r->m_dPrec / 24.0, 4}, {r->m_dFFMC, 2}, {r->m_dDMC, 2}, {r->m_dDC, 2},
                                                 {r->m_dBUI, 2},  {r->m_dISI, 2},        {r->m_dFWI, 2}};
        char number[kMaxNumberText + 8];
        for (const auto& [value, decimals] : fields) {
            if (!values.empty()) values += ' ';
            values.append(number, AppendFixed(number, value, decimals));
        }
        values += '\n';
        // The value text is built once per day and repeated for each hour. Hours run from 0 to 23
        // without a leading zero, so the tens digit is written only from 10 on.
        for (int hour = 0; hour < 24; ++hour) {
            text += day;
            text += ' ';
            if (hour >= 10) text += static_cast<char>('0' + hour / 10);
            text += static_cast<char>('0' + hour % 10);
            text += ' ';
            text += values;
        }
    }
    return text;
}

namespace {

// Imports the stream through a file holding its text: in memory when the system allows, else in the
// temporary folder. False (logged) when no such file can be written.
bool ImportThroughFile(const FireScenarioContext& c, const std::string& station, const std::string& stream,
                       const std::string& text) {
    // This object must stay alive until the import is over, because its path stops working once
    // the descriptor is closed.
    MemoryFile memory(text);
    std::string path = memory.Path();
    const bool inMemory = !path.empty();
    if (!inMemory) {
        path = MakeTempFile("wx_");
        if (path.empty()) {
            Log(c, "ProduceWeatherStreamsFromFile", "Unable to GetTempFileName");
            return false;
        }
        std::FILE* f = std::fopen(path.c_str(), "w");
        if (!f) {
            Log(c, "\nProduceWeatherStreamsFromFile:", std::strerror(errno));
            Log(c, "\nProduceWeatherStreamsFromFile:",
                FormatMessage("Could not create new fire weather list: %1", {path}));
            DeleteFileQuietly(path);
            return false;
        }
        // fclose is checked as well as fwrite, since buffered data may reach the disk only on
        // closing and a full disk can show up there. The close comes first in the condition so
        // that it also happens after a short write.
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (std::fclose(f) != 0 || !written) {
            Log(c, "\nProduceWeatherStreamsFromFile:",
                FormatMessage("Could not create new fire weather list: %1", {path}));
            DeleteFileQuietly(path);
            return false;
        }
    }
    try {
        // An engine error is passed on to the caller, which logs it; the handler below only
        // removes the temporary file first.
        c.engine->WxStream_Import(station, stream, path);
    } catch (...) {
        if (!inMemory) DeleteFileQuietly(path);
        throw;
    }
    if (!inMemory) DeleteFileQuietly(path);
    return true;
}

}  // namespace

bool ProduceWeatherStreamsFromFile(const FireScenarioContext& c, const std::string& station,
                                   const std::string& stream, const FireWeather& weather, const FireDate& start) {
    // Besides refusing an import without data, this guarantees that daily.front() further down has
    // a record to return.
    if (weather.Days() == 0) {
        Log(c, "ProduceWeatherStreamsFromFile", "Empty weather stream");
        return false;
    }
    const std::string text = WeatherStreamText(weather, start);
    try {
        // ImportThroughFile runs only when the direct import returns false. An exception from
        // either skips the attributes and is logged below.
        caldrix::IEngine& engine = *c.engine;
        // The engine takes the text itself when it can: no file made and read again for every fire.
        if (!engine.WxStream_ImportText(station, stream, text) && !ImportThroughFile(c, station, stream, text))
            return false;
        const CSelectListInfo& s = *c.selections;
        // With the adjustment on, a method other than 0 or 1 sets neither method attribute, yet
        // the six parameters are still sent to consecutive attributes 10500 to 10505.
        if (s.m_bHourlyAdjust) {
            if (s.m_nFfmcMethod == 0) engine.WxStream_SetAttribute(station, stream, 10540, 1);
            else if (s.m_nFfmcMethod == 1) engine.WxStream_SetAttribute(station, stream, 10542, 1);
            for (int i = 0; i < 6; ++i) engine.WxStream_SetAttribute(station, stream, 10500 + i, s.m_adHourlyParams[i]);
        } else {
            engine.WxStream_SetAttribute(station, stream, 10544, 1);
        }
        if (weather.diurnal) {
            engine.WxStream_SetAttribute(station, stream, 10514, 16);
            engine.WxStream_SetAttribute(station, stream, 10515, 89.0);
        } else {
            // Only the first day's codes are sent as attributes; later days bring theirs in the
            // stream text.
            const DailyWeatherRecord& first = *weather.daily.front();
            engine.WxStream_SetAttribute(station, stream, 10510, first.m_dFFMC);
            engine.WxStream_SetAttribute(station, stream, 10511, first.m_dDC);
            engine.WxStream_SetAttribute(station, stream, 10512, first.m_dDMC);
        }
    } catch (const caldrix::Error& e) {
        LogError(c, "\nWxStream_Import ", e);
        return false;
    }
    return true;
}

// Each group has its own try block, so a failure in one is logged and the later groups still run.
// The log can then show several problems of one fire, while the result is false after any of them.
bool SetInitSet(const FireScenarioContext& c, const std::string& name, const std::vector<int>& hours) {
    caldrix::IEngine& engine = *c.engine;
    Trace(c, "\nSetInitSet ");
    bool ok = true;
    try {
        engine.Scenario_SetOption(name, kOptionGreenup, 1);
        engine.Scenario_SetOption(name, kOptionReserved, 0);
        engine.Scenario_SetOption(name, kOptionAcceleration, 1);
        engine.Scenario_SetOption(name, kOptionSlope, 1);
        engine.Scenario_SetOption(name, kOptionBuiEffect, 1);
        Trace(c, "o");
    } catch (const caldrix::Error& e) {
        LogError(c, "SetScenarioFBPOptions", e);
        ok = false;
    }
    try {
        engine.Scenario_SetOption(name, kOptionStopAtEdge, c.fireGrowth->m_bStopAtPlotEdge);
        Trace(c, "9");
    } catch (const caldrix::Error& e) {
        LogError(c, "SetScenarioBoundaryStopOption", e);
        ok = false;
    }
    try {
        for (size_t i = 0; i < hours.size(); ++i) {
            int start = 0, end = 0;
            BurningPeriod(hours[i], start, end);
            // The index is the zero-based spread day. For hours {6, 7}, day 0 gets 13 to 19 and
            // day 1 gets 12 to 19.
            engine.Scenario_SetDefaultBurnCondition(name, static_cast<int>(i), 1, start, end, 0.0, 100.0, 0.0);
        }
    } catch (const caldrix::Error& e) {
        LogError(c, "Scenario_SetDefaultBurnCondition", e);
        ok = false;
    }
    try {
        // Adds each vector the engine holds at this moment, so vectors must be loaded before the
        // fire is run.
        for (int j = 0; j < engine.Vector_GetCount(); ++j) engine.Scenario_AddVector(name, engine.Vector_GetName(j));
    } catch (const caldrix::Error& e) {
        LogError(c, "Scenario_AddVector", e);
        ok = false;
    }
    return ok;
}

// Must run after SetInitSet, whose green-up setting it replaces.
void SetCaldrixSet(const FireScenarioContext& c, const std::string& name, int season, int fireZone) {
    caldrix::IEngine& engine = *c.engine;
    const CFireGrowthModule& module = *c.fireGrowth;
    Trace(c, "\nSetCaldrixSet");
    Trace(c, "O");
    try {
        if (!module.m_aCuring.empty()) {
            const int percent = module.CuringOfSeason(season);
            // Skips both the -1 of a season without a curing entry and a curing of 0.
            if (percent > 0) {
                for (const auto* variants : {c.o1aVariants, c.o1bVariants}) {
                    if (!variants) continue;
                    // Only an exact percent matches: with variants for 60 and 70, a curing of 65
                    // inserts no filter.
                    auto it = variants->find(percent);
                    if (it != variants->end()) engine.Scenario_InsertFilter(name, it->second, 0);
                }
            }
        }
    } catch (const caldrix::Error&) {
        // A missing grass variant leaves the fire on the default curing.
    }
    const int greenup = module.GreenupOption(season, fireZone);
    try {
        engine.Scenario_SetOption(name, kOptionBreaching, module.m_nScenarioOption9);
        engine.Scenario_SetOption(name, kOptionGreenup, greenup);
        engine.Scenario_SetOption(name, kOptionReserved, 0);
        // The thread count is sent only when it differs from 1.
        if (c.engineThreads == 1) {
            engine.Scenario_SetOption(name, kOptionSingleThread, 1);
        } else {
            engine.Scenario_SetOption(name, kOptionSingleThread, 0);
            engine.Scenario_SetOption(name, kOptionThreads, c.engineThreads);
        }
    } catch (const caldrix::Error& e) {
        LogError(c, "SetScenarioFBPOptions", e);
    }
}

// Each stage runs only while outcome is still 0, and the function falls through to the clean-up
// instead of returning early. The scenario, station, stream and ignition all share the one name,
// so fires that exist in the engine at the same time need different names.
int RunCaldrixCom(const FireScenarioContext& c, const std::string& name, const FireIgnition& fire, int& ignitionFuel,
                  const std::string& startDate, const FireWeather& weather,
                  const std::function<int(const std::string& scenario)>& collect) {
    caldrix::IEngine& engine = *c.engine;
    Trace(c, "\nRunCaldrixCom");
    FireDate start{c.year, 1, 1};
    // The result is not tested: a text that does not parse leaves the January 1 set above.
    ParseMedianDate(startDate, start.month, start.day);
    const std::string startTime = ScenarioStartTime(start);
    // The length comes from the count of hour entries, one per spread day, not from the weather
    // records.
    const std::string endTime = ScenarioEndTime(start, static_cast<int>(fire.hours.size()));
    Trace(c, "b");
    Trace(c, "I");

    int outcome = 0;
    // Moved on before each step, so the single handler can log which call threw.
    const char* tag = "Scenario_Create: ";
    try {
        engine.Scenario_Create(name);
        tag = "WxStation_Create ";
        engine.WxStation_Create(name);
        engine.WxStation_SetLocation(name, c.latitude, c.longitude, c.defaultElevation);
        tag = "Scenario_SetTime Error";
        engine.Scenario_SetTime(name, startTime, endTime);
    } catch (const caldrix::Error& e) {
        LogError(c, tag, e);
        outcome = -1;
    }

    if (outcome == 0 && !SetInitSet(c, name, fire.hours)) outcome = -1;
    if (outcome == 0) {
        Trace(c, "w");
        if (!ProduceWeatherStreamsFromFile(c, name, name, weather, start)) {
            Log(c, "RunCaldrixCom", "ProduceWeatherStreamsFromFile has failed.");
            outcome = -5;
        }
    }
    if (outcome == 0) {
        try {
            tag = "Set Ignition Cell Size";
            const double cellSize = engine.Grid_GetAttribute(kGridCellSize);
            // Scales with the grid: a cell size of 25 is sent as 0.25.
            engine.Scenario_SetAttribute(name, kAttributeIgnitionSize, cellSize / 100.0);
            Trace(c, "p");
            tag = "IgnitionCreate:";
            engine.Ignition_Create(name);
            tag = "Ignition_PutTime";
            engine.Ignition_PutTime(name, startTime);
            tag = "Ignition_Set";
            engine.Ignition_Set(name, 0, 100, {fire.gridX, fire.gridY});
            Trace(c, "f");
            tag = "Scenario Error";
            // Ties the ignition and the imported stream to the scenario, so both must exist by now
            // and Scenario_Prepare must come later.
            engine.Scenario_AddIgnition(name, name);
            engine.Scenario_AddWxStream(name, name, name);
            if (c.windDirectionGrids) {
                tag = "Wind Direction Filter_GetIndex / Scenario_InsertFilter";
                engine.Filter_GetIndex("WDsec");
                engine.Scenario_InsertFilter(name, "WDsec", 0);
            }
            if (c.windSpeedGrids) {
                tag = "Wind Speed Filter_GetIndex / Scenario_InsertFilter";
                engine.Filter_GetIndex("WSsec");
                engine.Scenario_InsertFilter(name, "WSsec", 0);
            }
            Trace(c, "2");
        } catch (const caldrix::Error& e) {
            LogError(c, tag, e);
            outcome = -1;
        }
    }
    if (outcome == 0) {
        SetCaldrixSet(c, name, fire.season, fire.fireZone);
        Trace(c, "S");
        try {
            engine.Scenario_Prepare(name);
            // Simulate can fail in two ways, a negative return code or an exception; both end as
            // -1.
            const int32_t hr = engine.Simulate(name, -1);
            if (hr < 0) {
                Log(c, "FAILED(hr)", StringPrintf("Simulate %X\n", static_cast<unsigned>(hr)));
                outcome = -1;
            }
        } catch (const caldrix::Error& e) {
            Log(c, "Simulate", EngineErrorText(e) + " " + e.description());
            // These stay empty when the engine cannot give the times, so the report below is still
            // written with whatever was obtained.
            std::string scenarioStart, scenarioEnd, streamStart, streamEnd;
            try {
                engine.Scenario_GetTime(name, scenarioStart, scenarioEnd);
                engine.WxStream_GetTime(name, name, streamStart, streamEnd);
            } catch (const caldrix::Error&) {
            }
            Log(c, "Time Report:",
                StringPrintf("\nScenario Name: %s, Scenario Start Time: %s Scenario End Time %s\nStream Start Time %s "
                             "Stream End Time %s\n",
                             name.c_str(), scenarioStart.c_str(), scenarioEnd.c_str(), streamStart.c_str(),
                             streamEnd.c_str()));
            outcome = -1;
        } catch (const std::exception&) {
            Log(c, "Simulate", "Non-COM exception");
            try {
                engine.Scenario_Reset(name);
            } catch (const caldrix::Error&) {
            }
            outcome = -1;
        }
    }
    if (outcome == 0) {
        Trace(c, "R");
        // An engine error while the results are read fails the fire like any other engine step.
        try {
            // Must come before the clean-up, which resets and deletes the scenario the results are
            // read from.
            const int collected = collect(name);
            // The fuel is looked up even when collect reported -1, so ignitionFuel is also set for
            // a fire below the minimum size. The casts drop the fraction: grid position 12.7 reads
            // column 12.
            if (c.fuelAt)
                ignitionFuel = c.fuelAt(static_cast<int>(fire.gridX), static_cast<int>(fire.gridY));
            if (collected == -1) {
                Trace(c, "A");
                outcome = -4;
            }
        } catch (const caldrix::Error& e) {
            LogError(c, "CollectFireResults", e);
            outcome = -1;
        }
        Trace(c, "x");
    }

    // Clean-up, always; errors here do not change the outcome.
    try {
        // This also runs after a failed setup, when some of these objects may not have been
        // created. The scenario is reset first and deleted last, after the ignition and stream it
        // was given.
        engine.Scenario_Reset(name);
        engine.Ignition_Delete(name);
        engine.WxStream_Delete(name, name);
        engine.WxStation_Delete(name);
        engine.Scenario_Delete(name);
    } catch (const caldrix::Error& e) {
        Log(c, "Non-critical simulation shutdown com error: ", EngineErrorText(e));
        // Deleting the remaining objects one by one, so that a failed step leaves no names behind.
        try { engine.Ignition_Delete(name); } catch (const caldrix::Error&) {}
        try { engine.WxStream_Delete(name, name); } catch (const caldrix::Error&) {}
        try { engine.WxStation_Delete(name); } catch (const caldrix::Error&) {}
        try { engine.Scenario_Delete(name); } catch (const caldrix::Error&) {}
    }
    return outcome;
}

}  // namespace ashvale
