// Ashvale - analysis: the report of a run, one self-contained HTML file
#include "analysis/RunReport.h"

#include <cpl_conv.h>
#include <cpl_string.h>

#include <algorithm>
#include <ctime>
#include <map>

#include "analysis/AnalysisStrings.h"
#include "analysis/RunCharts.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/ProgramVersion.h"
#include "platform/TimeFormat.h"

namespace ashvale::analysis {

namespace {

// Builds the report of a run as one string of HTML, with its style sheet and pictures embedded so
// that it needs no other file. RunReportHtml appends the sections in page order, and the helpers
// either return a fragment or add to the same growing string. Figures come from the run read back
// earlier, from Calibrate and from the pictures the caller supplies; nothing is written to disk
// here. Headings, names and paths are escaped where they enter the markup, while the fragments
// returned by the helpers are finished markup and must not be escaped again.
std::string T(int id) { return AnalysisText(id); }

std::string Base64(const std::string& bytes) {
    char* encoded = CPLBase64Encode(static_cast<int>(bytes.size()), reinterpret_cast<const GByte*>(bytes.data()));
    // The encoder's buffer belongs to GDAL's allocator: it is copied into a string and then
    // released with CPLFree, not delete or free. A null result becomes an empty string, which
    // std::string could not be built from directly.
    std::string text(encoded ? encoded : "");
    CPLFree(encoded);
    return text;
}

// A picture inline; a chart carries its title in itself, a map gets its caption below.
std::string Image(const std::string& png, const std::string& caption, bool withCaption = false) {
    // An empty picture means that no chart could be drawn, as in a build without plotting; a note
    // takes its place, so the page has no broken image.
    if (png.empty()) return "<p class=\"note\">" + MarkupEscaped(T(IDS_RR_NO_PLOTS)) + "</p>\n";
    // The caption is always the alternative text and is shown below the picture only on request,
    // since a chart already has its title drawn in it.
    return "<figure><img src=\"data:image/png;base64," + Base64(png) + "\" alt=\"" + MarkupEscaped(caption) + "\">" +
           (withCaption ? "<figcaption>" + MarkupEscaped(caption) + "</figcaption>" : "") + "</figure>\n";
}

// Charts two by two across the page.
std::string Charts(const std::vector<ChartPicture>& charts) {
    // Returns nothing for no charts, which avoids an empty row on the page.
    if (charts.empty()) return {};
    std::string html = "<div class=\"row\">\n";
    for (const ChartPicture& c : charts) html += Image(c.png, c.title);
    return html + "</div>\n";
}

// A number cell: the figure as the reader sees it, and as the file holds it (data-value).
std::string Cell(double value, int decimals) {
    // The visible figure is rounded and formatted for the reader, while data-value keeps up to ten
    // significant digits in plain C form. For 1234.567 with 0 decimals the attribute still holds
    // 1234.567, so a script can read the table without undoing the formatting.
    return "<td class=\"n\" data-value=\"" + StringPrintf("%.10g", value) + "\">" + FormatNumber(value, decimals) + "</td>";
}

// Titles are escaped here, so callers pass plain text. The number and order of names must match
// the cells each row writes.
std::string Head(std::initializer_list<std::string> names) {
    std::string row = "<tr>";
    for (const std::string& n : names) row += "<th>" + MarkupEscaped(n) + "</th>";
    return row + "</tr>\n";
}

const char* kStyle = R"(body{font-family:"DejaVu Sans",Arial,sans-serif;margin:2em auto;max-width:960px;color:#222}
h1{font-size:1.6em;border-bottom:2px solid #b52;padding-bottom:.2em}h2{font-size:1.25em;margin-top:1.8em;color:#822}
table{border-collapse:collapse;margin:.6em 0 1.2em}th,td{border:1px solid #bbb;padding:.25em .6em}
th{background:#f1ece6;text-align:left}td.n{text-align:right;font-variant-numeric:tabular-nums}
figure{margin:1em 0}img{max-width:100%;border:1px solid #ddd}.row{display:flex;flex-wrap:wrap;gap:1em}
.row figure{flex:0 1 48%;margin:.5em 0}.row img{width:100%}figcaption{font-size:.9em;color:#555}
ul.findings li{margin:.3em 0}.note{color:#666;font-style:italic}dl{display:grid;grid-template-columns:max-content auto;gap:.2em 1.2em}
dt{font-weight:bold}dd{margin:0}footer{margin-top:2em;font-size:.85em;color:#666})";

void GroupTable(std::string& html, const RunFiles& run, Scope scope, int scopeTextId, const CodeNames& names) {
    struct Sums {
        size_t fires = 0;
        double area = 0, largest = 0;
    };
    // An ordered map, so the rows come out by ascending code whatever the order of the fires.
    std::map<int, Sums> groups;
    for (const FireOutcome& f : run.fires) {
        const int code = scope == Scope::Season ? f.season
                         : scope == Scope::Cause ? f.cause
                         : scope == Scope::FireZone ? f.fireZone
                                                    : f.weatherZone;
        // A fire without this attribute belongs to no group, so the groups' fires can add up to
        // fewer than the run's total.
        if (code == kNoValue) continue;
        // The first fire of a code creates its sums at zero.
        Sums& s = groups[code];
        ++s.fires;
        s.area += f.size;
        s.largest = std::max(s.largest, f.size);
    }
    // Returning before anything is written leaves out the heading too, as for a landscape without
    // fire zones.
    if (groups.empty()) return;
    const std::string title = FormatMessage(T(IDS_RR_BY_GROUP), {T(scopeTextId)});
    html += "<h3>" + MarkupEscaped(title) + "</h3>\n<table class=\"groups\" data-source=\"statistics\" data-group=\"" +
            ScopeKey(scope) + "\">\n";
    html += Head({T(IDS_RR_COL_GROUP), T(IDS_RR_COL_FIRES), T(IDS_RR_COL_AREA), T(IDS_RR_COL_MEAN), T(IDS_RR_COL_LARGEST)});
    for (const auto& [code, s] : groups) {
        // A code the dictionary lacks is still shown, as its number alone.
        const std::string name = NameOfCode(names, code);
        // A group exists only because a fire was counted into it, so fires is at least 1 and the
        // mean never divides by zero. Fires of 10, 20 and 60 ha give an area of 90, a mean of 30.0
        // and a largest of 60.
        html += "<tr><td data-code=\"" + std::to_string(code) + "\">" + std::to_string(code) +
                (name.empty() ? "" : " " + MarkupEscaped(name)) + "</td>" + Cell(static_cast<double>(s.fires), 0) +
                Cell(s.area, 0) + Cell(s.area / static_cast<double>(s.fires), 1) + Cell(s.largest, 0) + "</tr>\n";
    }
    html += "</table>\n";
}

void SizeTable(std::string& html, const SizeSummary& sim, const SizeSummary* hist) {
    html += "<table class=\"sizes\">\n";
    // Heading and rows both depend on hist, so the table has two or three columns throughout.
    html += hist ? Head({T(IDS_RR_COL_MEASURE), T(IDS_RR_COL_SIMULATED), T(IDS_RR_COL_HISTORICAL)})
                 : Head({T(IDS_RR_COL_MEASURE), T(IDS_RR_COL_SIMULATED)});
    auto row = [&](const std::string& name, double s, double h, int decimals) {
        html += "<tr><td>" + MarkupEscaped(name) + "</td>" + Cell(s, decimals) + (hist ? Cell(h, decimals) : "") + "</tr>\n";
    };
    // An empty summary stands in when there is no history, so that h can be bound and read in the
    // calls below; its values never reach the page, because row writes the last cell only when
    // hist is set.
    const SizeSummary none;
    const SizeSummary& h = hist ? *hist : none;
    row(T(IDS_RR_STAT_FIRES), static_cast<double>(sim.fires), static_cast<double>(h.fires), 0);
    row(T(IDS_RR_STAT_MEAN), sim.mean, h.mean, 1);
    row(T(IDS_RR_STAT_P50), sim.p50, h.p50, 1);
    row(T(IDS_RR_STAT_P90), sim.p90, h.p90, 1);
    row(T(IDS_RR_STAT_P99), sim.p99, h.p99, 1);
    row(T(IDS_RR_STAT_LARGEST), sim.largest, h.largest, 0);
    // Limits cut the sizes into one class more than there are limits: limits of 1, 10 and 100
    // would give "< 1", "1–10", "10–100" and "≥ 100". The labels must stay in the order of
    // fireShare and areaShare, which are read with the same index.
    std::vector<std::string> classes{"< " + FormatNumber(kSizeClassLimits.front(), 0)};
    // Written as k + 1 < size() because each label needs the next limit as well; the last limit
    // only opens the "≥" class.
    for (size_t k = 0; k + 1 < kSizeClassLimits.size(); ++k)
        classes.push_back(FormatNumber(kSizeClassLimits[k], 0) + "\xE2\x80\x93" + FormatNumber(kSizeClassLimits[k + 1], 0));
    classes.push_back("\xE2\x89\xA5 " + FormatNumber(kSizeClassLimits.back(), 0));
    for (size_t k = 0; k < kSizeClassCount; ++k)
        row(FormatMessage(T(IDS_RR_SIZE_CLASS_FIRES), {classes[k]}), sim.fireShare[k], h.fireShare[k], 1);
    for (size_t k = 0; k < kSizeClassCount; ++k)
        row(FormatMessage(T(IDS_RR_SIZE_CLASS_AREA), {classes[k]}), sim.areaShare[k], h.areaShare[k], 1);
    html += "</table>\n";
}

void CalibrationSection(std::string& html, const ReportContent& content) {
    // Reads through content.calibration without a test, so the caller must have checked that there
    // is one, as RunReportHtml does.
    const CalibrationResult& r = content.calibration->result;
    html += "<h2 id=\"calibration\">" + MarkupEscaped(T(IDS_RR_CALIBRATION)) + "</h2>\n<p>" +
            MarkupEscaped(FormatMessage(T(IDS_RR_CALIBRATION_OF), {content.historyPath})) + "</p>\n<ul class=\"findings\">\n";
    for (const std::string& f : r.findings) html += "<li>" + MarkupEscaped(f) + "</li>\n";
    html += "</ul>\n";
    // The first split is taken as the whole comparison and fills the size table and the season
    // table; the test table below lists every split, this one included.
    const SplitComparison& all = r.splits.front();
    SizeTable(html, all.simulated, &all.historical);
    html += "<table class=\"tests\">\n" + Head({T(IDS_RR_COL_GROUP), T(IDS_RR_COL_SIMULATED), T(IDS_RR_COL_HISTORICAL),
                                               T(IDS_RR_STAT_KS), T(IDS_RR_STAT_AD)});
    for (const SplitComparison& c : r.splits) {
        // The whole-landscape split carries a complete name of its own. The others get the word
        // for their scope in front, so that a season and a cause with the same name can be told
        // apart.
        html += "<tr><td>" + MarkupEscaped(c.scope == Scope::All ? c.name : T(c.scope == Scope::Season      ? IDS_AN_SCOPE_SEASON
                                                                       : c.scope == Scope::Cause     ? IDS_AN_SCOPE_CAUSE
                                                                       : c.scope == Scope::FireZone  ? IDS_AN_SCOPE_FIRE_ZONE
                                                                                                     : IDS_AN_SCOPE_WEATHER_ZONE) +
                                                                       " " + c.name) +
                "</td>" + Cell(static_cast<double>(c.simulated.fires), 0) + Cell(static_cast<double>(c.historical.fires), 0);
        if (c.tested) {
            html += "<td class=\"n\">" + FormatNumber(c.ks.d, 3) + ", p " + MarkupEscaped(PText(c.ks.p)) + "</td><td class=\"n\">" +
                    FormatNumber(c.ad.statistic, 2) + ", p " +
                    MarkupEscaped(AdPText(c.ad)) + "</td>";
        } else {
            // An untested split keeps its two cells, left empty, so that the row still has the
            // five columns of the heading.
            html += "<td></td><td></td>";
        }
        html += "</tr>\n";
    }
    html += "</table>\n";
    // Both sides need known periods; if either lacks them, the whole table is left out rather than
    // half filled.
    if (all.simulatedPeriods.known && all.historicalPeriods.known) {
        html += "<table class=\"seasons\">\n" + Head({T(IDS_RR_COL_MEASURE), T(IDS_RR_COL_SIMULATED), T(IDS_RR_COL_HISTORICAL)});
        // Shows each mean with its standard deviation in brackets, for example "2.50 (1.10)". Two
        // figures share a cell, so Cell and its single data-value are not used here.
        auto row = [&](const std::string& name, double s, double sd, double h, double hsd, int decimals) {
            html += "<tr><td>" + MarkupEscaped(name) + "</td><td class=\"n\">" + FormatNumber(s, decimals) + " (" +
                    FormatNumber(sd, decimals) + ")</td><td class=\"n\">" + FormatNumber(h, decimals) + " (" +
                    FormatNumber(hsd, decimals) + ")</td></tr>\n";
        };
        row(T(IDS_RR_STAT_FIRES_PER_SEASON), all.simulatedPeriods.firesMean, all.simulatedPeriods.firesSd,
            all.historicalPeriods.firesMean, all.historicalPeriods.firesSd, 2);
        row(T(IDS_RR_STAT_AREA_PER_SEASON), all.simulatedPeriods.areaMean, all.simulatedPeriods.areaSd,
            all.historicalPeriods.areaMean, all.historicalPeriods.areaSd, 0);
        html += "</table>\n";
    }
    std::vector<ChartPicture> charts = FireSizeCharts(r.simulatedSizes, &r.historicalSizes);
    // The vector returned by SeasonCharts lives until the loop ends, so its pictures can be moved
    // out instead of copying their PNG bytes.
    for (ChartPicture& c : SeasonCharts(r)) charts.push_back(std::move(c));
    html += Charts(charts);
}

void RecordSection(std::string& html, const RunFiles& run) {
    const nlohmann::json& j = run.record;
    html += "<h2 id=\"record\">" + MarkupEscaped(T(IDS_RR_RECORD)) + "</h2>\n<dl>\n";
    // Takes plain text and escapes both the label and the value.
    auto item = [&](int id, const std::string& value) {
        html += "<dt>" + MarkupEscaped(T(id)) + "</dt><dd>" + MarkupEscaped(value) + "</dd>\n";
    };
    // value() with a default lets a record without the key still give a report; the line then
    // shows an empty version, and workers and processes below fall back to 1.
    item(IDS_RR_VERSION, j.value("program_version", std::string()));
    // The seeds line is left out when the record has no seeds object, whereas a single seed
    // missing from the object is shown as 0. The 0LL defaults make the values be read as 64-bit
    // integers.
    if (j.contains("seeds") && j["seeds"].is_object()) {
        const nlohmann::json& s = j["seeds"];
        item(IDS_RR_SEEDS, FormatMessage(T(IDS_RR_SEED_NAMES), {std::to_string(s.value("fire_number", 0LL)),
                                                                 std::to_string(s.value("location", 0LL)),
                                                                 std::to_string(s.value("weather", 0LL)),
                                                                 std::to_string(s.value("spread_days", 0LL))}));
    }
    item(IDS_RR_WORKERS, std::to_string(j.value("workers", 1)));
    item(IDS_RR_PROCESSES, std::to_string(j.value("processes", 1)));
    item(IDS_RR_RUN_ITERATIONS, std::to_string(run.iterations));
    item(IDS_RR_MIN_FIRE_SIZE, FormatNumber(run.minFireSize, 2) + " ha");
    // The three times come from the run log and are empty when it did not give them, in which case
    // their lines are skipped.
    if (!run.startTime.empty()) item(IDS_RR_START, run.startTime);
    if (!run.endTime.empty()) item(IDS_RR_END, run.endTime);
    if (!run.elapsed.empty()) item(IDS_RR_DURATION, run.elapsed);
    html += "</dl>\n<h3>" + MarkupEscaped(T(IDS_RR_INPUTS)) + "</h3>\n<table class=\"inputs\" data-source=\"record\">\n" +
            Head({T(IDS_RR_COL_PATH), T(IDS_RR_COL_BYTES), T(IDS_RR_COL_CRC)});
    // Without an inputs array the table keeps its heading and has no rows.
    if (j.contains("inputs") && j["inputs"].is_array())
        for (const nlohmann::json& in : j["inputs"]) {
            // The checksum is text, not a number, so it is put in a code element instead of going
            // through Cell.
            html += "<tr><td>" + MarkupEscaped(in.value("path", std::string())) + "</td>" +
                    Cell(static_cast<double>(in.value("bytes", 0LL)), 0) + "<td><code>" +
                    MarkupEscaped(in.value("crc32", std::string())) + "</code></td></tr>\n";
        }
    html += "</table>\n";
}

}  // namespace

// Replaces the extension of the map's path, so the report lies beside the map: "fire.asc" gives
// "fire.report.html".
std::string RunReportPath(const RunFiles& run) { return WithoutExtension(run.bpMapPath) + ".report.html"; }

std::string RunReportHtml(const RunFiles& run, const ReportContent& content) {
    // The language is that of the program now, which the texts also use, and not run.language,
    // which only says how the log was written.
    const bool french = CStringTable::Instance().CurrentLanguage() == Language::French;
    const std::string title = FormatMessage(T(IDS_RR_TITLE), {FileTitleOf(run.bpMapPath)});
    std::string html = std::string("<!DOCTYPE html>\n<html lang=\"") + (french ? "fr" : "en") +
                       "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + MarkupEscaped(title) + "</title>\n<style>" + kStyle +
                       "</style>\n</head>\n<body>\n<h1>" + MarkupEscaped(title) + "</h1>\n";
    double area = 0;
    std::vector<double> sizes;
    for (const FireOutcome& f : run.fires) {
        area += f.size;
        sizes.push_back(f.size);
    }
    html += "<p class=\"summary\">" +
            MarkupEscaped(FormatMessage(T(IDS_RR_FIRE_COUNT_LINE), {FormatNumber(static_cast<double>(run.fires.size()), 0),
                                                             FormatNumber(run.iterations, 0), FormatNumber(area, 0)})) +
            "</p>\n";

    html += "<h2 id=\"map\">" + MarkupEscaped(T(IDS_RR_MAP)) + "</h2>\n<p><code>" + MarkupEscaped(run.bpMapPath) + "</code></p>\n";
    html += "<div class=\"row\">\n";
    // Maps are shown with their caption below, unlike charts.
    for (const ReportPicture& p : content.mapPictures) html += Image(p.png, p.caption, true);
    html += "</div>\n";

    // The convergence file is optional, so the section appears only when rows were read from it.
    if (!run.convergence.empty()) {
        html += "<h2 id=\"convergence\">" + MarkupEscaped(T(IDS_RR_CONVERGENCE)) + "</h2>\n";
        html += Charts(ConvergenceCharts(run.convergence));
        html += "<h3>" + MarkupEscaped(T(IDS_RR_PRECISION)) + "</h3>\n<table class=\"convergence\" data-source=\"convergence\">\n" +
                Head({T(IDS_RR_COL_TIME), T(IDS_RR_COL_ITERATIONS), T(IDS_RR_COL_FIRES), T(IDS_AN_MEAN_BP),
                      T(IDS_AN_CUM_RELATIVE_DIFF), T(IDS_AN_CUM_ABSOLUTE_DIFF), T(IDS_AN_IND_RELATIVE_DIFF),
                      T(IDS_AN_IND_ABSOLUTE_DIFF)});
        // Statistics 1, 3, 5 and 7 follow the heading: cumulative relative, cumulative absolute,
        // individual relative, individual absolute. The convergence chart lists the same four in
        // another order, so the two lists cannot be copied from one another.
        for (const ConvergenceRow& r : run.convergence)
            html += "<tr><td>" + MarkupEscaped(r.time) + "</td>" + Cell(r.iterations, 0) + Cell(r.fires, 0) + Cell(r.values[0], 6) +
                    Cell(r.values[1], 6) + Cell(r.values[3], 6) + Cell(r.values[5], 6) + Cell(r.values[7], 6) + "</tr>\n";
        html += "</table>\n";
    }

    html += "<h2 id=\"sizes\">" + MarkupEscaped(T(IDS_RR_FIRE_SIZES)) + "</h2>\n";
    // Declared outside the block because the table and the charts below use it; the input, with
    // its copy of all fires, is released as soon as the block ends.
    CalibrationResult own;
    {
        CalibrationInput in;
        in.simulated = run.fires;
        in.minFireSize = run.minFireSize;
        // Run here with no history set, just to get the size summary and the list of sizes, so the
        // figures in this section come from the same code as those of the calibration section.
        own = Calibrate(in);
    }
    // Relies on Calibrate returning at least one split, the first being the one for all fires; the
    // null pointer leaves out the historical column.
    SizeTable(html, own.splits.front().simulated, nullptr);
    html += Charts(FireSizeCharts(own.simulatedSizes, nullptr));

    if (!content.intensityPictures.empty()) {
        html += "<h2 id=\"intensity\">" + MarkupEscaped(T(IDS_RR_INTENSITY)) + "</h2>\n<div class=\"row\">\n";
        for (const ReportPicture& p : content.intensityPictures) html += Image(p.png, p.caption, true);
        html += "</div>\n";
    }

    // The calibration is optional; this test is the one CalibrationSection counts on.
    if (content.calibration) CalibrationSection(html, content);

    // Each scope is paired with its heading text and its dictionary list. The three must be
    // changed together, or codes would be shown with names from another list.
    GroupTable(html, run, Scope::Season, IDS_AN_SCOPE_SEASON, run.dictionary.seasons);
    GroupTable(html, run, Scope::Cause, IDS_AN_SCOPE_CAUSE, run.dictionary.causes);
    GroupTable(html, run, Scope::FireZone, IDS_AN_SCOPE_FIRE_ZONE, run.dictionary.fireZones);
    GroupTable(html, run, Scope::WeatherZone, IDS_AN_SCOPE_WEATHER_ZONE, run.dictionary.weatherZones);

    RecordSection(html, run);
    // The time is taken when the page is built, so two reports of the same run can differ in this
    // line.
    html += "<footer>" +
            MarkupEscaped(FormatMessage(T(IDS_RR_GENERATED), {FormatLogTime(std::time(nullptr)), "Ashvale " + ProgramVersion()})) +
            "</footer>\n</body>\n</html>\n";
    return html;
}

}  // namespace ashvale::analysis
