// Ashvale - analysis: the files a run leaves in its output folder, read back
#include "analysis/RunFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Paths.h"
#include "simulation/RunRecord.h"

namespace ashvale::analysis {

namespace {

namespace fs = std::filesystem;

// The run log's labels this reader looks for, in the two languages the log is written in.
struct LogLabel {
    const char* english;
    const char* french;
    // Compares the whole line, leading tabs included, so a label matches only at its own indent.
    // It relies on ReadLines having removed a trailing carriage return.
    bool Is(const std::string& line) const { return line == english || line == french; }
};
const LogLabel kDictionary{"Dictionary:", "Dictionnaire :"};
// Accented letters are written as UTF-8 bytes, \xC3\xA9 being é. A hex escape swallows every hex
// digit that follows it, so a letter from a to f straight after one would need the literal split
// in two.
const LogLabel kWeatherZones{"\tWeather zones", "\tZones m\xC3\xA9t\xC3\xA9o"};
const LogLabel kMinFireSize{"\tMinimum fire size:", "\tTaille minimale des feux :"};
const LogLabel kBPMap{"\tBurn probability map:", "\tCarte de probabilit\xC3\xA9 de br\xC3\xBBlage :"};
const LogLabel kFuels{"\tFBP System fuels:", "\tCombustibles de la m\xC3\xA9thode PCI :"};
const LogLabel kStatistics{"\tStatistics table:", "\tTable des statistiques :"};
const LogLabel kMapFormat{"\tOutput map format:", "\tFormat de la carte de sortie :"};
const LogLabel kCountForm{"\t\tInteger (number of times burned)", "\t\tEntier (nombre de fois br\xC3\xBBl\xC3\xA9)"};

std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) fields.push_back(field);
    // getline yields nothing after a final comma, so the empty last field is added here: "1,2,"
    // gives three fields, as "1,2,3" does. An empty line gives none. Quotes have no special
    // meaning, so a comma inside them still separates.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    // A blank or empty string has no first character to keep; returning here keeps npos out of the
    // length sum below. For " ab " the first is 1 and the last 2, so 2 - 1 + 1 = 2 characters are
    // kept.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    // Opened in binary so that line ends arrive alike on each platform; the carriage return of a
    // Windows line end is then dropped by hand. An empty file still counts as read and adds no
    // lines, so callers that need content must check for it.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// "<code> <name>[ <date>]" of a dictionary line (the name may hold blanks; a season line ends in its date)
std::pair<int, std::string> CodeLine(const std::string& line, bool withDate) {
    // With withDate, "2 Late summer <date>" gives code 2 and the name "Late summer": the first
    // blank ends the code and the last one starts the date. A name without any blank is kept
    // whole, and a line holding only a code gets an empty name.
    std::string text = Trim(line);
    const size_t blank = text.find(' ');
    const int code = std::atoi(text.substr(0, blank).c_str());
    std::string name = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    if (withDate) {
        const size_t last = name.rfind(' ');
        name = last == std::string::npos ? name : name.substr(0, last);
    }
    return {code, name};
}

void ReadLog(const std::vector<std::string>& lines, RunFiles& run) {
    // The language is told from the first line alone; a log that starts in any other way keeps the
    // English default.
    if (!lines.empty() && lines[0].rfind("Version d'Ashvale", 0) == 0) run.language = Language::French;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Most labels have their value on the line below. The last line gets an empty string, so a
        // label at the very end of the log reads as an empty value instead of going past the end.
        const std::string next = i + 1 < lines.size() ? lines[i + 1] : std::string();
        if (kDictionary.Is(line)) {
            // seasons, causes, then the fire zones and the weather zones, each when the project has them
            CodeNames* lists[] = {&run.dictionary.seasons, &run.dictionary.causes, &run.dictionary.fireZones};
            int heading = -1;
            CodeNames* list = nullptr;
            // The dictionary ends at the first empty line. The outer index is not advanced, so
            // these lines are also passed through the label tests afterwards.
            for (size_t j = i + 1; j < lines.size() && !lines[j].empty(); ++j) {
                // The two-tab test has to come first, because an entry also starts with the one
                // tab that marks a heading. Entries before any heading have no list and are
                // dropped.
                if (lines[j].rfind("\t\t", 0) == 0) {
                    if (list) list->push_back(CodeLine(lines[j], list == &run.dictionary.seasons));
                } else if (lines[j].rfind("\t", 0) == 0) {
                    ++heading;
                    // The first three headings are taken by position, but weather zones are
                    // recognised by label first. In a project without fire zones the weather zones
                    // are the third heading, position 2, and would otherwise land in the fire zone
                    // list.
                    list = kWeatherZones.Is(lines[j]) ? &run.dictionary.weatherZones
                           : heading < 3              ? lists[heading]
                                                      : &run.dictionary.weatherZones;
                }
            }
        } else if (kMinFireSize.Is(line)) {
            run.minFireSize = std::atof(Trim(next).c_str());
        } else if (kFuels.Is(line)) {
            run.fuelGridPath = Trim(next);
        } else if (kBPMap.Is(line)) {
            run.bpMapPath = Trim(next);
        } else if (kStatistics.Is(line)) {
            run.statisticsPath = Trim(next);
        } else if (kMapFormat.Is(line)) {
            // Compared untrimmed, since kCountForm includes its two tabs. Whatever else stands
            // there leaves the map marked as not being a count.
            run.bpMapAsCount = kCountForm.Is(next);
        } else {
            // the closing block: "<label>: \t<time>"
            const size_t tab = line.find(": \t");
            // The separator is three characters, a colon, a blank and a tab, hence tab + 3 for the
            // value. Lines without it carry nothing for this reader.
            if (tab == std::string::npos) continue;
            const std::string label = line.substr(0, tab), value = line.substr(tab + 3);
            // A start time line whose value contains ". . ." is passed over, so it cannot replace
            // a real time. Of several accepted lines the last one wins.
            if (label == "Simulation start time" && value.find(". . .") == std::string::npos) run.startTime = value;
            if (label == "Simulation end time") run.endTime = value;
            if (label == "Total elapsed time") run.elapsed = value;
        }
    }
}

}  // namespace

