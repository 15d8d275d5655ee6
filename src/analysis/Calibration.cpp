// Ashvale - analysis: a run's escaped fires compared with historical fires
#include "analysis/Calibration.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "analysis/AnalysisStrings.h"
#include "platform/MessageFormat.h"

namespace ashvale::analysis {

namespace {

// Fewer fires than this on either side are not tested.
constexpr size_t kFewestTested = 10;
// Departures smaller than this factor are not worth a finding.
constexpr double kNotableRatio = 1.5;

// Gives the fire's own code for the scope, or kNoValue for the whole landscape, which has no code.
// Calibrate also reads kNoValue as "code not recorded" and keeps such fires out of the code sets,
// though they still count in the whole-landscape split.
int ValueOf(const FireOutcome& f, Scope scope) {
    switch (scope) {
        case Scope::Season: return f.season;
        case Scope::Cause: return f.cause;
        case Scope::FireZone: return f.fireZone;
        case Scope::WeatherZone: return f.weatherZone;
        case Scope::All: break;
    }
    return kNoValue;
}

const CodeNames& ListOf(const RunDictionary& d, Scope scope) {
    // The function returns a reference, so the empty list for the whole landscape must outlive the
    // call; a plain local would leave the caller with a dangling reference.
    static const CodeNames none;
    switch (scope) {
        case Scope::Season: return d.seasons;
        case Scope::Cause: return d.causes;
        case Scope::FireZone: return d.fireZones;
        case Scope::WeatherZone: return d.weatherZones;
        case Scope::All: break;
    }
    return none;
}

int ScopeTextId(Scope scope) {
    switch (scope) {
        case Scope::Season: return IDS_AN_SCOPE_SEASON;
        case Scope::Cause: return IDS_AN_SCOPE_CAUSE;
        case Scope::FireZone: return IDS_AN_SCOPE_FIRE_ZONE;
        case Scope::WeatherZone: return IDS_AN_SCOPE_WEATHER_ZONE;
        case Scope::All: break;
    }
    return IDS_AN_SCOPE_ALL;
}

// Size classes come from SizeClassOf and shares are percentages. Sizes 5, 15 and 80 ha give fire
// shares of 33.3 in the first class and 66.7 in the second, but area shares of 5 and 95.
SizeSummary Summarise(const std::vector<double>& sizes) {
    SizeSummary s;
    s.fires = sizes.size();
    // Without fires there is nothing to divide by and no largest element to dereference, so only
    // the count is set.
    if (sizes.empty()) return s;
    s.area = std::accumulate(sizes.begin(), sizes.end(), 0.0);
    s.mean = s.area / static_cast<double>(sizes.size());
    s.p50 = Percentile(sizes, 50);
    s.p90 = Percentile(sizes, 90);
    s.p99 = Percentile(sizes, 99);
    s.largest = *std::max_element(sizes.begin(), sizes.end());
    for (double v : sizes) {
        const size_t c = SizeClassOf(v);
        s.fireShare[c] += 100.0 / static_cast<double>(sizes.size());
        // When every fire has size zero the total area is zero too, and the area shares keep their
        // initial values instead of becoming a division by zero.
        if (s.area > 0) s.areaShare[c] += v * 100.0 / s.area;
    }
    return s;
}

// Mean and standard deviation over `periods` seasons of the fires and the area of `fires`, each
// fire's period an index from 0.
PeriodSummary SummarisePeriods(const std::vector<std::pair<int, double>>& fires, int periods) {
    PeriodSummary p;
    // known stays unset here, which is how history without years reaches this point: Calibrate
    // passes 0 periods, and the per-season findings and CSV rows are then left out.
    if (periods <= 0) return p;
    // One slot for each period, not for each period with a fire, so seasons without fires enter
    // the mean and deviation as zeros. With 3 periods and fires in periods 0, 0 and 2 the counts
    // are 2, 0, 1: mean 1, deviation 1.
    std::vector<double> count(static_cast<size_t>(periods), 0.0), area(static_cast<size_t>(periods), 0.0);
    for (const auto& [period, size] : fires) {
        // The period becomes a vector index below, so one outside the range is passed over.
        if (period < 0 || period >= periods) continue;
        count[static_cast<size_t>(period)] += 1;
        area[static_cast<size_t>(period)] += size;
    }
    auto meanSd = [periods](const std::vector<double>& v, double& mean, double& sd) {
        mean = std::accumulate(v.begin(), v.end(), 0.0) / periods;
        double squares = 0;
        for (double x : v) squares += (x - mean) * (x - mean);
        // Sample deviation, dividing by n - 1; a single period has no spread to estimate and would
        // divide by zero.
        sd = periods > 1 ? std::sqrt(squares / (periods - 1)) : 0.0;
    };
    p.known = true;
    p.periods = periods;
    meanSd(count, p.firesMean, p.firesSd);
    meanSd(area, p.areaMean, p.areaSd);
    return p;
}

std::string Fmt(double v, int decimals) { return FormatNumber(v, decimals); }

// Decimals enough for a ratio or a size to read well.
int DecimalsFor(double v) { return std::fabs(v) >= 100 ? 0 : std::fabs(v) >= 10 ? 1 : 2; }

// Needs a tested whole-landscape split: both size lists then hold at least kFewestTested fires, so
// the divisions by their counts below are sound. The order of the findings is the test result, the
// tail, the medians and means, the advice on size, then the per-season figures.
void WholeLandscapeFindings(const CalibrationResult& r, const SplitComparison& all, std::vector<std::string>& out) {
    const std::string pKs = PText(all.ks.p);
    const std::string pAd = AdPText(all.ad);
    const bool departs = all.ks.p < 0.05;
    out.push_back(FormatMessage(AnalysisText(departs ? IDS_AN_FIND_DEPART : IDS_AN_FIND_AGREE),
                                {Fmt(all.ks.d, 3), pKs, pAd}));
    // the tail that departs most surely: of the shares of fires at least 10, 100, 1,000 and 10,000 ha,
    // the one whose difference is largest against its standard error (pooled, two proportions)
    double strongest = 0;
    std::string tail;
    const double ns = static_cast<double>(r.simulatedSizes.size()), nh = static_cast<double>(r.historicalSizes.size());
    for (double limit : kSizeClassLimits) {
        auto atLeast = [limit](const std::vector<double>& v) {
            return static_cast<double>(std::count_if(v.begin(), v.end(), [limit](double x) { return x >= limit; }));
        };
        const double sim = atLeast(r.simulatedSizes), hist = atLeast(r.historicalSizes);
        if (sim + hist < 5) continue;  // too few fires that large to speak of
        const double simShare = sim / ns, histShare = hist / nh, pooled = (sim + hist) / (ns + nh);
        // Example: 30 of 1,000 simulated fires against 5 of 500 historical ones are shares of 3%
        // and 1%. The pooled share is 35 / 1,500 = 0.0233, the standard error about 0.0083, so z
        // is about 2.4, and the ratio of 3 passes kNotableRatio.
        const double z = std::fabs(simShare - histShare) / std::sqrt(pooled * (1 - pooled) * (1 / ns + 1 / nh));
        const double ratio = histShare > 0 ? simShare / histShare : 0;
        // The two tests for zero come first so that 1 / ratio is never reached with a ratio of 0.
        // A factor counts the same in both directions: 1.5 times as many and 1.5 times fewer are
        // both notable.
        const bool notable = histShare == 0 || simShare == 0 || std::max(ratio, 1 / ratio) >= kNotableRatio;
        // Written as !(z > strongest) so that a z that is not a number is passed over as well.
        if (!notable || !(z > strongest)) continue;
        strongest = z;
        // An empty side has no ratio to report, so these two cases give the other side's share in
        // percent. Otherwise the text gets a factor above 1, inverted when the simulated share is
        // the smaller.
        if (histShare == 0)
            tail = FormatMessage(AnalysisText(IDS_AN_FIND_TAIL_NONE), {Fmt(simShare * 100, 1), Fmt(limit, 0), pKs});
        else if (simShare == 0)
            tail = FormatMessage(AnalysisText(IDS_AN_FIND_TAIL_NONE_SIMULATED),
                                 {Fmt(histShare * 100, 1), Fmt(limit, 0), pKs});
        else if (ratio > 1)
            tail = FormatMessage(AnalysisText(IDS_AN_FIND_TAIL_MORE), {Fmt(limit, 0), Fmt(ratio, 1), pKs});
        else
            tail = FormatMessage(AnalysisText(IDS_AN_FIND_TAIL_LESS), {Fmt(limit, 0), Fmt(1 / ratio, 1), pKs});
    }
    // The tail is only reported beside a departure in the KS test; an overall p of 0.05 or more
    // drops it, however large its z.
    if (departs && !tail.empty()) out.push_back(tail);
    out.push_back(FormatMessage(AnalysisText(IDS_AN_FIND_MEDIAN),
                                {Fmt(all.simulated.p50, DecimalsFor(all.simulated.p50)),
                                 Fmt(all.historical.p50, DecimalsFor(all.historical.p50)),
                                 Fmt(all.simulated.mean, DecimalsFor(all.simulated.mean)),
                                 Fmt(all.historical.mean, DecimalsFor(all.historical.mean))}));
    if (departs) {
        // larger or smaller: by the mean of the logarithms, which weighs every size class alike
        auto meanLog = [](const std::vector<double>& v) {
            double s = 0;
            // Sizes below 0.001 ha are raised to it, since the logarithm of zero is minus infinity
            // and a single such fire would decide the mean.
            for (double x : v) s += std::log(std::max(x, 1e-3));
            return s / static_cast<double>(v.size());
        };
        out.push_back(AnalysisText(meanLog(r.simulatedSizes) > meanLog(r.historicalSizes) ? IDS_AN_ADVICE_LARGER
                                                                                          : IDS_AN_ADVICE_SMALLER));
    }
    if (all.simulatedPeriods.known && all.historicalPeriods.known) {
        const PeriodSummary& s = all.simulatedPeriods;
        const PeriodSummary& h = all.historicalPeriods;
        if (h.firesMean > 0) {
            const double ratio = s.firesMean / h.firesMean;
            out.push_back(FormatMessage(AnalysisText(IDS_AN_FIND_FIRES_PER_SEASON),
                                        {Fmt(s.firesMean, 2), Fmt(s.firesSd, 2), Fmt(h.firesMean, 2), Fmt(h.firesSd, 2),
                                         Fmt(ratio, 2)}));
            // beyond what the historical years' spread allows for the mean of so many years
            const double se = h.firesSd / std::sqrt(std::max(1, h.periods));
            // Both conditions must hold: a factor of at least 1.25 either way, and a gap of more
            // than two standard errors. With a historical mean of 8, deviation 4 and 16 years, the
            // error is 1: a simulated mean of 10.5 (ratio 1.31, gap 2.5) brings the advice, 9.5
            // (ratio 1.19) does not. The floor of 1e-9 keeps the inverse finite at a ratio of 0.
            if (std::max(ratio, 1 / std::max(ratio, 1e-9)) >= 1.25 && std::fabs(s.firesMean - h.firesMean) > 2 * se)
                out.push_back(AnalysisText(IDS_AN_ADVICE_IGNITIONS));
        }
        if (h.areaMean > 0)
            out.push_back(FormatMessage(AnalysisText(IDS_AN_FIND_AREA_PER_SEASON),
                                        {Fmt(s.areaMean, 0), Fmt(s.areaSd, 0), Fmt(h.areaMean, 0), Fmt(h.areaSd, 0),
                                         Fmt(s.areaMean / h.areaMean, 2)}));
    }
}

}  // namespace

// The index is the number of limits at or below the size, so a fire exactly on a limit belongs to
// the class above it: 9.9 ha is class 0, 10 ha is class 1, and anything from the last limit up is
// the last class.
size_t SizeClassOf(double hectares) {
    return static_cast<size_t>(std::upper_bound(kSizeClassLimits.begin(), kSizeClassLimits.end(), hectares) -
                               kSizeClassLimits.begin());
}

// Fixed keys for the CSV, the same in every language, unlike the scope names in the findings,
// which go through the string table.
const char* ScopeKey(Scope scope) {
    switch (scope) {
        case Scope::Season: return "season";
        case Scope::Cause: return "cause";
        case Scope::FireZone: return "fire_zone";
        case Scope::WeatherZone: return "weather_zone";
        case Scope::All: break;
    }
    return "all";
}

// Follows the current language: 1234567.891 with 2 decimals becomes 1,234,567.89, or in French a
// decimal comma and no-break spaces between the groups. Because of this the result is for reading,
// not for files that are parsed.
std::string FormatNumber(double value, int decimals) {
    const bool french = CStringTable::Instance().CurrentLanguage() == Language::French;
    std::string text = StringPrintf("%.*f", decimals, value);
    const size_t point = text.find('.');
    std::string whole = text.substr(0, point), fraction = point == std::string::npos ? "" : text.substr(point + 1);
    const bool negative = !whole.empty() && whole[0] == '-';
    // The sign is taken off before grouping, as it would count as a digit: -123 would otherwise
    // come out as -,123.
    if (negative) whole.erase(0, 1);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += french ? "\xC2\xA0" : ",";
        grouped += whole[i];
    }
    return (negative ? "-" : "") + grouped + (fraction.empty() ? "" : (french ? "," : ".") + fraction);
}

