// Ashvale - analysis: a list of historical fires
#include "analysis/FireHistory.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/Paths.h"

namespace ashvale::analysis {

namespace {

// Reads a delimited text list of fires into FireHistory, checking each known column against the
// run's dictionary. The header decides everything that follows: it fixes the separator, gives each
// position a Column, and sets the flags for the optional columns. Each later line is then split
// the same way and converted field by field through that position table. Problems with extra or
// repeated header columns become warnings, while a bad value in a known column ends the reading
// with an error. On such a failure the history may already hold the fires read before it.
enum class Column { Size, Year, Season, Cause, FireZone, WeatherZone, Unknown };

Column ColumnNamed(const std::string& name) {
    const std::string n = ToLower(name);
    for (const char* s : {"size_ha", "size", "area_ha", "area", "hectares", "superficie"})
        if (n == s) return Column::Size;
    // The literal is split before the last "e" because a hex escape takes as many hex digits as
    // follow it, and "e" is one.
    for (const char* s : {"year", "fire_year", "annee", "ann\xC3\xA9" "e"})
        if (n == s) return Column::Year;
    for (const char* s : {"season", "saison"})
        if (n == s) return Column::Season;
    if (n == "cause") return Column::Cause;
    for (const char* s : {"fire_zone", "zone", "z_incendie"})
        if (n == s) return Column::FireZone;
    for (const char* s : {"weather_zone", "wx_zone", "zone_meteo", "zone_m\xC3\xA9t\xC3\xA9o"})
        if (n == s) return Column::WeatherZone;
    return Column::Unknown;
}

// Indexed by the value of Column, so the order must match the enum. Unknown has no entry here and
// must be ruled out before the lookup.
const char* kColumnNames[] = {"size", "year", "season", "cause", "fire zone", "weather zone"};

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Fields of one line split at `separator`; a field in double quotes may hold the separator, and "" in it
// stands for one quote.
std::vector<std::string> Fields(const std::string& line, char separator) {
    // Starts with one empty field, so the count is the number of unquoted separators plus one:
    // "12,,3" gives three fields, the middle one empty.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // A doubled quote inside a quoted field yields one quote and skips the second: "a
            // ""b""" in the file becomes a "b". Other quotes only switch the quoted state and are
            // dropped.
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == separator && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // Trimming comes after the quotes are gone, so blanks at the ends of a quoted field are lost
    // as well. It also drops the carriage return of a CRLF line, which the binary mode of the
    // stream leaves in place.
    for (std::string& f : fields) f = Trim(f);
    return fields;
}

// Accepts the text only when strtod consumes all of it: "1e3" is 1000, "12 ha" is refused. errno
// is cleared first because strtod sets it on a range error but never resets it, and the finite
// check refuses "inf" and "nan". `value` may be changed even when the result is false.
bool ParseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && errno == 0 && std::isfinite(value);
}

}  // namespace

