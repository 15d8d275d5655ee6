// Ashvale - caldrix fire-growth engine
#include "tools/CsvTable.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>

namespace caldrix::tools {

namespace {

// Reads delimited text into a header and rows, and converts between fields and numbers. ReadCsv
// takes one line at a time, lets the header settle the delimiter for the rest, and passes each
// line to Split, which cleans fields with Trim. Quote state starts afresh on each line, so a
// quoted field ends with its line at the latest. CsvField and FormatDouble serve the writing side,
// ParseDouble the reading side.
std::string Trim(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::vector<std::string> Split(const std::string& line, char delimiter) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
            // The doubled quote has to be tested before the single one, which would close the
            // field: "a ""b""" reads as a "b".
            if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field.push_back(ch);
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == delimiter) {
            // Quotes are already gone here, so blanks just inside them are trimmed too.
            fields.push_back(Trim(field));
            field.clear();
        } else {
            field.push_back(ch);
        }
    }
    // The last field has no delimiter after it; "a,b," therefore gives three fields, the last one
    // empty.
    fields.push_back(Trim(field));
    return fields;
}

std::string Lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

}  // namespace

std::optional<std::size_t> CsvTable::Column(const std::string& name) const {
    const std::string wanted = Lower(name);
    for (std::size_t i = 0; i < header.size(); ++i) {
        // With duplicate names the leftmost column wins.
        if (Lower(header[i]) == wanted) return i;
    }
    return std::nullopt;
}

bool ReadCsv(std::istream& in, CsvTable& table) {
    std::string line;
    std::size_t number = 0;
    char delimiter = ',';
    bool haveHeader = false;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so reported numbers match the input.
        ++number;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (Trim(line).empty()) continue;
        if (!haveHeader) {
            // A UTF-8 byte order mark would otherwise become part of the first column's name and
            // Column would not find it.
            if (number == 1 && line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
            if (line.find(',') == std::string::npos && line.find(';') != std::string::npos) delimiter = ';';
            table.header = Split(line, delimiter);
            haveHeader = true;
            continue;
        }
        table.rows.push_back(Split(line, delimiter));
        // Pushed in step with rows, so one index serves both.
        table.lineNumbers.push_back(number);
    }
    return haveHeader;
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"') out.push_back('"');
        out.push_back(ch);
    }
    out.push_back('"');
    return out;
}

std::string FormatDouble(double value) {
    if (value == 0.0) return "0";  // also -0
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "nan";
    return std::string(buffer, end);
}

std::optional<double> ParseDouble(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars does not accept a leading plus sign.
    if (begin != end && *begin == '+') ++begin;
    double value = 0.0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // Requiring the parse to reach the end rejects "12abc"; the finite test rejects "inf" and
    // "nan", which from_chars accepts.
    if (error != std::errc() || stop != end || begin == end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace caldrix::tools