std::string PText(double p) {
    if (p < 0.001) return "< " + FormatNumber(0.001, 3);
    return "= " + FormatNumber(p, p >= 0.1 ? 2 : 3);
}

// The flags are looked at before ad.p: where one is set, p lies beyond 0.001 or 0.25 and only that
// bound is shown.
std::string AdPText(const AdResult& ad) {
    if (ad.pBelow) return "< " + FormatNumber(0.001, 3);
    if (ad.pAbove) return "> " + FormatNumber(0.25, 2);
    return PText(ad.p);
}

// Filters both sides by size, works out the seasons, then builds one comparison for the whole
// landscape and one for each code that occurs on both sides, and last turns the tested ones into
// findings. The whole-landscape split must stay first in splits, since KsLine and the findings
// take it from the front.
CalibrationResult Calibrate(const CalibrationInput& input) {
    CalibrationResult r;
    r.minFireSize = input.minFireSize;
    // the minimum fire size, applied to both sides alike
    std::vector<FireOutcome> simulated, historical;
    for (const FireOutcome& f : input.simulated) {
        if (f.size >= input.minFireSize) simulated.push_back(f);
        else ++r.simulatedBelowMinimum;
    }
    for (const FireOutcome& f : input.history.fires) {
        if (f.size >= input.minFireSize) historical.push_back(f);
        else ++r.historicalBelowMinimum;
    }
    for (const FireOutcome& f : simulated) r.simulatedSizes.push_back(f.size);
    for (const FireOutcome& f : historical) r.historicalSizes.push_back(f.size);

    // seasons of each side: the run's iterations 1..n; history's years from the first to the last
    int firstYear = 0, years = 0;
    if (input.history.hasYear) {
        int lo = 0, hi = 0;
        bool any = false;
        // Goes over the unfiltered fires, so a first or last year with only fires below the
        // minimum size still counts as a season. Years 1990 to 2019 give 30, with the fireless
        // ones between included.
        for (const FireOutcome& f : input.history.fires)
            if (f.period != kNoValue) {
                lo = any ? std::min(lo, f.period) : f.period;
                hi = any ? std::max(hi, f.period) : f.period;
                any = true;
            }
        if (any) firstYear = lo, years = hi - lo + 1;
    }

    // Indexed by the numeric value of Scope, so the entries must keep the order of the
    // enumerators.
    const bool has[5] = {true, input.history.hasSeason, input.history.hasCause, input.history.hasFireZone,
                         input.history.hasWeatherZone};
    for (Scope scope : {Scope::All, Scope::Season, Scope::Cause, Scope::FireZone, Scope::WeatherZone}) {
        if (!has[static_cast<int>(scope)]) continue;
        // the codes both sides have
        std::set<int> codes{kNoValue};
        // The whole landscape keeps the single entry kNoValue and so gets exactly one pass, even
        // without fires.
        if (scope != Scope::All) {
            std::set<int> simCodes, histCodes;
            for (const FireOutcome& f : simulated)
                if (ValueOf(f, scope) != kNoValue) simCodes.insert(ValueOf(f, scope));
            for (const FireOutcome& f : historical)
                if (ValueOf(f, scope) != kNoValue) histCodes.insert(ValueOf(f, scope));
            codes.clear();
            // std::set iterates in ascending order, which set_intersection requires; the splits of
            // a scope therefore come out by ascending code.
            std::set_intersection(simCodes.begin(), simCodes.end(), histCodes.begin(), histCodes.end(),
                                  std::inserter(codes, codes.begin()));
        }
        for (int code : codes) {
            SplitComparison c;
            c.scope = scope;
            c.code = code;
            c.name = scope == Scope::All ? AnalysisText(IDS_AN_SCOPE_ALL) : NameOfCode(ListOf(input.dictionary, scope), code);
            std::vector<double> simSizes, histSizes;
            std::vector<std::pair<int, double>> simPeriods, histPeriods;
            for (const FireOutcome& f : simulated)
                if (scope == Scope::All || ValueOf(f, scope) == code) {
                    simSizes.push_back(f.size);
                    // Iterations count from 1 and SummarisePeriods from 0; historical years are
                    // shifted by the first year below for the same reason.
                    simPeriods.emplace_back(f.period - 1, f.size);
                }
            for (const FireOutcome& f : historical)
                if (scope == Scope::All || ValueOf(f, scope) == code) {
                    histSizes.push_back(f.size);
                    if (f.period != kNoValue) histPeriods.emplace_back(f.period - firstYear, f.size);
                }
            c.simulated = Summarise(simSizes);
            c.historical = Summarise(histSizes);
            c.simulatedPeriods = SummarisePeriods(simPeriods, input.iterations);
            c.historicalPeriods = SummarisePeriods(histPeriods, years);
            // An untested split keeps its sizes and shares but has no test results, so readers
            // must check tested before using ks or ad.
            c.tested = simSizes.size() >= kFewestTested && histSizes.size() >= kFewestTested;
            if (c.tested) {
                c.ks = KolmogorovSmirnov(simSizes, histSizes);
                c.ad = AndersonDarling(simSizes, histSizes);
            }
            r.splits.push_back(std::move(c));
        }
    }

    // The reference stays valid because splits no longer grows from here on.
    const SplitComparison& all = r.splits.front();
    if (!all.tested) {
        r.findings.push_back(FormatMessage(AnalysisText(IDS_AN_FIND_FEW),
                                           {int64_t(all.simulated.fires), int64_t(all.historical.fires),
                                            Fmt(input.minFireSize, 2)}));
        // Nothing is lost by leaving early: each split holds a subset of these fires, so none of
        // them can be tested either.
        return r;
    }
    WholeLandscapeFindings(r, all, r.findings);
    for (const SplitComparison& c : r.splits) {
        // Stricter than the 0.05 for the whole landscape: a split with p = 0.03 gets no finding,
        // but its figures are still in the CSV.
        if (c.scope == Scope::All || !c.tested || c.ks.p >= 0.01) continue;
        // The median decides the direction, and the mean only when the medians are equal.
        const bool larger = c.simulated.p50 > c.historical.p50 ||
                            (c.simulated.p50 == c.historical.p50 && c.simulated.mean > c.historical.mean);
        r.findings.push_back(FormatMessage(AnalysisText(larger ? IDS_AN_FIND_SPLIT_LARGER : IDS_AN_FIND_SPLIT_SMALLER),
                                           {AnalysisText(ScopeTextId(c.scope)), c.name,
                                            Fmt(c.simulated.p50, DecimalsFor(c.simulated.p50)),
                                            Fmt(c.historical.p50, DecimalsFor(c.historical.p50)), PText(c.ks.p)}));
    }
    return r;
}

