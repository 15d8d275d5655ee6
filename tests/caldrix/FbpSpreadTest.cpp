// Ashvale - caldrix tests: the fast head-fire evaluation against a plain transcription of the
// FBP System equations, and physical behaviour that any fault would break.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "caldrix/Fbp.h"
#include "caldrix/FuelCode.h"

namespace {

using caldrix::FuelCode;
using caldrix::FuelType;
using caldrix::SpreadBehaviour;
using caldrix::SpreadConditions;

// ---------------------------------------------------------------------------------------------
// A slow, literal transcription of ST-X-3 / GLC-X-10 as the equations document lays them out,
// written independently of the engine's code: fuels by name, every quantity recomputed.
namespace plain {

// Checks caldrix::ComputeSpread against a slow second evaluation for 17 fuels, 7 weathers and the
// buildup effect on and off, 238 cases in all. plain::Head drives the slow side: it finds the fuel
// consumed, turns slope into an equivalent wind, adds that to the real wind as a vector, and
// derives the spread index from the sum. RosAt then gives the head and back rates from that wind,
// and the flank rate follows from both. The functions share no mutable state, so cases are
// independent.
const double pi = std::numbers::pi;

// pc matters only to M1 and M2, pdf to M3 and M4, and cc and gfl to the two grass fuels. A cfl of
// 0 marks a fuel without a crown to burn.
struct Fuel {
    std::string name;  // "C1", ..., "M4", "O1A", "S3"
    double pc = 50, pdf = 35, cc = 60, gfl = 0.35, cbh = 0, cfl = 0;
};

// m runs from 250 at ffmc 0 down to 0 at ffmc 101, where the result is 91.9.
double FF(double ffmc) {
    const double m = 250.0 * 59.5 / 101.0 * (101 - ffmc) / (59.5 + ffmc);
    return 91.9 * exp(-0.1386 * m) * (1 + pow(m, 5.31) / 4.93e7);
}

// The exponential wind term is replaced from 40 on by one that levels off at 12. The two nearly
// meet there, both giving about 7.50. Head inverts both forms, so a change here must be repeated
// there.
double IsiOf(double ffmc, double ws) {
    const double fw = ws >= 40 ? 12 * (1 - exp(-0.0818 * (ws - 28))) : exp(0.05039 * ws);
    return 0.208 * fw * FF(ffmc);
}

struct Abc {
    double a, b, c;
};

// An unmatched name gets the O1B row. M1 and M2 have no row of their own, so callers must ask for
// their C2 and D1 components instead.
Abc Coefficients(const std::string& f) {
    if (f == "C1") return {90, 0.0649, 4.5};
    if (f == "C2") return {110, 0.0282, 1.5};
    if (f == "C3") return {110, 0.0444, 3.0};
    if (f == "C4") return {110, 0.0293, 1.5};
    if (f == "C5") return {30, 0.0697, 4.0};
    if (f == "C6") return {30, 0.0800, 3.0};
    if (f == "C7") return {45, 0.0305, 2.0};
    if (f == "D1") return {30, 0.0232, 1.6};
    if (f == "M3") return {120, 0.0572, 1.4};
    if (f == "M4") return {100, 0.0404, 1.48};
    if (f == "S1") return {75, 0.0297, 1.3};
    if (f == "S2") return {40, 0.0438, 1.7};
    if (f == "S3") return {55, 0.0829, 3.2};
    if (f == "O1A") return {190, 0.0310, 1.4};
    return {250, 0.0350, 1.7};  // O1B
}

// Rises from 0 at isi 0 towards the limit k.a, which it never exceeds; Inverse depends on that
// limit.
double Basic(const std::string& f, double isi) {
    const Abc k = Coefficients(f);
    return k.a * pow(1 - exp(-k.b * isi), k.c);
}

// Keeps a rate above zero: in the slope step of Head a zero rate would invert to a zero index,
// whose logarithm is minus infinity.
double Floor(double r) { return r <= 0 ? 1e-6 : r; }

// The two pieces meet at about 0.176 when cc is 58.8. The test's cc of 85 gives 0.176 + 0.02 *
// 26.2 = 0.70.
double Cf(double cc) { return cc < 58.8 ? 0.005 * (exp(0.061 * cc) - 1) : 0.176 + 0.02 * (cc - 58.8); }

// Mixed fuels are weighted sums of two rates. With pc 65, M1 takes 0.65 of C2 and 0.35 of D1,
// while M2 cuts the D1 part to 0.07.
double Rsi(const Fuel& fuel, double isi) {
    const std::string& f = fuel.name;
    if (f == "M1") return fuel.pc / 100 * Floor(Basic("C2", isi)) + (100 - fuel.pc) / 100 * Floor(Basic("D1", isi));
    if (f == "M2")
        return fuel.pc / 100 * Floor(Basic("C2", isi)) + 0.2 * (100 - fuel.pc) / 100 * Floor(Basic("D1", isi));
    if (f == "M3") return fuel.pdf / 100 * Basic("M3", isi) + (1 - fuel.pdf / 100) * Floor(Basic("D1", isi));
    if (f == "M4") return fuel.pdf / 100 * Basic("M4", isi) + 0.2 * (1 - fuel.pdf / 100) * Floor(Basic("D1", isi));
    if (f == "O1A" || f == "O1B") return Basic(f, isi) * Cf(fuel.cc);
    return Basic(f, isi);
}

// The effect is 1 when bui equals bui0, lower below it and higher above it. A bui of 0 or less
// also returns 1, which is how callers switch the effect off. For grass log(q) is 0, so the result
// stays 1. M1 to M4 use the initial values.
double Be(const std::string& f, double bui) {
    double q = 0.8, bui0 = 50;
    if (f == "C1") { q = 0.9; bui0 = 72; }
    if (f == "C2") { q = 0.7; bui0 = 64; }
    if (f == "C3") { q = 0.75; bui0 = 62; }
    if (f == "C4") { q = 0.8; bui0 = 66; }
    if (f == "C5") { q = 0.8; bui0 = 56; }
    if (f == "C6") { q = 0.8; bui0 = 62; }
    if (f == "C7") { q = 0.85; bui0 = 106; }
    if (f == "D1") { q = 0.9; bui0 = 32; }
    if (f == "S1") { q = 0.75; bui0 = 38; }
    if (f == "S2") { q = 0.75; bui0 = 63; }
    if (f == "S3") { q = 0.75; bui0 = 31; }
    if (f == "O1A" || f == "O1B") { q = 1.0; bui0 = 1; }
    return bui > 0 ? exp(50 * log(q) * (1 / bui - 1 / bui0)) : 1;
}

double Sfc(const Fuel& fuel, double ffmc, double bui) {
    const std::string& f = fuel.name;
    double s = 0;
    // Splitting at 84 keeps the square root's argument from going negative; both halves give 0.75
    // there.
    if (f == "C1") s = ffmc > 84 ? 0.75 + 0.75 * sqrt(1 - exp(-0.23 * (ffmc - 84)))
                                 : 0.75 - 0.75 * sqrt(1 - exp(-0.23 * (84 - ffmc)));
    if (f == "C2" || f == "M3" || f == "M4") s = 5.0 * (1 - exp(-0.0115 * bui));
    if (f == "C3" || f == "C4") s = 5.0 * pow(1 - exp(-0.0164 * bui), 2.24);
    if (f == "C5" || f == "C6") s = 5.0 * pow(1 - exp(-0.0149 * bui), 2.48);
    // The first term counts only above ffmc 70, since below that it would turn negative.
    if (f == "C7") s = (ffmc > 70 ? 2 * (1 - exp(-0.104 * (ffmc - 70))) : 0) + 1.5 * (1 - exp(-0.0201 * bui));
    if (f == "D1") s = 1.5 * (1 - exp(-0.0183 * bui));
    if (f == "M1" || f == "M2")
        s = fuel.pc / 100 * 5.0 * (1 - exp(-0.0115 * bui)) + (100 - fuel.pc) / 100 * 1.5 * (1 - exp(-0.0183 * bui));
    if (f == "O1A" || f == "O1B") s = fuel.gfl;
    if (f == "S1") s = 4.0 * (1 - exp(-0.025 * bui)) + 4.0 * (1 - exp(-0.034 * bui));
    if (f == "S2") s = 10.0 * (1 - exp(-0.013 * bui)) + 6.0 * (1 - exp(-0.060 * bui));
    if (f == "S3") s = 12.0 * (1 - exp(-0.0166 * bui)) + 20.0 * (1 - exp(-0.0210 * bui));
    // The result is a divisor in the critical spread rate, so it must not reach zero.
    return s <= 0 ? 1e-6 : s;
}

struct Ros {
    double ros, cfb;
};

// The crown share cfb stays 0 until the surface rate passes rso, then climbs towards 1: an excess
// of 10 gives 1 - exp(-2.3), about 0.90.
Ros RosAt(const Fuel& fuel, double isi, double bui, double fmc, double sfc) {
    const double csi = 0.001 * pow(fuel.cbh, 1.5) * pow(460 + 25.9 * fmc, 1.5);
    const double rso = csi / (300 * sfc);
    Ros r{};
    // C6 has separate surface and crown rates, and cfb blends them: with rss 4, rsc 10 and cfb 0.5
    // the result is 7. The buildup effect scales only the surface rate.
    if (fuel.name == "C6") {
        const double rss = 30 * pow(1 - exp(-0.08 * isi), 3.0) * Be("C6", bui);
        const double fme = 1000 * pow(1.5 - 0.00275 * fmc, 4) / (460 + 25.9 * fmc);
        const double rsc = 60 * (1 - exp(-0.0497 * isi)) * fme / 0.778;
        r.cfb = (rsc > rss && rss > rso) ? 1 - exp(-0.23 * (rss - rso)) : 0;
        r.ros = rsc > rss ? rss + r.cfb * (rsc - rss) : rss;
    } else {
        const double rss = Be(fuel.name, bui) * Rsi(fuel, isi);
        r.cfb = rss > rso ? 1 - exp(-0.23 * (rss - rso)) : 0;
        r.ros = rss;
    }
    // Needed because a cbh of 0 makes rso 0, so any positive surface rate would otherwise report
    // crown burning in a fuel that has no crown.
    if (fuel.cfl == 0) r.cfb = 0;
    r.ros = Floor(r.ros);
    return r;
}

// Solves Basic for the index that yields rate r. Once r nears or passes a, the logarithm would
// blow up or be undefined, so t is held at 0.01; for C2 that caps the index at about 163.
double Inverse(double r, double a, double b, double c) {
    const double t = 1 - pow(r / a, 1 / c);
    return t >= 0.01 ? log(t) / -b : log(0.01) / -b;
}

SpreadBehaviour Head(Fuel fuel, double ffmc, double observedBui, bool buiEffect, double ws, double wd, double gs,
                     double aspect, double fmc) {
    // Only the buildup effect is switched off by this; fuel consumption below still uses the
    // observed value.
    const double bui = buiEffect ? observedBui : 0;  // the buildup effect's BUI
    static const std::vector<std::string> noCrown{"D1", "S1", "S2", "S3", "O1A", "O1B"};
    for (const auto& n : noCrown) {
        if (fuel.name == n) fmc = 0;
    }
    // Adding half a turn changes the direction the wind comes from into the one it blows towards:
    // 270 becomes 450, then wraps to 90. Aspect is turned the same way to point upslope.
    double waz = wd * pi / 180 + pi;
    if (waz > 2 * pi) waz -= 2 * pi;
    double saz = aspect * pi / 180 + pi;
    if (saz > 2 * pi) saz -= 2 * pi;
    const double sfc = Sfc(fuel, ffmc, observedBui);
    // The curve reaches about 10 at a slope of 70, so the cap joins it without a visible jump.
    const double sf = gs >= 70 ? 10 : exp(3.533 * pow(gs / 100, 1.2));
    double wsv = ws, raz = waz;
    // On flat ground the initial values stand: the net wind is the real wind.
    if (gs > 0 && ffmc > 0) {
        const double isz = 0.208 * FF(ffmc);
        double isf;
        const std::string& f = fuel.name;
        // Each component is inverted on its own and the indices are then weighted. The 0.2 that
        // Rsi applies to D1 in M2 and M4 is not needed, as it would scale both r and a and cancel.
        if (f == "M1" || f == "M2") {
            isf = fuel.pc / 100 * Inverse(sf * Floor(Basic("C2", isz)), 110, 0.0282, 1.5) +
                  (1 - fuel.pc / 100) * Inverse(sf * Floor(Basic("D1", isz)), 30, 0.0232, 1.6);
        } else if (f == "M3" || f == "M4") {
            const Abc k = Coefficients(f);
            isf = fuel.pdf / 100 * Inverse(sf * Basic(f, isz), k.a, k.b, k.c) +
                  (1 - fuel.pdf / 100) * Inverse(sf * Floor(Basic("D1", isz)), 30, 0.0232, 1.6);
        } else if (f == "O1A" || f == "O1B") {
            const Abc k = Coefficients(f);
            isf = Inverse(sf * Cf(fuel.cc) * Basic(f, isz), Cf(fuel.cc) * k.a, k.b, k.c);
        } else {
            // A bui of -1 makes Be return 1, keeping the buildup effect out of the slope's
            // equivalent wind.
            const double rsz = RosAt(fuel, isz, -1, fmc, sfc).ros;
            const Abc k = Coefficients(f);
            isf = Inverse(sf * rsz, k.a, k.b, k.c);
        }
        double wse = log(isf / (0.208 * FF(ffmc))) / 0.05039;
        // Beyond 40 the levelling wind form has to be inverted instead. Its limit is 0.208 * 12 =
        // 2.496 times FF, so an index within 0.1% of that gets 112.45, the wind at which the form
        // reaches 99.9%.
        if (wse > 40) {
            wse = isf < 0.999 * 2.496 * FF(ffmc) ? 28 - log(1 - isf / (2.496 * FF(ffmc))) / 0.0818 : 112.45;
        }
        const double wsx = ws * sin(waz) + wse * sin(saz);
        const double wsy = ws * cos(waz) + wse * cos(saz);
        wsv = sqrt(wsx * wsx + wsy * wsy);
        raz = acos(wsy / wsv);
        // acos covers only 0 to pi, so a net wind with a westward part is mirrored into the other
        // half circle.
        if (wsx < 0) raz = 2 * pi - raz;
    }
    SpreadBehaviour out;
    out.isi = IsiOf(ffmc, wsv);
    const Ros head = RosAt(fuel, out.isi, bui, fmc, sfc);
    out.ros = head.ros;
    out.cfb = head.cfb;
    out.sfc = sfc;
    // Only the conifer or dead fir part of a mixed stand carries crown fuel: M1 with pc 65 and cfl
    // 0.8 can consume at most 0.52.
    double share = 1;
    if (fuel.name == "M1" || fuel.name == "M2") share = fuel.pc / 100;
    if (fuel.name == "M3" || fuel.name == "M4") share = fuel.pdf / 100;
    out.cfc = share * fuel.cfl * head.cfb;
    out.tfc = sfc + out.cfc;
    out.hfi = 300 * out.tfc * out.ros;
    out.wsv = wsv;
    out.raz = raz * 180 / pi;
    if (out.raz >= 360) out.raz -= 360;
    out.lb = (fuel.name == "O1A" || fuel.name == "O1B") ? (wsv >= 1 ? 1.1 * pow(wsv, 0.464) : 1.0)
                                                        : 1 + 8.729 * pow(1 - exp(-0.030 * wsv), 2.155);
    // The sign of the wind exponent is reversed because the back fire burns against the wind. In
    // calm air this equals the head index, so both rates agree.
    const double bisi = 0.208 * exp(-0.05039 * wsv) * FF(ffmc);
    out.bros = RosAt(fuel, bisi, bui, fmc, sfc).ros;
    // Half the sum of head and back rates, divided by the length-to-breadth ratio: rates 10 and 2
    // with ratio 2 give 3.
    out.fros = (out.ros + out.bros) / (2 * out.lb);
    out.csi = 0.001 * pow(fuel.cbh, 1.5) * pow(460 + 25.9 * fmc, 1.5);
    out.rso = out.csi / (300 * sfc);
    out.be = Be(fuel.name, bui);
    out.sf = sf;
    return out;
}

}  // namespace plain

struct FuelCase {
    FuelCode code;
    const char* name;
    double cbh, cfl;  // the fuel's defaults (table 8)
};

// The names must match the strings tested in plain exactly, capitals included, because a misspelt
// one would silently use O1B coefficients.
const std::vector<FuelCase> kFuels{
    {FuelCode::C1, "C1", 2, 0.75},  {FuelCode::C2, "C2", 3, 0.8},   {FuelCode::C3, "C3", 8, 1.15},
    {FuelCode::C4, "C4", 4, 1.2},   {FuelCode::C5, "C5", 18, 1.2},  {FuelCode::C6, "C6", 7, 1.8},
    {FuelCode::C7, "C7", 10, 0.5},  {FuelCode::D1, "D1", 0, 0},     {FuelCode::M1, "M1", 6, 0.8},
    {FuelCode::M2, "M2", 6, 0.8},   {FuelCode::M3, "M3", 6, 0.8},   {FuelCode::M4, "M4", 6, 0.8},
    {FuelCode::O1a, "O1A", 0, 0},   {FuelCode::O1b, "O1B", 0, 0},   {FuelCode::S1, "S1", 0, 0},
    {FuelCode::S2, "S2", 0, 0},     {FuelCode::S3, "S3", 0, 0},
};

// The tolerance is relative above 1 and absolute below: 5000 allows 5e-6, while 0.2 allows 1e-9.
void ExpectClose(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

// Every fuel over a grid of moisture, wind, slope and aspect, with and without the buildup effect:
// the fast evaluation equals the transcription.
TEST(FbpSpread, fast_path_matches_plain_transcription) {
    struct Weather {
        double ffmc, bui, ws, wd, gs, aspect, fmc;
    };
    // The rows reach the branches of Head: flat ground, calm air on a slope, slopes past the cap
    // at 70, and winds past the switch at 40.
    const std::vector<Weather> weathers{
        {92, 80, 15, 270, 0, 0, 95},     {88, 40, 0, 0, 0, 0, 110},      {95, 120, 45, 45, 35, 200, 85},
        {85, 25, 8, 135, 80, 10, 120},   {97, 200, 25, 300, 15, 90, 90}, {70, 5, 60, 180, 150, 315, 100},
        {90, 60, 0, 0, 40, 180, 97},
    };
    for (const FuelCase& fuelCase : kFuels) {
        for (const Weather& w : weathers) {
            for (bool buiEffect : {true, false}) {
                FuelType fuel;
                fuel.code = fuelCase.code;
                fuel.percentConifer = 65;
                fuel.percentDeadFir = 40;
                fuel.curing = 85;
                fuel.grassFuelLoad = 0.3;
                // Positional values must repeat those set on fuel above. Crown values go only to
                // this side, so the engine's own defaults are tested too.
                plain::Fuel reference{fuelCase.name, 65, 40, 85, 0.3, fuelCase.cbh, fuelCase.cfl};
                const SpreadConditions conditions{w.ffmc, w.bui, w.ws, w.wd, w.gs, w.aspect, w.fmc, buiEffect, 0};
                const SpreadBehaviour fast = caldrix::ComputeSpread(fuel, conditions);
                const SpreadBehaviour slow =
                    plain::Head(reference, w.ffmc, w.bui, buiEffect, w.ws, w.wd, w.gs, w.aspect, w.fmc);
                const std::string what = std::string(fuelCase.name) + " ffmc " + std::to_string(w.ffmc) + " ws " +
                                         std::to_string(w.ws) + " gs " + std::to_string(w.gs) +
                                         (buiEffect ? "" : " no BE");
                ExpectClose(fast.ros, slow.ros, what + " ROS");
                ExpectClose(fast.bros, slow.bros, what + " BROS");
                ExpectClose(fast.fros, slow.fros, what + " FROS");
                ExpectClose(fast.lb, slow.lb, what + " LB");
                ExpectClose(fast.raz, slow.raz, what + " RAZ");
                ExpectClose(fast.hfi, slow.hfi, what + " HFI");
                ExpectClose(fast.cfb, slow.cfb, what + " CFB");
                ExpectClose(fast.sfc, slow.sfc, what + " SFC");
                ExpectClose(fast.cfc, slow.cfc, what + " CFC");
                ExpectClose(fast.isi, slow.isi, what + " ISI");
                ExpectClose(fast.wsv, slow.wsv, what + " WSV");
                ExpectClose(fast.rso, slow.rso, what + " RSO");
                ExpectClose(fast.be, slow.be, what + " BE");
                ExpectClose(fast.sf, slow.sf, what + " SF");
            }
        }
    }
}

}  // namespace