std::string NameOfCode(const CodeNames& list, int code) {
    // The first entry with the code wins if a list repeats it.
    for (const auto& [c, name] : list)
        if (c == code) return name;
    return {};
}

bool ReadStatisticsTable(const std::string& path, std::vector<FireOutcome>& fires, std::string& error) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines) || lines.empty()) {
        error = path + ": cannot read the statistics table";
        return false;
    }
    const std::vector<std::string> header = SplitCsv(lines[0]);
    // Columns are found by their exact header name, so their order may differ and extra columns do
    // no harm; -1 means the name is absent.
    auto column = [&](const char* name) {
        const auto at = std::find(header.begin(), header.end(), name);
        return at == header.end() ? -1 : static_cast<int>(at - header.begin());
    };
    const int iteration = column("iteration"), cause = column("cause"), season = column("season"),
              zone = column("zone"), wxZone = column("wx_zone"), area = column("tot_ab");
    if (iteration < 0 || cause < 0 || season < 0 || zone < 0 || wxZone < 0 || area < 0) {
        error = path + ":1: not a statistics table (it needs iteration, cause, season, zone, wx_zone and tot_ab)";
        return false;
    }
    // Cleared only once the header is accepted, so an unusable file leaves the caller's fires as
    // they were. A bad row further down leaves the fires read before it.
    fires.clear();
    for (size_t i = 1; i < lines.size(); ++i) {
        if (Trim(lines[i]).empty()) continue;
        const std::vector<std::string> f = SplitCsv(lines[i]);
        if (static_cast<int>(f.size()) <= area) {
            error = path + ":" + std::to_string(i + 1) + ": the row has " + std::to_string(f.size()) +
                    " fields, fewer than the header names";
            return false;
        }
        auto number = [&](int c, double& v) {
            char* end = nullptr;
            v = std::strtod(f[static_cast<size_t>(c)].c_str(), &end);
            // strtod leaves end at the start of the text when it converted nothing, which tells an
            // empty or non-numeric field from a genuine 0.
            return end != f[static_cast<size_t>(c)].c_str();
        };
        double values[6];
        // Same order as values: the assignments below take values[0] as the iteration and
        // values[5] as the area.
        const int columns[6] = {iteration, cause, season, zone, wxZone, area};
        for (int k = 0; k < 6; ++k)
            if (!number(columns[k], values[k])) {
                error = path + ":" + std::to_string(i + 1) + ": column " + header[static_cast<size_t>(columns[k])] +
                        ": not a number: '" + f[static_cast<size_t>(columns[k])] + "'";
                return false;
            }
        FireOutcome fire;
        fire.period = static_cast<int>(values[0]);
        // -1: a fire of a list of locations has no cause, a landscape without zones no zone
        auto code = [](double v) { return v == -1 ? kNoValue : static_cast<int>(v); };
        fire.cause = code(values[1]);
        fire.season = static_cast<int>(values[2]);
        fire.fireZone = code(values[3]);
        fire.weatherZone = code(values[4]);
        fire.size = values[5];
        fires.push_back(fire);
    }
    return true;
}