// Long format, one measure a row with seven fields: two-sided measures leave two_sample empty,
// test results leave simulated and historical empty.
std::string CalibrationCsv(const CalibrationResult& result) {
    std::string csv = "scope,code,name,measure,simulated,historical,two_sample\n";
    auto quoted = [](const std::string& s) {
        // Only names with a comma, quote or line feed are quoted, with inner quotes doubled: Pine
        // "A", north becomes "Pine ""A"", north".
        if (s.find_first_of(",\"\n") == std::string::npos) return s;
        std::string q = "\"";
        for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
        return q + "\"";
    };
    // Not FormatNumber, whose grouping and French decimal commas would split a value over several
    // fields.
    auto number = [](double v) { return StringPrintf("%.6g", v); };
    for (const SplitComparison& c : result.splits) {
        const std::string head = std::string(ScopeKey(c.scope)) + "," +
                                 (c.code == kNoValue ? std::string() : std::to_string(c.code)) + "," + quoted(c.name) + ",";
        auto both = [&](const char* measure, double sim, double hist) {
            csv += head + measure + "," + number(sim) + "," + number(hist) + ",\n";
        };
        auto test = [&](const char* measure, double value) { csv += head + measure + ",,," + number(value) + "\n"; };
        both("fires", static_cast<double>(c.simulated.fires), static_cast<double>(c.historical.fires));
        both("area_ha", c.simulated.area, c.historical.area);
        both("mean_ha", c.simulated.mean, c.historical.mean);
        both("p50_ha", c.simulated.p50, c.historical.p50);
        both("p90_ha", c.simulated.p90, c.historical.p90);
        both("p99_ha", c.simulated.p99, c.historical.p99);
        both("largest_ha", c.simulated.largest, c.historical.largest);
        // In the order of SizeClassOf's indices; a change to the class limits must be matched
        // here.
        static const char* kClassNames[kSizeClassCount] = {"lt10", "10_100", "100_1000", "1000_10000", "ge10000"};
        for (size_t k = 0; k < kSizeClassCount; ++k)
            both(("fires_pct_" + std::string(kClassNames[k])).c_str(), c.simulated.fireShare[k], c.historical.fireShare[k]);
        for (size_t k = 0; k < kSizeClassCount; ++k)
            both(("area_pct_" + std::string(kClassNames[k])).c_str(), c.simulated.areaShare[k], c.historical.areaShare[k]);
        if (c.simulatedPeriods.known && c.historicalPeriods.known) {
            both("seasons", c.simulatedPeriods.periods, c.historicalPeriods.periods);
            both("fires_per_season_mean", c.simulatedPeriods.firesMean, c.historicalPeriods.firesMean);
            both("fires_per_season_sd", c.simulatedPeriods.firesSd, c.historicalPeriods.firesSd);
            both("area_per_season_mean_ha", c.simulatedPeriods.areaMean, c.historicalPeriods.areaMean);
            both("area_per_season_sd_ha", c.simulatedPeriods.areaSd, c.historicalPeriods.areaSd);
        }
        if (c.tested) {
            test("ks_d", c.ks.d);
            test("ks_p", c.ks.p);
            test("ad_statistic", c.ad.statistic);
            test("ad_p", c.ad.p);
        }
    }
    return csv;
}

// Expects a result filled by Calibrate, which always holds at least the whole-landscape split.
std::string KsLine(const CalibrationResult& result) {
    const SplitComparison& all = result.splits.front();
    if (!all.tested) return "fire sizes: too few fires for the KS test";
    return StringPrintf("fire sizes: KS D = %.4f, p = %.4g", all.ks.d, all.ks.p);
}

}  // namespace ashvale::analysis
