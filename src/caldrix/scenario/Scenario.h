// Ashvale - caldrix fire-growth engine
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "caldrix/CivilTime.h"
#include "caldrix/WeatherStream.h"
#include "growth/BurnTimeline.h"
#include "growth/Fire.h"
#include "growth/Grower.h"
#include "growth/PerimeterTracer.h"
#include "landscape/FuelTable.h"
#include "scenario/ScenarioModel.h"

namespace caldrix::scenario {

/// The hours of one day in which a fire may spread, and the weather it needs to.
struct BurnCondition {
    int startHour = 0;     ///< first hour, local standard time
    int endHour = 24;      ///< hour after the last one
    double minFwi = 0.0;
    double maxRh = 100.0;
    double minWindSpeed = 0.0;
};

/// What Scenario::Prepare takes from the engine: snapshots, so that the scenario holds no engine
/// lock while it grows.
struct PrepareInputs {
    std::shared_ptr<const landscape::Landscape> landscape;
    std::shared_ptr<const std::vector<landscape::FuelTypeEntry>> fuelTypes;  ///< the engine's fuel types (index = type index); none: no table
    std::vector<std::vector<std::pair<int, int>>> replacements;  ///< per inserted replace filter, in order
    std::vector<std::shared_ptr<const landscape::FirebreakRaster>> firebreaks;
    std::shared_ptr<const landscape::WindGridFilter> windDirections, windSpeeds;
    std::optional<WeatherStream> stream;   ///< a copy of the scenario's stream, not yet prepared
    StreamContext streamContext;           ///< station and start date
    double stationLatitude = 55.0, stationLongitude = -120.0, stationElevation = 0.0;
    std::optional<CivilTime> ignitionTime;
    std::vector<double> ignitionPoints;    ///< grid x, y
};

/// One scenario: its settings as the program sends them, its prepared model and its grown fire.
/// The engine serialises the calls on one scenario with `mutex`.
class Scenario {
public:
    std::mutex mutex;
    /// Set when the scenario is taken out of the engine: a thread's cached lookup of its name is then stale.
    std::atomic<bool> removed{false};

    std::optional<CivilTime> start, end;
    std::map<int, BurnCondition> conditions;  ///< by day, 0 = the start date
    std::map<int, int> options;
    double ignitionSize = 0.0;                ///< attribute 43, m
    std::vector<std::string> vectors;
    std::string ignition;
    std::string station, stream;
    std::vector<std::string> filters;         ///< in the order they apply

    int Option(int id, int fallback) const {
        const auto found = options.find(id);
        return found == options.end() ? fallback : found->second;
    }

    /// Checks the settings and builds the model and timeline of the fire (Error E_INVALIDARG or
    /// E_FAIL with the reason).
    void Prepare(PrepareInputs inputs);
    bool Prepared() const { return m_model != nullptr; }
    /// Grows the fire (prepared first).
    void Grow();
    /// Behaviour of the ignition cell in the first burning hour (a prepared scenario; zero rates
    /// when it never burns).
    growth::CellRates IgnitionRates() const;
    void Reset();

    bool Grown() const { return m_grown; }
    const growth::Fire& Fire() const { return m_fire; }
    /// The traced outline of the grown fire (traced on first use).
    const std::vector<growth::PerimeterVertex>& Perimeter() const {
        if (m_grown && !m_traced) {
            m_perimeter = growth::TracePerimeter(m_fire, m_columns);
            m_traced = true;
        }
        return m_perimeter;
    }
    double CellArea() const { return m_cellSize * m_cellSize; }
    int Columns() const { return m_columns; }

private:
    std::unique_ptr<ScenarioModel> m_model;
    std::unique_ptr<growth::BurnTimeline> m_timeline;
    growth::GrowthSettings m_settings;
    growth::Fire m_fire;
    mutable std::vector<growth::PerimeterVertex> m_perimeter;
    mutable bool m_traced = false;
    bool m_grown = false;
    double m_cellSize = 0.0;
    int m_columns = 0;
};

}  // namespace caldrix::scenario
