// Ashvale - caldrix tests: physical behaviour of the FBP System evaluation and the fuel names.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "caldrix/Calculators.h"
#include "caldrix/Fbp.h"
#include "caldrix/FuelCode.h"

namespace {

using caldrix::FuelCode;
using caldrix::FuelType;
using caldrix::SpreadConditions;

const std::vector<FuelCode> kBurnable{FuelCode::C1, FuelCode::C2, FuelCode::C3, FuelCode::C4, FuelCode::C5,
                                      FuelCode::C6, FuelCode::C7, FuelCode::D1, FuelCode::D2, FuelCode::M1,
                                      FuelCode::M2, FuelCode::M3, FuelCode::M4, FuelCode::O1a, FuelCode::O1b,
                                      FuelCode::S1, FuelCode::S2, FuelCode::S3};

FuelType Fuel(FuelCode code) {
    FuelType fuel;
    fuel.code = code;
    fuel.curing = 90;
    return fuel;
}

SpreadConditions Weather(double ffmc, double ws, double slope = 0, double aspect = 0) {
    SpreadConditions c;
    c.ffmc = ffmc;
    c.bui = 100;  // above the D-2 threshold
    c.windSpeed = ws;
    c.windDirection = 270;
    c.slope = slope;
    c.aspect = aspect;
    c.fmc = 100;
    return c;
}

std::string Name(FuelCode code) {
    return std::string(caldrix::FuelCodeName(code));
}

// More wind and drier fine fuel always spread faster; with neither wind nor slope the fire is a
// circle whatever the fuel.
TEST(FbpBehaviour, ros_grows_with_wind_and_ffmc) {
    for (FuelCode code : kBurnable) {
        double previous = 0;
        for (double ws : {0.0, 5.0, 15.0, 30.0, 45.0, 70.0}) {
            const double ros = caldrix::ComputeSpread(Fuel(code), Weather(90, ws)).ros;
            EXPECT_GT(ros, previous) << Name(code) << " ws " << ws;
            previous = ros;
        }
        previous = 0;
        for (double ffmc : {75.0, 82.0, 88.0, 92.0, 96.0}) {
            const double ros = caldrix::ComputeSpread(Fuel(code), Weather(ffmc, 10)).ros;
            EXPECT_GT(ros, previous) << Name(code) << " ffmc " << ffmc;
            previous = ros;
        }
        EXPECT_DOUBLE_EQ(caldrix::ComputeSpread(Fuel(code), Weather(90, 0)).lb, 1.0) << Name(code);
    }
}

// Without wind a fire on a slope heads uphill (opposite the aspect), faster than on the flat and
// faster on steeper ground; it backs downhill slower than it heads uphill.
TEST(FbpBehaviour, upslope_spread_exceeds_downslope) {
    for (FuelCode code : kBurnable) {
        const double flat = caldrix::ComputeSpread(Fuel(code), Weather(90, 0)).ros;
        const auto gentle = caldrix::ComputeSpread(Fuel(code), Weather(90, 0, 15, 90));  // faces east
        const auto steep = caldrix::ComputeSpread(Fuel(code), Weather(90, 0, 45, 90));
        EXPECT_NEAR(gentle.raz, 270, 1e-9) << Name(code);
        EXPECT_GT(gentle.ros, flat) << Name(code);
        EXPECT_GT(steep.ros, gentle.ros) << Name(code);
        EXPECT_GT(steep.ros, steep.bros) << Name(code);
        EXPECT_GT(steep.lb, 1.0) << Name(code);
    }
}

// A wind blowing down the slope against an uphill push: the net direction follows the stronger
// one, and a crossing wind turns the head between them.
TEST(FbpBehaviour, wind_and_slope_combine_as_vectors) {
    SpreadConditions c = Weather(90, 20, 30, 0);  // slope faces north: uphill is south
    c.windDirection = 270;                        // from the west: pushes east
    const auto crossing = caldrix::ComputeSpread(Fuel(FuelCode::C2), c);
    EXPECT_GT(crossing.raz, 90);
    EXPECT_LT(crossing.raz, 180);
    const auto windOnly = caldrix::ComputeSpread(Fuel(FuelCode::C2), Weather(90, 20));
    EXPECT_GT(crossing.wsv, windOnly.wsv);
    EXPECT_NEAR(windOnly.raz, 90, 1e-9);
}

// D-2 green aspen does not burn below BUI 80; the seasonal D-1/D-2 is D-2 after green-up only.
TEST(FbpBehaviour, d2_needs_bui_80) {
    SpreadConditions c = Weather(92, 20);
    c.bui = 79.9;
    const auto below = caldrix::ComputeSpread(Fuel(FuelCode::D2), c);
    EXPECT_EQ(below.ros, 0);
    EXPECT_EQ(below.bros, 0);
    EXPECT_EQ(below.hfi, 0);
    EXPECT_EQ(below.sfc, 0);
    c.bui = 80;
    const auto at = caldrix::ComputeSpread(Fuel(FuelCode::D2), c);
    EXPECT_GT(at.ros, 0);
    EXPECT_NEAR(at.ros, 0.2 * caldrix::ComputeSpread(Fuel(FuelCode::D1), c).ros, 1e-12);

    c.bui = 60;
    const FuelType seasonal = *caldrix::ParseFuelType("D-1/D-2");
    EXPECT_EQ(caldrix::ComputeSpread(caldrix::ResolveGreenUp(seasonal, true), c).ros, 0);
    EXPECT_GT(caldrix::ComputeSpread(caldrix::ResolveGreenUp(seasonal, false), c).ros, 0);
}

// Non-fuel never burns: every output zero and fire type "NA", also through the calculator.
TEST(FbpBehaviour, non_fuel_gives_zeros) {
    const auto none = caldrix::ComputeSpread(Fuel(FuelCode::NonFuel), Weather(95, 40, 50, 0));
    EXPECT_EQ(none.ros, 0);
    EXPECT_EQ(none.bros, 0);
    EXPECT_EQ(none.hfi, 0);
    EXPECT_EQ(none.tfc, 0);
    EXPECT_EQ(caldrix::FireTypeCode(none.fireType), "NA");

    std::istringstream in("ID,FUELTYPE,FFMC,WS\nw,Water,95,40\n");
    std::ostringstream out, err;
    ASSERT_EQ(caldrix::RunFbpCalculator(in, out, err), 0) << err.str();
    std::string header, row;
    std::istringstream lines(out.str());
    std::getline(lines, header);
    std::getline(lines, row);
    EXPECT_EQ(row, "w,0,0,0,0,0,0,NA" + [] {
        std::string zeros;
        for (int i = 0; i < 34; ++i) zeros += ",0";
        return zeros;
    }());
}

// The spread rate at an angle uses the true angle from the head: at the head bearing it is the
// head rate, behind it the elliptical back rate, whatever the head direction.
TEST(FbpBehaviour, spread_at_angle_is_geometric) {
    for (double wd : {0.0, 135.0, 250.0}) {
        caldrix::FbpRequest request;
        request.fuel = Fuel(FuelCode::C3);
        request.windSpeed = 25;
        request.windDirection = wd;
        request.theta = std::fmod(wd + 180.0, 360.0);  // downwind = the head direction
        const auto head = caldrix::Predict(request);
        EXPECT_NEAR(head.head.raz, request.theta, 1e-9);
        EXPECT_NEAR(head.tros, head.head.ros, 1e-9 * head.head.ros) << wd;
        request.theta = wd;  // upwind
        const auto back = caldrix::Predict(request);
        const double e = std::sqrt(1 - 1 / (back.head.lb * back.head.lb));
        EXPECT_NEAR(back.tros, back.head.ros * (1 - e) / (1 + e), 1e-9) << wd;
    }
}

// A point ignition accelerates from rest towards the steady state; a line ignition does not.
TEST(FbpBehaviour, acceleration_approaches_steady_state) {
    caldrix::FbpRequest request;
    request.fuel = Fuel(FuelCode::C2);
    request.windSpeed = 20;
    request.acceleration = true;
    double previous = 0;
    for (double hours : {0.05, 0.25, 1.0, 3.0}) {
        request.hours = hours;
        const auto p = caldrix::Predict(request);
        EXPECT_GT(p.hrost, previous);
        EXPECT_LT(p.hrost, p.head.ros);
        EXPECT_LE(p.lbt, p.head.lb);
        EXPECT_LT(p.dh, p.head.ros * hours * 60);
        previous = p.hrost;
    }
    EXPECT_NEAR(previous, caldrix::Predict(request).head.ros, 1e-3);
    request.acceleration = false;
    const auto line = caldrix::Predict(request);
    EXPECT_EQ(line.hrost, line.head.ros);
    EXPECT_DOUBLE_EQ(line.dh, line.head.ros * 180);
}

// The inputs that modify a prediction: a supplied ISI replaces only the head ISI; without the
// buildup effect BE is 1 but SFC keeps the BUI; C-6 stand data and CBH/CFL overrides move the
// crowning threshold.
TEST(FbpBehaviour, inputs_that_modify_the_prediction) {
    caldrix::FbpRequest base;
    base.fuel = Fuel(FuelCode::C2);
    base.windSpeed = 15;
    const auto computed = caldrix::Predict(base);

    caldrix::FbpRequest supplied = base;
    supplied.isi = 2 * computed.head.isi;
    const auto withIsi = caldrix::Predict(supplied);
    EXPECT_DOUBLE_EQ(withIsi.head.isi, supplied.isi);
    EXPECT_GT(withIsi.head.ros, computed.head.ros);
    EXPECT_DOUBLE_EQ(withIsi.head.bros, computed.head.bros);
    EXPECT_DOUBLE_EQ(withIsi.head.lb, computed.head.lb);

    caldrix::FbpRequest noBe = base;
    noBe.bui = 120;
    noBe.buiEffect = false;
    const auto withoutBe = caldrix::Predict(noBe);
    EXPECT_EQ(withoutBe.head.be, 1.0);
    noBe.buiEffect = true;
    EXPECT_DOUBLE_EQ(withoutBe.head.sfc, caldrix::Predict(noBe).head.sfc);

    caldrix::FbpRequest stand = base;
    stand.fuel = Fuel(FuelCode::C6);
    stand.fuel.standDensity = 1200;
    stand.fuel.standHeight = 15;
    stand.fmc = 100;
    const double cbh = -11.2 + 1.06 * 15 + 0.0017 * 1200;
    EXPECT_NEAR(caldrix::Predict(stand).head.csi, 0.001 * std::pow(cbh, 1.5) * std::pow(460 + 25.9 * 100, 1.5), 1e-9);
    stand.fuel.crownBaseHeight = 2;  // an override wins over the stand formula
    EXPECT_NEAR(caldrix::Predict(stand).head.csi, 0.001 * std::pow(2, 1.5) * std::pow(460 + 25.9 * 100, 1.5), 1e-9);

    caldrix::FbpRequest aspen = base;
    aspen.fuel = Fuel(FuelCode::D1);
    EXPECT_EQ(caldrix::Predict(aspen).head.cfb, 0.0);
    aspen.fuel.crownFuelLoad = 0.5;  // a crown fuel load on a crownless fuel lets it crown
    EXPECT_GT(caldrix::Predict(aspen).head.cfb, 0.0);
    EXPECT_GT(caldrix::Predict(aspen).head.cfc, 0.0);
}

// Fuel names as the lookup table writes them, compared without letter case.
TEST(FbpFuelType, parses_lookup_table_names) {
    struct Case {
        const char* text;
        FuelCode code;
        double pc, pdf;
    };
    const std::vector<Case> cases{
        {"C-2", FuelCode::C2, 50, 35},          {"c2", FuelCode::C2, 50, 35},
        {"O-1a", FuelCode::O1a, 50, 35},        {"O-1B", FuelCode::O1b, 50, 35},
        {"M-1 (25 PC)", FuelCode::M1, 25, 35},  {"m-2 (05 pc)", FuelCode::M2, 5, 35},
        {"M-1/M-2 (95 PC)", FuelCode::M1M2, 95, 35}, {"M-3 (60 PDF)", FuelCode::M3, 50, 60},
        {"M-3/M-4", FuelCode::M3M4, 50, 35},    {"D-1/D-2", FuelCode::D1D2, 50, 35},
        {"Non-fuel", FuelCode::NonFuel, 50, 35}, {"NON-FUEL", FuelCode::NonFuel, 50, 35},
        {" S-3 ", FuelCode::S3, 50, 35},
    };
    for (const Case& c : cases) {
        const auto fuel = caldrix::ParseFuelType(c.text);
        ASSERT_TRUE(fuel) << c.text;
        EXPECT_EQ(fuel->code, c.code) << c.text;
        EXPECT_EQ(fuel->percentConifer, c.pc) << c.text;
        EXPECT_EQ(fuel->percentDeadFir, c.pdf) << c.text;
    }
    for (const char* bad : {"C-8", "", "M-1 (25 PDF)", "M-3 (60 PC)", "C-2 (25 PC)", "M-1 (125 PC)", "M-1 (PC)"}) {
        EXPECT_FALSE(caldrix::ParseFuelType(bad)) << bad;
    }
    EXPECT_EQ(caldrix::ResolveGreenUp(*caldrix::ParseFuelType("M-1/M-2 (25 PC)"), true).code, FuelCode::M2);
    EXPECT_EQ(caldrix::ResolveGreenUp(*caldrix::ParseFuelType("M-3/M-4"), false).code, FuelCode::M3);
}

// FMC from place and date (ST-X-3 1-8): the computed D0, a given D0, and a given FMC.
TEST(FbpFoliarMoisture, from_place_and_date) {
    const auto fm = caldrix::ComputeFoliarMoisture(55, -110, 0, 182);
    EXPECT_EQ(fm.d0, 161);
    EXPECT_NEAR(fm.fmc, 85 + 0.0189 * 21 * 21, 1e-12);
    EXPECT_EQ(caldrix::ComputeFoliarMoisture(55, 110, 0, 182).d0, 161);  // west as positive
    EXPECT_EQ(caldrix::ComputeFoliarMoisture(55, -110, 0, 182, 150).d0, 150);
    EXPECT_EQ(caldrix::ComputeFoliarMoisture(55, -110, 0, 100).fmc, 120);  // far from the minimum
    EXPECT_GT(caldrix::ComputeFoliarMoisture(50, -120, 1500, 150).d0,
              caldrix::ComputeFoliarMoisture(50, -120, 0, 150).d0);  // later at altitude
}

// The calculator reports a row it cannot compute with its row number and ID and still writes
// the others; a missing column takes its default.
TEST(FbpCalculator, reports_bad_rows_and_keeps_the_rest) {
    std::istringstream in("id,fueltype,ffmc,bui,ws,gs\n"
                          "a,C-2,90,60,20,\n"
                          "b,Z-9,90,60,20,\n"
                          "c,C-2,90,60,20,250\n"
                          "d,C-2,ninety,60,20,\n"
                          "e,M-1 (25 PC),90,60,20,10\n");
    std::ostringstream out, err;
    EXPECT_EQ(caldrix::RunFbpCalculator(in, out, err), 1);
    const std::string errors = err.str();
    EXPECT_NE(errors.find("row 2 (line 3, ID \"b\"): unknown fuel type \"Z-9\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("row 3 (line 4, ID \"c\"): GS 250 is outside [0, 200]"), std::string::npos) << errors;
    EXPECT_NE(errors.find("row 4 (line 5, ID \"d\"): FFMC \"ninety\" is not a number"), std::string::npos) << errors;
    std::istringstream lines(out.str());
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].substr(0, 2), "a,");
    EXPECT_EQ(rows[2].substr(0, 2), "e,");

    caldrix::FbpRequest request;  // defaults: FFMC 90, BUI 60, WS 10, LAT 55, LONG -120, DJ 180 ...
    request.fuel = *caldrix::ParseFuelType("C-2");
    request.windSpeed = 20;
    const auto expected = caldrix::Predict(request);
    std::istringstream fields(rows[1]);
    std::string id, ros;
    std::getline(fields, id, ',');
    std::getline(fields, ros, ',');
    EXPECT_DOUBLE_EQ(std::stod(ros), expected.head.ros);
}

}  // namespace