bool ReadConvergenceFile(const std::string& path, std::vector<ConvergenceRow>& rows, std::string& error) {
    rows.clear();
    std::vector<std::string> lines;
    // An unreadable file is not an error here: the run simply has no convergence rows, and the
    // report then leaves that section out.
    if (!ReadLines(path, lines)) return true;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (Trim(lines[i]).empty()) continue;
        const std::vector<std::string> f = SplitCsv(lines[i]);
        // Three leading fields (time, iterations, fires) and nine statistics make the 12, so the
        // loop below reads fields 3 to 11 into values 0 to 8.
        if (f.size() < 12) {
            error = path + ":" + std::to_string(i + 1) + ": a convergence row has 12 fields";
            return false;
        }
        ConvergenceRow row;
        row.time = f[0];
        row.iterations = std::atoi(f[1].c_str());
        row.fires = std::atoi(f[2].c_str());
        for (int k = 0; k < 9; ++k) row.values[k] = std::atof(f[static_cast<size_t>(3 + k)].c_str());
        rows.push_back(row);
    }
    return true;
}

bool ReadRunFiles(const std::string& folder, const std::string& bpMap, RunFiles& run, std::string& error) {
    // Starts from defaults so that nothing of a run read earlier into the same object survives.
    // After a failure the object may be partly filled.
    run = RunFiles();
    run.folder = folder;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = folder + ": not a folder";
        return false;
    }
    if (!bpMap.empty()) {
        // the run log's name is the BP map's in lower case, ".asc" becoming ".log"
        const std::string path = fs::path(bpMap).is_absolute() ? bpMap : (fs::path(folder) / bpMap).string();
        const std::string lower = ToLower(path);
        run.logPath = EndsWithNoCase(lower, ".asc") ? lower.substr(0, lower.size() - 4) + ".log" : lower + ".log";
        run.recordPath = RunRecordPathFor(run.logPath);
    } else {
        std::vector<std::string> records;
        // With the error code overload a folder that cannot be listed gives an empty range instead
        // of an exception, and ends in the "holds no run record" message.
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            // ".run.json" has 9 characters; asking for more than 9 requires a name in front of it
            // and keeps size() - 9 from wrapping round for short names.
            if (name.size() > 9 && name.compare(name.size() - 9, 9, ".run.json") == 0) records.push_back(entry.path().string());
        }
        std::sort(records.begin(), records.end());
        if (records.size() != 1) {
            error = folder + (records.empty() ? ": holds no run record (<BP map>.run.json)"
                                              : ": holds the records of several runs; name the BP map (--map)");
            return false;
        }
        run.recordPath = records[0];
        // Swaps the record's ending for the log's: "fire.run.json" leads to "fire.log".
        run.logPath = run.recordPath.substr(0, run.recordPath.size() - 9) + ".log";
    }
    std::ifstream recordFile(run.recordPath, std::ios::binary);
    if (!recordFile) {
        error = run.recordPath + ": cannot read the run record";
        return false;
    }
    // The JSON parser throws on malformed text; the exception is turned into the error string, so
    // callers see the same false as for a missing file.
    try {
        run.record = nlohmann::json::parse(recordFile);
    } catch (const std::exception& e) {
        error = run.recordPath + ": " + e.what();
        return false;
    }
    run.iterations = run.record.value("iterations", 0);
    run.runMode = run.record.value("run_mode", 0);
    std::vector<std::string> log;
    if (!ReadLines(run.logPath, log)) {
        error = run.logPath + ": cannot read the run log";
        return false;
    }
    // The log supplies the table and map paths used by the steps below, so it must be read before
    // them.
    ReadLog(log, run);
    if (run.statisticsPath.empty()) {
        error = run.logPath + ": names no statistics table";
        return false;
    }
    // a run moved with its folder: the table is looked for beside the log
    if (!fs::exists(run.statisticsPath, ec)) {
        // Only the file name is kept and tried in the run's folder. If that does not exist either,
        // the path from the log stays and is the one named in the reading error.
        const std::string beside = (fs::path(folder) / FileNameOf(run.statisticsPath)).string();
        if (fs::exists(beside, ec)) run.statisticsPath = beside;
    }
    if (!fs::exists(run.bpMapPath, ec)) {
        const std::string beside = (fs::path(folder) / FileNameOf(run.bpMapPath)).string();
        if (fs::exists(beside, ec)) run.bpMapPath = beside;
    }
    if (!ReadStatisticsTable(run.statisticsPath, run.fires, error)) return false;
    // Derived after the map path has been settled above, so in a moved run the convergence file is
    // sought beside the map that was found.
    run.convergencePath = WithoutExtension(run.bpMapPath) + "_map_stats.csv";
    return ReadConvergenceFile(run.convergencePath, run.convergence, error);
}

}  // namespace ashvale::analysis
