// Ashvale - caldrix fire-growth engine
#include "scenario/Scenario.h"

#include <cmath>

#include "caldrix/Fbp.h"
#include "caldrix/IEngine.h"

namespace caldrix::scenario {
namespace {

// Turns a scenario's settings and a snapshot of engine inputs into a fuel and weather model plus a
// timeline of burning hours, then grows the fire from them. Prepare has to succeed before Grow or
// IgnitionRates, which otherwise throw. Every time here is counted from midnight of the start
// date, so hour 0 and day 0 mean the same in the model, the timeline and the burn conditions.
// Settings that cannot be used end in a thrown Error carrying the reason.
[[noreturn]] void Fail(int32_t code, const std::string& text) {
    throw Error(code, text);
}

}  // namespace

// The old model goes first and the new one is stored last, so a Prepare that throws leaves
// Prepared() false rather than keeping a model of earlier settings.
void Scenario::Prepare(PrepareInputs in) {
    m_model.reset();
    m_timeline.reset();
    Reset();
    if (!in.landscape || in.landscape->CellCount() == 0) {
        Fail(E_FAIL_CODE, "No fuel grid has been imported");
    }
    const landscape::Landscape& land = *in.landscape;
    if (!start || !end) {
        Fail(E_FAIL_CODE, "The scenario has no time span (Scenario_SetTime)");
    }
    // Midnight of the start date is the zero of all minutes below: a start at 13:30 gives
    // startMinute 810, and an end at 02:00 the next day gives endMinute 1560.
    const CivilTime day0{start->year, start->month, start->day, 0, 0, 0};
    const std::int64_t day0Seconds = SecondsSinceEpoch(day0);
    const double startMinute = (SecondsSinceEpoch(*start) - day0Seconds) / 60.0;
    const double endMinute = (SecondsSinceEpoch(*end) - day0Seconds) / 60.0;
    if (endMinute <= startMinute) {
        Fail(E_INVALIDARG_CODE, "The scenario ends (" + FormatIsoTime(*end) + ") before it starts (" +
                                    FormatIsoTime(*start) + ")");
    }
    if (in.ignitionPoints.size() < 2) {
        Fail(E_FAIL_CODE, "The scenario has no ignition point");
    }
    const double ix = in.ignitionPoints[0], iy = in.ignitionPoints[1];
    // Written as a negated conjunction so that a NaN coordinate is rejected too. The upper bounds
    // are exclusive: with 100 columns, x = 99.9 passes and x = 100 fails.
    if (!(ix >= 0.0 && iy >= 0.0 && ix < land.columns && iy < land.rows)) {
        Fail(E_INVALIDARG_CODE, "The ignition point (" + std::to_string(ix) + ", " + std::to_string(iy) +
                                    ") lies outside the grid");
    }
    if (!in.stream) {
        Fail(E_FAIL_CODE, "The scenario has no weather stream");
    }
    const double ignitionMinute =
        in.ignitionTime ? (SecondsSinceEpoch(*in.ignitionTime) - day0Seconds) / 60.0 : startMinute;

    auto model = std::make_unique<ScenarioModel>();
    model->landscape = in.landscape;
    // Fuels: each type through the scenario's replace filters in order, then green-up.
    const bool green = Option(4, 1) != 0;
    static const std::vector<landscape::FuelTypeEntry> kNoTypes;
    const std::vector<landscape::FuelTypeEntry>& types = in.fuelTypes ? *in.fuelTypes : kNoTypes;
    const std::size_t typeCount = types.size();
    // Key -1 marks a type without fuel, and types skipped in the loop below keep it.
    model->keyOfType.assign(typeCount, -1);
    std::map<int, int> keyOfFinal;
    for (std::size_t type = 0; type < typeCount; ++type) {
        int current = static_cast<int>(type);
        for (const auto& filter : in.replacements) {
            for (const auto& [from, to] : filter) {
                if (from == current) {
                    current = to;
                    // Only the first matching pair of a filter applies, but the next filter sees
                    // its result. With filters {2 to 3, 3 to 5} and then {3 to 7}, type 2 becomes
                    // 3 and then 7, never 5.
                    break;
                }
            }
        }
        if (current < 0 || current >= static_cast<int>(typeCount)) continue;
        const FuelType fuel = ResolveGreenUp(types[current].fuel, green);
        if (fuel.code == FuelCode::NonFuel) continue;
        // Types that end as the same final type share one key, so the model holds each resulting
        // fuel once and its per-fuel tables stay small.
        auto found = keyOfFinal.find(current);
        if (found == keyOfFinal.end()) {
            found = keyOfFinal.emplace(current, static_cast<int>(model->fuels.size())).first;
            model->fuels.push_back({fuel, true});
        }
        model->keyOfType[type] = found->second;
    }
    model->firebreaks = in.firebreaks;
    model->windDirections = in.windDirections;
    model->windSpeeds = in.windSpeeds;
    model->slopeEffect = Option(3, 1) != 0;
    model->buiEffect = Option(6, 1) != 0;
    model->firstHourSeconds = day0Seconds;

    // Weather on the timeline.
    WeatherStream& stream = *in.stream;
    // The stream's day zero must be set before it is prepared; FirstHour and Hours are read only
    // afterwards.
    in.streamContext.startDate = day0;
    stream.Prepare(in.streamContext);
    // The hour containing the end is counted: endMinute 1560 gives 27 hours, 0 to 26. Hour 26
    // starts exactly at the end, so the `live` test below still leaves it unburnt.
    const int hourCount = static_cast<int>(std::floor(endMinute / 60.0)) + 1;
    const std::int64_t streamOffset = (SecondsSinceEpoch(stream.FirstHour()) - day0Seconds) / 3600;
    const std::vector<HourlyWeather>& series = stream.Hours();
    model->hours.assign(static_cast<std::size_t>(hourCount), HourlyWeather{});
    std::vector<unsigned char> burning(static_cast<std::size_t>(hourCount), 0);
    for (int h = 0; h < hourCount; ++h) {
        const int day = h / 24, hourOfDay = h % 24;
        bool window = true;
        const BurnCondition* condition = nullptr;
        if (!conditions.empty()) {
            const auto found = conditions.find(day);
            // Once there are conditions, a day without an entry has no burning hours. The end hour
            // is exclusive: 10 to 20 allows hours 10 to 19.
            window = found != conditions.end() && hourOfDay >= found->second.startHour &&
                     hourOfDay < found->second.endHour;
            if (found != conditions.end()) condition = &found->second;
        }
        // An hour counts when part of it lies after both start and ignition and before the end.
        // With both at minute 810, hour 12 (ending at 780) is out and hour 13 (ending at 840) is
        // in.
        const bool live = 60.0 * (h + 1) > std::max(startMinute, ignitionMinute) && 60.0 * h < endMinute;
        // A stream that begins 24 hours before day zero has offset -24, so hour 0 reads its entry
        // 24.
        const std::int64_t index = h - streamOffset;
        const bool covered = index >= 0 && index < static_cast<std::int64_t>(series.size());
        if (covered) model->hours[static_cast<std::size_t>(h)] = series[static_cast<std::size_t>(index)];
        // This comes before the coverage check, so a gap in the weather is an error only for an
        // hour in which the fire could burn.
        if (!window || !live) continue;
        if (!covered) {
            CivilTime when = CivilFromSeconds(day0Seconds + static_cast<std::int64_t>(h) * 3600);
            Fail(E_FAIL_CODE, "The weather stream (" + stream.StartTime() + " to " + stream.EndTime() +
                                  ") does not cover the burning hour " + FormatIsoTime(when));
        }
        const HourlyWeather& weather = model->hours[static_cast<std::size_t>(h)];
        if (condition && (weather.fwi < condition->minFwi || weather.relativeHumidity > condition->maxRh ||
                          weather.windSpeed < condition->minWindSpeed)) {
            continue;
        }
        burning[static_cast<std::size_t>(h)] = 1;
    }
    // One foliar moisture value per day, looked up by hour / 24. 27 hours give two days; 24 hours
    // also give two, the last one spare.
    const int dayCount = hourCount / 24 + 1;
    for (int d = 0; d < dayCount; ++d) {
        const CivilTime date = CivilFromDays(DaysFromCivil(day0.year, day0.month, day0.day) + d);
        model->fmcOfDay.push_back(ComputeFoliarMoisture(in.stationLatitude, in.stationLongitude, in.stationElevation,
                                                        DayOfYear(date.year, date.month, date.day))
                                      .fmc);
    }
    // Finish sizes its tables from the hours, fuels, wind grids and firebreaks, so all of them
    // must be in place by now.
    model->Finish();

    m_settings = growth::GrowthSettings{};
    m_settings.columns = land.columns;
    m_settings.rows = land.rows;
    m_settings.cellSize = land.cellSize;
    m_settings.ignitionX = ix;
    m_settings.ignitionY = iy;
    m_settings.acceleration = Option(28, 0) != 0;
    m_settings.stopAtEdge = Option(14, 0) != 0;
    m_settings.breaching = Option(9, 0) != 0;
    m_cellSize = land.cellSize;
    m_columns = land.columns;
    // Growth begins at the later of ignition and scenario start, so an ignition time before the
    // start is moved up to it.
    m_timeline = std::make_unique<growth::BurnTimeline>(std::move(burning), std::max(ignitionMinute, startMinute),
                                                        endMinute);
    m_model = std::move(model);
}

void Scenario::Grow() {
    if (!Prepared()) {
        Fail(E_FAIL_CODE, "The scenario has not been prepared");
    }
    // Dropping the outline and its flag makes the next Perimeter() call trace the new fire instead
    // of returning the old outline.
    m_perimeter.clear();
    m_traced = false;
    growth::GrowFire(m_settings, *m_timeline, *m_model, m_fire);
    m_grown = true;
}

growth::CellRates Scenario::IgnitionRates() const {
    growth::CellRates rates;
    if (!Prepared()) {
        Fail(E_FAIL_CODE, "The scenario has not been prepared");
    }
    // Truncation gives the cell holding the point: x 12.7 and y 3.2 in a grid of 100 columns are
    // column 12, row 3, cell 312.
    const int column = static_cast<int>(m_settings.ignitionX), row = static_cast<int>(m_settings.ignitionY);
    const auto cell = static_cast<std::uint32_t>(row * m_settings.columns + column);
    // The timeline takes an hour index but answers in minutes, hence the division by 60 on the way
    // in and again for Rates. With no burning hour left, or no fuel in the cell, the default rates
    // are returned.
    const double first = m_timeline->NextBurningStart(static_cast<int>(m_timeline->IgnitionMinute() / 60.0));
    if (first != growth::BurnTimeline::kNever && m_model->FuelKey(cell) >= 0) {
        m_model->Rates(cell, static_cast<int>(first / 60.0), rates);
    }
    return rates;
}

// Discards only the grown fire and its outline. The model and timeline stay, so Grow can run again
// without another Prepare.
void Scenario::Reset() {
    m_fire.Clear();
    m_perimeter.clear();
    m_perimeter.shrink_to_fit();
    m_traced = false;
    m_grown = false;
}

}  // namespace caldrix::scenario
