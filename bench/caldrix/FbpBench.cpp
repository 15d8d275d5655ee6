// Ashvale - caldrix benchmarks: FBP head-fire evaluations per second, as the grower calls them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "caldrix/Fbp.h"
#include "caldrix/FuelCode.h"

namespace {

using caldrix::FuelCode;

/// A fixed spread of weather and terrain (set up outside the timed loop).
std::vector<caldrix::SpreadConditions> Conditions(bool slope) {
    std::vector<caldrix::SpreadConditions> all;
    // The length is a power of two because the timed loops wrap their index with & 1023; another
    // length needs another mask there.
    for (int i = 0; i < 1024; ++i) {
        caldrix::SpreadConditions c;
        // The divisors 17, 23, 31, 13 and 7 share no factor, so the fields do not repeat in step.
        // Entry 100 gets ffmc 95, bui 70, wind 11.9 from 100, slope 54, aspect 260 and fmc 97.
        c.ffmc = 80.0 + (i % 17);
        c.bui = 30.0 + (i % 23) * 5.0;
        c.windSpeed = (i % 31) * 1.7;
        c.windDirection = (i * 37) % 360;
        // Without slope only this field changes, so a flat and a sloped run see the same weather.
        c.slope = slope ? (i % 13) * 6.0 : 0.0;
        c.aspect = (i * 53) % 360;
        c.fmc = 95.0 + (i % 7);
        all.push_back(c);
    }
    return all;
}

void BM_ComputeSpread(benchmark::State& state) {
    const auto code = static_cast<FuelCode>(state.range(0));
    const bool slope = state.range(1) != 0;
    caldrix::FuelType fuel;
    fuel.code = code;
    fuel.curing = 85.0;
    const auto conditions = Conditions(slope);
    double total = 0.0;
    std::size_t i = 0;
    for (auto _ : state) {
        const caldrix::SpreadBehaviour b = caldrix::ComputeSpread(fuel, conditions[i]);
        // Adding the results up makes each of them used, so the compiler cannot drop the call.
        total += b.ros + b.bros + b.lb;
        benchmark::DoNotOptimize(total);
        i = (i + 1) & 1023;
    }
    // A NaN or an infinity in one result never leaves the sum, so a single test after the loop
    // covers every call without slowing the timed part.
    if (!std::isfinite(total)) throw std::runtime_error("non-finite spread rate");
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(caldrix::FuelCodeName(code)) + (slope ? " slope" : " flat"));
}

void FuelArguments(benchmark::internal::Benchmark* b) {
    // This counts through the codes as integers, so it relies on them running from 0 to S3 without
    // gaps; a code placed after S3 would not be measured.
    for (int code = 0; code <= static_cast<int>(FuelCode::S3); ++code) {
        for (int slope : {0, 1}) b->Args({code, slope});
    }
}

BENCHMARK(BM_ComputeSpread)->Apply(FuelArguments);

/// The mix of a landscape: every fuel type in turn, with slope.
void BM_ComputeSpreadAllFuels(benchmark::State& state) {
    const bool slope = state.range(0) != 0;
    std::vector<caldrix::FuelType> fuels;
    for (int code = 0; code <= static_cast<int>(FuelCode::S3); ++code) {
        caldrix::FuelType fuel;
        fuel.code = static_cast<FuelCode>(code);
        fuels.push_back(fuel);
    }
    const auto conditions = Conditions(slope);
    double total = 0.0;
    std::size_t i = 0;
    for (auto _ : state) {
        // The index runs on freely and each list wraps it by its own length, so a fuel meets
        // different weather on later rounds unless the two lengths divide evenly.
        const caldrix::SpreadBehaviour b = caldrix::ComputeSpread(fuels[i % fuels.size()], conditions[i & 1023]);
        total += b.ros;
        benchmark::DoNotOptimize(total);
        ++i;
    }
    if (!std::isfinite(total)) throw std::runtime_error("non-finite spread rate");
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(slope ? "all fuels, slope" : "all fuels, flat");
}

BENCHMARK(BM_ComputeSpreadAllFuels)->Arg(0)->Arg(1);

}  // namespace
