// Ashvale - simulation run: the draws, growth and accumulation of one fire
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include <caldrix/IEngine.h>

#include "conditions/SpreadDayInfo.h"
#include "conditions/WeatherCondition.h"
#include "engine/CaldrixComponent.h"
#include "engine/FireGrowthModule.h"
#include "engine/FireScenario.h"
#include "landscape/AsciiGrid.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "platform/TimeFormat.h"
#include "project/ModelSetting.h"
#include "project/SelectListInfo.h"
#include "simulation/DataCollector.h"

namespace ashvale {

namespace {

// A landscape whose ignition-table cells hold only cells that cannot ignite would never yield an
// ignition point: after this many refused points in a row the draw fails (result -7).
constexpr int kMaxIgnitionDraws = 100000;

// Grid rows count upward from 0 at the bottom, while the cells are stored top row first, so the
// row is flipped: with 4 rows of 5 columns, column 2 of row 0 is stored at (4 - 1 - 0) * 5 + 2 =
// 17. Nothing is range-checked here, so the cell must lie inside the grid.
int32_t FuelAt(const CAsciiGrid& grid, int column, int row) {
    return static_cast<int32_t>(grid.m_cells[static_cast<size_t>(grid.m_nrows - 1 - row) * grid.m_ncols + column]);
}

bool Inside(const CAsciiGrid& grid, int column, int row) {
    return column >= 0 && row >= 0 && column < grid.m_ncols && row < grid.m_nrows;
}

// The answer -1 stands for "no zone" and covers a missing grid, a run without zones, a cell
// outside the grid and a NoData cell. The tests run in this order because the later ones
// dereference the grid and index its cells.
int ZoneAt(const CAsciiGrid* grid, bool hasZones, int column, int row) {
    if (!grid || !hasZones || !grid->HasCells() || !Inside(*grid, column, row)) return -1;
    const float v = grid->m_cells[static_cast<size_t>(grid->m_nrows - 1 - row) * grid->m_ncols + column];
    return grid->IsNoData(v) ? -1 : static_cast<int>(v);
}

/// What collecting a fire's results works in, kept by each worker from one fire to the next; the room
/// a very large fire took is given back at the worker's next fire.
struct FireScratch {
    // The limit counts elements of one list, not bytes: a list with room for more than 65536
    // entries is freed by Clear, a smaller one keeps its room.
    static constexpr size_t kKeptCells = size_t{1} << 16;
    std::vector<std::pair<int32_t, int>> tally;
    std::vector<uint32_t> burned;
    std::vector<std::pair<int32_t, int32_t>> burnedCells;
    std::vector<caldrix::IEngine::BurnedCellValues> bulk;
    // These are positions into the other lists, so bulk[bulkOf[markedOf[m]]] is the engine's entry
    // for the m-th marked cell.
    std::vector<size_t> bulkOf, markedOf;
    void Clear() {
        auto clear = [](auto& list) {
            // Clearing alone would keep the capacity; swapping with an empty temporary releases
            // it. The decay is needed because decltype of the reference parameter is itself a
            // reference type.
            if (list.capacity() > kKeptCells) std::decay_t<decltype(list)>().swap(list);
            list.clear();
        };
        clear(tally);
        clear(burned);
        clear(burnedCells);
        clear(bulk);
        clear(bulkOf);
        clear(markedOf);
    }
};

// Each thread has one scratch, so no lock is needed, but a second user on the same thread would
// overwrite the first one's lists.
FireScratch& TheFireScratch() {
    thread_local FireScratch scratch;
    return scratch;
}

}  // namespace

/// The private state of one fire's draws.
struct CDataCollector::FireDraw {
    // Three separate streams keep the draws independent: a fire that needs more tries for its
    // ignition point still gets the same weather and spread draws.
    RandomStream location, weather, spread;
    uint32_t weatherSeed = 0;
    uint32_t spreadSeed = 0;
    // The whole cell of the ignition, kept apart because the record's grid position later gains a
    // fraction inside that cell.
    int column = 0;
    int row = 0;
    FireWeather days;
    std::string startDate;
};

// The constant is used unless the distribution is selected and a sampler is supplied. Only a
// sampled count consumes a value of the fire-number stream.
int CDataCollector::DrawFireCount(const CSimulationInputs& in, UnitStreams& streams) {
    const CSelectListInfo& sel = *in.selections;
    if (!sel.m_bIgnitionsByDistribution || !in.sampleFireNumber) return sel.m_nIgnitionsConstant;
    double percent;
    if (streams.own) {
        percent = DistributionPercentage(streams.fireNumber);
    } else {
        // The member stream is shared by the workers, so the draw is made under the lock, which is
        // released before the sampler is called.
        std::lock_guard lock(m_streamsLock);
        percent = DistributionPercentage(m_rngFireNumber);
    }
    return in.sampleFireNumber(percent);
}

// Takes exactly one value from each of the three streams per fire, however many draws the fire
// itself makes later from the streams seeded with them.
void CDataCollector::DrawFireSeeds(UnitStreams& streams, FireDraw& draw) {
    if (streams.own) {
        draw.location.Seed(streams.location.Next());
        draw.weatherSeed = streams.weather.Next();
        draw.spreadSeed = streams.spread.Next();
        return;
    }
    // One lock spans the three draws, so another worker cannot slip in between and mix its seeds
    // with this fire's.
    std::lock_guard lock(m_streamsLock);
    draw.location.Seed(m_rngLocation.Next());
    draw.weatherSeed = m_rngWeather.Next();
    draw.spreadSeed = m_rngSpreadDays.Next();
}

// Samples a cell of the ignition table, then a fuel cell at random within the block that table
// cell covers. A refused point starts over with a new table cell. The record is written only on
// success.
bool CDataCollector::CollectIgnitionPoint(const CSimulationInputs& in, RandomStream& location, FireRecord& record) {
    const CAsciiGrid& fuel = *in.fuelGrid;
    // h is the number of fuel cells along one side of a table cell: sizes 1000 and 100 give 10. It
    // is held at 1 or more because it is the divisor of the remainders below.
    int h = fuel.m_cellsize > 0 ? static_cast<int>(in.ignitionTableCellSize / fuel.m_cellsize) : 1;
    if (h < 1) h = 1;
    for (int attempt = 0; attempt < kMaxIgnitionDraws; ++attempt) {
        IgnitionTableCell cell;
        // A missing sampler or a failed sample ends the draw at once, without using up the
        // remaining attempts.
        if (!in.sampleIgnitionTable || !in.sampleIgnitionTable(IgnitionPercentage(location), cell))
            return false;
        // The row is drawn before the column; swapping them would move the ignition points that a
        // given seed yields. With h = 10, blockRow 3 and a remainder of 7, the row is 7 + 10 * 3 =
        // 37.
        const uint32_t c = location.Next();
        const int row = static_cast<int>(c % static_cast<uint32_t>(h)) + h * cell.blockRow;
        const uint32_t d = location.Next();
        const int column = static_cast<int>(d % static_cast<uint32_t>(h)) + h * cell.blockColumn;
        // A block at the edge of the table may reach past the fuel grid, so the point is tested
        // before the cells are indexed.
        if (!Inside(fuel, column, row)) continue;
        const float value = fuel.m_cells[static_cast<size_t>(fuel.m_nrows - 1 - row) * fuel.m_ncols + column];
        if (fuel.IsNoData(value)) continue;
        const int32_t code = static_cast<int32_t>(value);
        if (in.isRestricted && in.isRestricted(cell.season, cell.cause, code, cell.fireZone)) continue;
        record.m_dGridX = column;
        record.m_dGridY = row;
        record.m_nWeatherZone = cell.weatherZone;
        record.m_nFireZone = cell.fireZone;
        record.m_nCause = cell.cause;
        record.m_nSeason = cell.season;
        record.m_nIgnitionFuel = code;
        return true;
    }
    m_errorLog.Write("CollectIgnitionPoint", "no ignitable cell found in the ignition table's cells");
    return false;
}

// Returns 0 when the spread days, burning hours and weather are all drawn, -6 when there is no
// spread day, and -2 when the weather cannot be filled. Days and then hours come from the same
// spread stream, so their order determines what a seed reproduces. The record's season and zones
// must already be set.
int CDataCollector::DrawFireConditions(const CSimulationInputs& in, FireDraw& draw, FireRecord& record) {
    const CSelectListInfo& sel = *in.selections;
    // Spread-event days.
    const std::vector<CSpreadDayInfo>& entries = *in.spreadDays;
    // The first entry serves as the default: it applies when days are not chosen by zone, and also
    // when no entry matches the fire's zone.
    const CSpreadDayInfo* entry = entries.empty() ? nullptr : &entries.front();
    if (sel.m_bSpreadDaysByZone && in.fireZoneGrid) {
        for (const CSpreadDayInfo& e : entries)
            if (e.m_nFireZone == record.m_nFireZone) {
                entry = &e;
                break;
            }
    }
    int days = 0;
    if (entry && entry->m_bUseDistribution) {
        const double percent = DistributionPercentage(draw.spread);
        days = entry->Sample(percent);
        if (days < 1) m_errorLog.Write("\nCollectSpreadDays:\t", StringPrintf("prob value %lf\n", percent));
    } else if (entry) {
        days = entry->m_nConstant;
    }
    // A constant below 1 ends here as well, though only a sampled value is logged.
    if (days < 1) return -6;
    record.m_nSpreadDays = days;

    // Hours of burning of each day.
    const CBurnHoursInfo* hours = in.fireGrowth->BurnHoursFor(record.m_nSeason);
    record.m_aHours.clear();
    for (int i = 0; i < days; ++i) {
        // Without burning hours for the season each day gets 0, so the list still has one entry
        // per spread day.
        int h = 0;
        if (hours) h = hours->m_bUseDistribution ? hours->Sample(DistributionPercentage(draw.spread)) : hours->m_nConstant;
        record.m_aHours.push_back(h);
    }

    // Days of fire weather.
    const CWeatherCondition& wx = *in.weather;
    const int season = record.m_nSeason, zone = record.m_nWeatherZone;
    const int n = wx.CountRecords(season, zone);
    draw.days = FireWeather();
    draw.days.diurnal = wx.IsDiurnal();
    // Appends weather record k, counted from 1, to the list that fits the kind of weather; false
    // means there is no such record.
    auto take = [&](int k) {
        if (draw.days.diurnal) {
            const DiurnalWeatherRecord* r = wx.FindDiurnalRecord(zone, season, k);
            if (!r) return false;
            // Only the pointer is stored, so the weather records must stay in place until the fire
            // has been grown.
            draw.days.minMax.push_back(r);
        } else {
            const DailyWeatherRecord* r = wx.FindRecord(zone, season, k);
            if (!r) return false;
            draw.days.daily.push_back(r);
        }
        return true;
    };
    auto weatherError = [&] {
        m_trace.Write("\nRunCaldrixCOM skipped *** Weather or Spread day error ***");
        return -2;
    };
    if (sel.m_nWeatherSelectionMethod != 0) {
        m_trace.Write("q");
        // Requiring at least as many records as days also keeps the divisor below at 1 or more.
        if (n == 0 || n < days) return weatherError();
        const int32_t w = static_cast<int32_t>(draw.weather.Next());
        // Picks a run of consecutive records. With 30 records and 5 days the remainder lies in
        // -25..25, so first is 0..25 and the days taken run from 1..5 up to 26..30. Taking abs
        // after the remainder avoids negating the smallest int32, which would overflow.
        const int first = std::abs(w % (n - days + 1));
        for (int k = 1; k <= days; ++k)
            if (!take(first + k)) return weatherError();
    } else {
        m_trace.Write("W");
        // Here each day is drawn on its own, so the days need not be consecutive and one record
        // can occur more than once in a fire.
        for (int k = 0; k < days; ++k) {
            if (n == 0) return weatherError();
            const int32_t w = static_cast<int32_t>(draw.weather.Next());
            if (!take(std::abs(w % n) + 1)) return weatherError();
        }
    }
    return 0;
}

// Tests the base fire's cell against this run's own landscape: inside the grid, not NoData,
// burnable, neither non-fuel nor water, and not restricted for the base's season, cause and fire
// zone with the fuel found here.
bool CDataCollector::CanRepeatIgnition(const CSimulationInputs& in, const FireRecord& base) const {
    const CAsciiGrid& fuel = *in.fuelGrid;
    // The base position carries a fraction inside its cell; truncating 12.37 gives back column 12.
    const int column = static_cast<int>(base.m_dGridX), row = static_cast<int>(base.m_dGridY);
    if (!Inside(fuel, column, row)) return false;
    const size_t at = static_cast<size_t>(fuel.m_nrows - 1 - row) * fuel.m_ncols + column;
    // The burnable mask may be shorter than the grid; a cell beyond its end is not refused on that
    // account.
    if (fuel.IsNoData(fuel.m_cells[at]) || (at < m_burnable.size() && !m_burnable[at])) return false;
    const int32_t code = FuelAt(fuel, column, row);
    if (code == in.nonFuelCode || code == in.waterCode) return false;
    return !(in.isRestricted && in.isRestricted(base.m_nSeason, base.m_nCause, code, base.m_nFireZone));
}

// Draws or repeats one ignition, adds its conditions and grows it. Returns -7 when no ignition
// point is found, -6 or -2 from DrawFireConditions, otherwise what GrowFire returns.
int CDataCollector::SimulateFire(const CSimulationInputs& in, int iteration, UnitStreams& streams, IterationMask* mask,
                                 FireOutputs& fire, std::vector<CRealPoint>& replay, const FireOutputs* pairWith,
                                 bool* repeated) {
    FireRecord& record = fire.record;
    FireDraw draw;
    // Seeds are drawn even if the fire turns out to repeat the base's, so the streams advance
    // equally and the following fires keep their seeds.
    DrawFireSeeds(streams, draw);
    // The alternative of a paired run repeats the base's fire where its landscape lets it start there:
    // the same point in the cell, season, cause, zones, and the same weather and spread draws.
    const bool repeat = pairWith && CanRepeatIgnition(in, pairWith->record);
    if (repeated) *repeated = repeat;
    if (repeat) {
        draw.weatherSeed = pairWith->weatherSeed;
        draw.spreadSeed = pairWith->spreadSeed;
    }
    draw.weather.Seed(draw.weatherSeed);
    draw.spread.Seed(draw.spreadSeed);
    // The seeds are kept with the outputs so that the alternative of a paired run can take them
    // over.
    fire.weatherSeed = draw.weatherSeed;
    fire.spreadSeed = draw.spreadSeed;

    if (repeat) {
        const FireRecord& base = pairWith->record;
        record.m_dGridX = base.m_dGridX;
        record.m_dGridY = base.m_dGridY;
        record.m_nWeatherZone = base.m_nWeatherZone;
        record.m_nFireZone = base.m_nFireZone;
        record.m_nCause = base.m_nCause;
        record.m_nSeason = base.m_nSeason;
        // The fuel is read from this run's grid instead of being copied, since the alternative's
        // landscape may hold another fuel at the same cell.
        record.m_nIgnitionFuel = FuelAt(*in.fuelGrid, static_cast<int>(base.m_dGridX), static_cast<int>(base.m_dGridY));
    } else {
        // Ignition point, drawn again while it falls on non-fuel or water.
        int redraws = 0;
        do {
            m_trace.Write("C");
            // CollectIgnitionPoint refuses NoData and restricted cells but accepts non-fuel and
            // water, which this loop rejects. The redraw limit ends the loop on a landscape that
            // keeps offering those.
            if (!CollectIgnitionPoint(in, draw.location, record) || ++redraws > kMaxIgnitionDraws) {
                m_errorLog.Write("CollectIgnitionPoint", "returned false");
                return -7;
            }
        } while (record.m_nIgnitionFuel == in.nonFuelCode || record.m_nIgnitionFuel == in.waterCode);
    }
    draw.column = static_cast<int>(record.m_dGridX);
    draw.row = static_cast<int>(record.m_dGridY);

    const int conditions = DrawFireConditions(in, draw, record);
    if (conditions != 0) return conditions;

    // Position inside the ignition cell.
    if (!repeat) {
        // The offset is a whole number of cell-size units divided by the cell size: with size 100
        // and a remainder of 37, column 12 becomes 12.37. It stays below 1, so the point cannot
        // leave its cell. A size below 1 truncates to 0 and is raised to 1, which puts the point
        // at the cell's corner.
        uint32_t cs = static_cast<uint32_t>(in.fuelGrid->m_cellsize);
        if (cs == 0) cs = 1;
        const uint32_t a = draw.location.Next();
        const uint32_t b = draw.location.Next();
        record.m_dGridX = draw.column + static_cast<double>(a % cs) / cs;
        record.m_dGridY = draw.row + static_cast<double>(b % cs) / cs;
    }
    draw.startDate = in.medianDate ? in.medianDate(record.m_nSeason) : std::string();

    double x = record.m_dGridX, y = record.m_dGridY;
    try {
        // A failed conversion does not end the fire; it is reported, unless the run is quiet, and
        // the fire goes on.
        in.engine->Grid_ConvertUnits(6, x, y);
    } catch (const caldrix::Error&) {
        if (!m_bQuiet && in.reporter) in.reporter->MessageBox("Grid_ConvertUnits error", IReporter::Kind::Error);
    }
    record.m_dMapX = x;
    record.m_dMapY = y;
    record.m_nIteration = iteration + 1;
    record.m_aAreaByFuel.assign(in.fuelCodes.size(), 0.0);
    // Added before the fire grows, so a fire later found too small is listed too, while one that
    // failed in its draws is not. The seeds and season let SimulateListedFire draw the same
    // conditions again.
    replay.push_back({x, y, draw.weatherSeed, draw.spreadSeed, record.m_nSeason});
    if (m_trace.IsOn()) {
        // The lock protects the traced-fire counter, which the workers share.
        std::lock_guard lock(m_statusLock);
        m_trace.Printf("\nx %f y %f date %s spreadday %d hour %d count %d season %d zone %d\n", record.m_dGridX,
                       record.m_dGridY, draw.startDate.c_str(), record.m_nSpreadDays, -1, ++m_nTracedFires,
                       record.m_nSeason, record.m_nWeatherZone);
    }
    return GrowFire(in, draw, mask, fire);
}

// Grows a fire at a listed position rather than a drawn one. Zones are looked up in the grids, the
// cause is -1 and the iteration 0, and no mask is passed, so each listed fire counts all its
// burned cells.
int CDataCollector::SimulateListedFire(const CSimulationInputs& in, int position, FireOutputs& fire) {
    FireRecord& record = fire.record;
    FireDraw draw;
    if (in.sharedStreamOrder) {
        UnitStreams shared;
        // With own set to false, DrawFireSeeds ignores this object's streams and draws from the
        // run's shared ones under the lock.
        shared.own = false;
        DrawFireSeeds(shared, draw);
    } else {
        // A listed fire's seeds come from the run's stored seeds and its position in the list only,
        // like an iteration's streams (SeedUnitStreams).
        const uint64_t unit = static_cast<uint64_t>(position);
        draw.location.Seed(UnitStreamSeed(m_rngLocation.StoredSeed(), 1, unit));
        draw.weatherSeed = UnitStreamSeed(m_rngWeather.StoredSeed(), 2, unit);
        draw.spreadSeed = UnitStreamSeed(m_rngSpreadDays.StoredSeed(), 3, unit);
    }
    const CAsciiGrid& fuel = *in.fuelGrid;
    const ListedPoint& listed = m_aListedPoints[static_cast<size_t>(position)];
    // The list position has no replay record behind it. In shared order its seeds have been drawn
    // by now, so skipping it does not shift the seeds of later fires.
    if (listed.record < 0) return -99;
    const CRealPoint& point = m_aReplay[static_cast<size_t>(listed.record)];
    const double x = listed.x, y = listed.y;
    // A stored seed of 0 means none was recorded, and the seed derived above stays in use.
    if (point.m_nWeatherSeed != 0) draw.weatherSeed = point.m_nWeatherSeed;
    if (point.m_nSpreadSeed != 0) draw.spreadSeed = point.m_nSpreadSeed;
    draw.weather.Seed(draw.weatherSeed);
    draw.spread.Seed(draw.spreadSeed);

    draw.column = static_cast<int>(x);
    draw.row = static_cast<int>(y);
    record.m_dGridX = x;
    record.m_dGridY = y;
    record.m_dMapX = point.m_dX;
    record.m_dMapY = point.m_dY;
    record.m_nIgnitionFuel = FuelAt(fuel, draw.column, draw.row);
    record.m_nFireZone = ZoneAt(in.fireZoneGrid, in.hasFireZones, draw.column, draw.row);
    record.m_nWeatherZone = ZoneAt(in.weatherZoneGrid, in.hasWeatherZones, draw.column, draw.row);
    record.m_nCause = -1;
    // A season of -1 in the replay point means it has none, and the run's first season is used.
    record.m_nSeason = point.m_nSeason != -1 ? point.m_nSeason : in.firstSeason;
    record.m_nIteration = 0;
    record.m_aAreaByFuel.assign(in.fuelCodes.size(), 0.0);

    const int conditions = DrawFireConditions(in, draw, record);
    if (conditions != 0) return conditions;
    draw.startDate = in.medianDate ? in.medianDate(record.m_nSeason) : std::string();
    return GrowFire(in, draw, nullptr, fire);
}

// Gathers the run's inputs into a scenario context, runs the engine and has CollectFireResults
// read the results by scenario name in the callback.
int CDataCollector::GrowFire(const CSimulationInputs& in, FireDraw& draw, IterationMask* mask, FireOutputs& out) {
    FireRecord& record = out.record;
    // The atomic counter gives each fire of this collector its own scenario name, whichever worker
    // grows it. Relaxed order is enough, as only the uniqueness of the number matters.
    const std::string name = "SC" + std::to_string(m_nScenarioCounter.fetch_add(1, std::memory_order_relaxed));
    FireScenarioContext context;
    context.engine = in.engine;
    context.selections = in.selections;
    context.fireGrowth = in.fireGrowth;
    context.o1aVariants = in.o1aVariants;
    context.o1bVariants = in.o1bVariants;
    context.windDirectionGrids = in.windDirectionGrids;
    context.windSpeedGrids = in.windSpeedGrids;
    context.latitude = in.latitude;
    context.longitude = in.longitude;
    context.defaultElevation = in.defaultElevation;
    context.engineThreads = in.engineThreads;
    context.year = CurrentYear();
    context.errorLog = &m_errorLog;
    context.trace = m_trace.IsOn() ? &m_trace : nullptr;
    const CAsciiGrid& fuel = *in.fuelGrid;
    // The lookup answers 0 outside the grid, so it can be asked about a cell past the edge. It
    // holds a reference to the fuel grid, which must outlive the context.
    context.fuelAt = [&fuel](int column, int row) { return Inside(fuel, column, row) ? FuelAt(fuel, column, row) : 0; };

    FireIgnition fire{record.m_dGridX, record.m_dGridY, record.m_nSeason, record.m_nFireZone, record.m_aHours};
    int ignitionFuel = record.m_nIgnitionFuel;
    const int outcome = RunCaldrixCom(context, name, fire, ignitionFuel, draw.startDate, draw.days,
                                      [&](const std::string& scenario) {
                                          return CollectFireResults(in, mask, out, scenario);
                                      });
    // The record keeps the value the local holds after the run, not necessarily the fuel read at
    // the ignition point.
    record.m_nIgnitionFuel = ignitionFuel;
    if (outcome == -1) m_trace.Write("\nUnsuccessful RunCaldrixCOM attempt *** Caldrix error ***");
    return outcome;
}

// Returns -1 for a fire below the minimum size, whose cells are not collected, and 1 for a fire
// that counts. Listed fires are exempt from the minimum.
int CDataCollector::CollectFireResults(const CSimulationInputs& in, IterationMask* mask, FireOutputs& out,
                                       const std::string& scenario) {
    FireRecord& record = out.record;
    caldrix::IEngine& engine = *in.engine;
    IReporter* reporter = m_bQuiet ? nullptr : in.reporter;
    const bool listMode = in.settings->m_nRunMode == 2;

    // If GetArea throws, the area stays 0: a listed fire then ends as one without area, and
    // another fire is dropped whenever the minimum size is above 0.
    double area = 0.0;
    try {
        area = engine.GetArea(scenario) / 10000.0;
    } catch (const caldrix::Error& e) {
        if (reporter) reporter->MessageBox("GetArea " + EngineErrorText(e), IReporter::Kind::Error);
    }
    if (!listMode && area < m_dMinFireSize) {
        record.m_dArea = area;
        return -1;
    }
    if (listMode && area == 0.0) {
        record.m_dArea = 0.0;  // numbered when committed, without a perimeter
        return 1;
    }

    const CAsciiGrid& fuel = *in.fuelGrid;
    // The starting box is empty because its last column and row lie before the first, so the loops
    // below visit nothing.
    int firstColumn = 0, firstRow = 0, lastColumn = -1, lastRow = -1;
    try {
        engine.GetBurnedBox(scenario, firstColumn, firstRow, lastColumn, lastRow);
    } catch (const caldrix::Error& e) {
        // The box is unknown: visit no cell.
        firstColumn = firstRow = 0;
        lastColumn = lastRow = -1;
        if (reporter) reporter->MessageBox("GetBurnedBox " + EngineErrorText(e), IReporter::Kind::Error);
    }
    // The box is clipped to the fuel grid because take indexes the burnable mask and the cells
    // without a range check.
    firstColumn = std::max(firstColumn, 0);
    firstRow = std::max(firstRow, 0);
    lastColumn = std::min(lastColumn, fuel.m_ncols - 1);
    lastRow = std::min(lastRow, fuel.m_nrows - 1);

    // Burned burnable cells of the box, tallied by fuel: all at once when the engine gives them so
    // (with their fire behaviour), else cell by cell. The lists are the worker's own, kept from fire to
    // fire: made anew, each fire's took a dozen allocations as they grew, from the arena every worker's
    // fires share with the engine.
    FireScratch& scratch = TheFireScratch();
    scratch.Clear();
    // A fire burns a few fuels: their counts in a short list, the last one found tried first.
    std::vector<std::pair<int32_t, int>>& tally = scratch.tally;
    size_t lastFuel = 0;
    // For the codes 2, 2, 5, 2 the first appends an entry, the second hits it directly, 5 appends
    // another and the last 2 is found by the search, leaving 2 counted three times and 5 once.
    auto count = [&tally, &lastFuel](int32_t code) {
        if (lastFuel < tally.size() && tally[lastFuel].first == code) {
            ++tally[lastFuel].second;
            return;
        }
        for (lastFuel = 0; lastFuel < tally.size() && tally[lastFuel].first != code; ++lastFuel) {}
        if (lastFuel == tally.size()) tally.emplace_back(code, 0);
        ++tally[lastFuel].second;
    };
    std::vector<uint32_t>& burned = scratch.burned;
    std::vector<std::pair<int32_t, int32_t>>& burnedCells = scratch.burnedCells;
    std::vector<caldrix::IEngine::BurnedCellValues>& bulk = scratch.bulk;
    std::vector<size_t>& bulkOf = scratch.bulkOf;  // the bulk entry of each burned cell
    // Adds one cell to the tally and to both lists, so burned[k] and burnedCells[k] describe the
    // same cell. A cell that is not burnable is left out of all three.
    auto take = [&](int i, int j) {
        const size_t index = static_cast<size_t>(fuel.m_nrows - 1 - j) * fuel.m_ncols + i;
        if (!m_burnable[index]) return false;
        count(static_cast<int32_t>(fuel.m_cells[index]));
        burned.push_back(static_cast<uint32_t>(index));
        burnedCells.emplace_back(i, j);
        return true;
    };
    const bool inBulk = engine.GetBurnedCells(scenario, bulk);
    if (inBulk) {
        burned.reserve(bulk.size());
        burnedCells.reserve(bulk.size());
        bulkOf.reserve(bulk.size());
        for (size_t k = 0; k < bulk.size(); ++k) {
            const int i = bulk[k].column, j = bulk[k].row;
            // take comes last so that it sees only cells within the clipped box, and bulkOf grows
            // only when it accepts one; this keeps bulkOf[k] in step with burned[k].
            if (i >= firstColumn && i <= lastColumn && j >= firstRow && j <= lastRow && take(i, j)) bulkOf.push_back(k);
        }
    } else {
        for (int j = firstRow; j <= lastRow; ++j)
            for (int i = firstColumn; i <= lastColumn; ++i)
                if (engine.IsCellBurned(scenario, i + 0.5, j + 0.5)) take(i, j);
    }

    if (m_pOutputs && m_pOutputs->FireBehaviourTableOn()) {
        // the per-fire summary is over every cell the fire burned, counted before in its iteration or not
        std::vector<CellBehaviour> all(burnedCells.size());
        std::vector<double> reply;
        for (size_t k = 0; k < burnedCells.size(); ++k) {
            if (inBulk) {
                for (size_t v = 0; v < 7; ++v) all[k].values[v] = bulk[bulkOf[k]].values[v];
                continue;
            }
            // Resetting the reply for each cell keeps one cell's values from carrying over to the
            // next if the engine leaves some unset.
            reply.assign(7, 0.0);
            engine.GetXYParameters(scenario, burnedCells[k].first + 0.5, burnedCells[k].second + 0.5, 21234, reply);
            for (size_t v = 0; v < 7 && v < reply.size(); ++v) all[k].values[v] = reply[v];
        }
        out.summary = SummariseFire(all);
    }
    // The cells not yet counted in this iteration (its fires run one after the other on this worker,
    // so the mask needs no lock). They go to the maps and outputs when the fire is committed.
    // (The fire's own lists go with its unit to the commit: sized to what they hold.)
    std::vector<size_t>& markedOf = scratch.markedOf;  // the burned cell of each marked one
    const bool perCell = !m_pOutputs || m_pOutputs->CollectsPerCell();
    if (!listMode && mask) {
        for (size_t k = 0; k < burned.size(); ++k) {
            // Insert refuses a cell that an earlier fire of the iteration already marked, so
            // overlapping fires count it once: if 10 cells burn and 4 are in the mask, 6 are
            // marked.
            if (!mask->cells.Insert(burned[k])) continue;
            markedOf.push_back(k);
        }
    } else {
        markedOf.resize(burned.size());
        for (size_t k = 0; k < markedOf.size(); ++k) markedOf[k] = k;
    }
    out.bpCells.reserve(markedOf.size());
    for (const size_t k : markedOf) out.bpCells.push_back(burned[k]);
    // the per-cell outputs' cells, also while the behaviours below are read for them
    const bool behaviours = !markedOf.empty() && m_pOutputs && m_pOutputs->CollectsBehaviours();
    // The behaviour loop needs the cell positions even when the outputs do not collect per cell;
    // in that case the list is dropped again afterwards.
    if (perCell || behaviours) {
        out.marked.reserve(markedOf.size());
        for (const size_t k : markedOf) out.marked.push_back(burnedCells[k]);
    }

    if (behaviours) {
        out.behaviours.resize(out.marked.size());
        std::vector<double> reply;
        for (size_t k = 0; k < out.marked.size(); ++k) {
            if (inBulk) {
                const double* values = bulk[bulkOf[markedOf[k]]].values;
                for (size_t v = 0; v < 7; ++v) out.behaviours[k].values[v] = values[v];
                continue;
            }
            reply.assign(7, 0.0);
            // An error is reported but the cell keeps its entry, filled from the reply as it
            // stands, so behaviours stays aligned with marked.
            if (engine.GetXYParameters(scenario, out.marked[k].first + 0.5, out.marked[k].second + 0.5, 21234, reply) != 0) {
                if (reporter) reporter->MessageBox("GetXYParameters Error", IReporter::Kind::Error);
            }
            for (size_t v = 0; v < 7 && v < reply.size(); ++v) out.behaviours[k].values[v] = reply[v];
        }
    }
    // Swapping with an empty list gives the memory back, which matters because the outputs outlive
    // this call.
    if (!perCell) std::vector<std::pair<int32_t, int32_t>>().swap(out.marked);

    // If the cell size cannot be read it stays 0, and the areas computed from it are 0 too.
    double cellSize = 0.0;
    try {
        cellSize = engine.Grid_GetAttribute(10005);
    } catch (const caldrix::Error& e) {
        if (reporter) reporter->MessageBox("GetResolution " + EngineErrorText(e), IReporter::Kind::Error);
    }
    // The recorded area comes from the burnable cells, not from the engine's figure used for the
    // size test: 25 cells of size 100 give 100 * 25 * 100 / 10000 = 25. It includes cells that
    // earlier fires of the iteration had already marked.
    record.m_dArea = cellSize * static_cast<double>(burned.size()) * cellSize / 10000.0;
    for (const auto& [code, count] : tally) {
        // A burned fuel that is absent from the run's fuel codes adds to the total area but to no
        // per-fuel entry, so the entries can sum to less than the total.
        for (size_t k = 0; k < in.fuelCodes.size(); ++k)
            if (in.fuelCodes[k] == code && k < record.m_aAreaByFuel.size())
                record.m_aAreaByFuel[k] = cellSize * count * cellSize / 10000.0;
    }
    if (m_bCollectPerimeters) {
        out.rings = CRunOutputs::ReadPerimeter(engine, scenario);
        // Without outputs the rings are still kept and only the prepared shape is left empty.
        out.shape = m_pOutputs ? m_pOutputs->PreparePerimeter(out.rings) : std::string();
        out.perimeter = true;
    }
    return 1;
}

}  // namespace ashvale