bool ReadFireHistory(const std::string& path, const RunDictionary& dictionary, FireHistory& history,
                     std::string& error) {
    history = FireHistory();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the history of fires";
        return false;
    }
    std::string line;
    size_t lineNumber = 0;
    do {
        if (!std::getline(in, line)) {
            error = path + ": no header line naming the columns";
            return false;
        }
        ++lineNumber;
        // The mark must go before the header is split, or it would stick to the first column's
        // name and make it unknown.
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte-order mark
    } while (Trim(line).empty());
    // the separator is the one the header uses
    char separator = ',';
    // A comma anywhere in the header wins, then a semicolon, then a tab. A header with a single
    // column has none of them and falls back to the comma.
    if (line.find(',') == std::string::npos)
        separator = line.find(';') != std::string::npos ? ';' : line.find('\t') != std::string::npos ? '\t' : ',';
    const std::vector<std::string> header = Fields(line, separator);
    std::vector<Column> columns;
    bool seen[6] = {};
    for (size_t c = 0; c < header.size(); ++c) {
        Column column = ColumnNamed(header[c]);
        // The first column of a kind counts. A repeat is turned into Unknown, so the loop over the
        // fires passes over its values.
        if (column != Column::Unknown && seen[static_cast<int>(column)]) {
            history.warnings.push_back(path + ":" + std::to_string(lineNumber) + ": column " + std::to_string(c + 1) +
                                       " '" + header[c] + "' repeats the " + kColumnNames[static_cast<int>(column)] +
                                       " column and is ignored");
            column = Column::Unknown;
        } else if (column == Column::Unknown) {
            history.warnings.push_back(path + ":" + std::to_string(lineNumber) + ": column " + std::to_string(c + 1) +
                                       " '" + header[c] + "' is not one this program reads and is ignored");
        } else {
            seen[static_cast<int>(column)] = true;
        }
        // Ignored columns are stored too, which keeps `columns` in step with the positions of the
        // fields in each line.
        columns.push_back(column);
    }
    if (!seen[static_cast<int>(Column::Size)]) {
        error = path + ":" + std::to_string(lineNumber) +
                ": no column of fire sizes in hectares (size_ha, size, area_ha, area or hectares)";
        return false;
    }
    history.hasYear = seen[static_cast<int>(Column::Year)];
    history.hasSeason = seen[static_cast<int>(Column::Season)];
    history.hasCause = seen[static_cast<int>(Column::Cause)];
    history.hasFireZone = seen[static_cast<int>(Column::FireZone)];
    history.hasWeatherZone = seen[static_cast<int>(Column::WeatherZone)];

    while (std::getline(in, line)) {
        ++lineNumber;
        if (Trim(line).empty()) continue;
        const std::vector<std::string> fields = Fields(line, separator);
        FireOutcome fire;
        for (size_t c = 0; c < columns.size(); ++c) {
            if (columns[c] == Column::Unknown) continue;
            // A line shorter than the header reads as if its missing fields were empty: an error
            // for the size, an unknown value for the rest. Fields beyond the header are not looked
            // at.
            const std::string text = c < fields.size() ? fields[c] : std::string();
            const std::string where = path + ":" + std::to_string(lineNumber) + ": column " + std::to_string(c + 1) +
                                      " (" + header[c] + "): ";
            if (columns[c] == Column::Size) {
                double size = 0;
                if (!ParseNumber(text, size) || size < 0) {
                    error = where + (text.empty() ? "no fire size" : "'" + text + "' is not a fire size in hectares");
                    return false;
                }
                fire.size = size;
                continue;
            }
            if (text.empty()) continue;  // not known for this fire
            if (columns[c] == Column::Year) {
                double year = 0;
                if (!ParseNumber(text, year) || year != std::floor(year) || year < 1 || year > 9999) {
                    error = where + "'" + text + "' is not a year";
                    return false;
                }
                fire.period = static_cast<int>(year);
                continue;
            }
            const CodeNames& list = columns[c] == Column::Season     ? dictionary.seasons
                                    : columns[c] == Column::Cause    ? dictionary.causes
                                    : columns[c] == Column::FireZone ? dictionary.fireZones
                                                                     : dictionary.weatherZones;
            int value = kNoValue;
            double code = 0;
            // A whole number is looked up as a code only, so "3" and "3.0" both find code 3 but
            // never a name spelled "3". Other text is compared with the names, ignoring case.
            // kNoValue left after the search means that nothing matched.
            if (ParseNumber(text, code) && code == std::floor(code)) {
                for (const auto& entry : list)
                    if (entry.first == static_cast<int>(code)) value = entry.first;
            } else {
                for (const auto& entry : list)
                    if (EqualsNoCase(entry.second, text)) value = entry.first;
            }
            if (value == kNoValue) {
                std::string known;
                for (const auto& entry : list)
                    known += (known.empty() ? "" : ", ") + std::to_string(entry.first) + " " + entry.second;
                error = where + "'" + text + "' is no " + kColumnNames[static_cast<int>(columns[c])] +
                        " of the run's dictionary (" + (known.empty() ? "it has none" : known) + ")";
                return false;
            }
            (columns[c] == Column::Season     ? fire.season
             : columns[c] == Column::Cause    ? fire.cause
             : columns[c] == Column::FireZone ? fire.fireZone
                                              : fire.weatherZone) = value;
        }
        history.fires.push_back(fire);
    }
    if (history.fires.empty()) {
        error = path + ": no fires after the header line";
        return false;
    }
    return true;
}

}  // namespace ashvale::analysis
