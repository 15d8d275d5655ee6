// Ashvale - burning conditions
#include "conditions/DelimitedTextReader.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace ashvale {

namespace {
constexpr int kLineBuffer = 127;
constexpr const char* kHeaderDelimiters = "\t\n\r \",;";
// Unlike the header set, this one has no line break characters. A line passed to SplitFields
// without TrimTrailing therefore keeps them in its last field: "5,10\n" gives "5" and "10\n".
constexpr const char* kFieldDelimiters = ", ;\t\"";

// strchr also matches the terminator of the set, so without the first test a null character in the
// text would count as a delimiter.
bool IsIn(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }
}  // namespace

CDelimitedTextReader::~CDelimitedTextReader() { Close(); }

bool CDelimitedTextReader::Open(const std::string& path) {
    Close();
    m_file = std::fopen(path.c_str(), "r");
    // errno has meaning only after a failed fopen, and it must be read before another library call
    // can change it.
    m_bNotFound = !m_file && errno == ENOENT;
    m_csOpenError = m_file ? std::string() : std::string(std::strerror(errno));
    m_bAtStart = m_file != nullptr;
    return m_file != nullptr;
}

void CDelimitedTextReader::Close() {
    if (m_file) std::fclose(m_file);
    // Clearing the pointer makes a repeated Close harmless; Open and the destructor both call it
    // whatever the state.
    m_file = nullptr;
}

bool CDelimitedTextReader::ReadLine(std::string& raw) {
    raw.clear();
    if (!m_file) return false;
    char buffer[kLineBuffer];
    // fgets keeps one place for the terminator. Without whole lines, 300 characters and a line
    // feed come back as pieces of 126, 126 and 49.
    if (!std::fgets(buffer, kLineBuffer, m_file)) return false;
    raw = buffer;
    while (m_bWholeLines && !raw.empty() && raw.back() != '\n' && std::fgets(buffer, kLineBuffer, m_file)) raw += buffer;
    // spreadsheets and editors on other systems start UTF-8 files with a byte-order mark
    if (m_bAtStart && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) raw.erase(0, 3);
    // Cleared after the first successful read, so the same three bytes at the start of a later
    // line stay in the text.
    m_bAtStart = false;
    return true;
}

const char* CDelimitedTextReader::HeaderDelimiters() { return kHeaderDelimiters; }

// Quotes only separate and do not protect what they enclose, so "burn hours" in quotes gives two
// names.
std::vector<std::string> CDelimitedTextReader::ParseHeader(const std::string& line) {
    std::vector<std::string> names;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsIn(line[i], kHeaderDelimiters)) ++i;
        size_t start = i;
        while (i < line.size() && !IsIn(line[i], kHeaderDelimiters)) ++i;
        if (i > start) names.push_back(line.substr(start, i - start));
    }
    return names;
}

// A line holding nothing but delimiters becomes empty; "12,30;\r\n" becomes "12,30".
std::string CDelimitedTextReader::TrimTrailing(const std::string& line) {
    size_t end = line.size();
    while (end > 0 && IsIn(line[end - 1], kHeaderDelimiters)) --end;
    return line.substr(0, end);
}

// Empty fields hold no place: "5,,20" gives two fields, with 20 at index 1.
std::vector<std::string> CDelimitedTextReader::SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsIn(line[i], kFieldDelimiters)) ++i;
        size_t start = i;
        while (i < line.size() && !IsIn(line[i], kFieldDelimiters)) ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

double CDelimitedTextReader::AtoF(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // a second sign is not a number
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return 0.0;
    double value = 0.0;
    // from_chars skips no blanks and takes no plus sign, hence the steps above. Where it stopped
    // is not checked, so "12abc" gives 12.
    auto result = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc()) {
        // out of range values read as the conversion would clamp them; anything else is 0
        if (result.ec == std::errc::result_out_of_range) return negative ? -HUGE_VAL : HUGE_VAL;
        return 0.0;
    }
    return negative ? -value : value;
}

// Checks the form by hand because AtoF accepts trailing text. `value` is unchanged when the result
// is false.
bool CDelimitedTextReader::ReadDecimal(const std::string& text, double& value) {
    size_t i = 0;
    size_t n = text.size();
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (n > i && std::isspace(static_cast<unsigned char>(text[n - 1]))) --n;
    if (i == n) return false;
    size_t start = i;
    if (text[i] == '+' || text[i] == '-') ++i;
    // Shared by both sides of the point: ".5" and "5." pass, "." alone does not.
    bool digits = false;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) { ++i; digits = true; }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) { ++i; digits = true; }
    }
    if (!digits) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        bool expDigits = false;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) { ++i; expDigits = true; }
        // An exponent mark needs digits, so "1e" and "1e+" are refused.
        if (!expDigits) return false;
    }
    if (i != n) return false;
    value = AtoF(text.substr(start, n - start));
    return true;
}

bool CDelimitedTextReader::ReadInteger(const std::string& text, long long& value) {
    size_t i = 0;
    size_t n = text.size();
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (n > i && std::isspace(static_cast<unsigned char>(text[n - 1]))) --n;
    if (i == n) return false;
    size_t start = i;
    // from_chars accepts a minus but not a plus, so `start` moves past the plus while a minus
    // stays in the converted range.
    if (text[i] == '+') { ++i; start = i; }
    else if (text[i] == '-') ++i;
    if (i == n) return false;
    for (size_t k = i; k < n; ++k)
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
    auto result = std::from_chars(text.data() + start, text.data() + n, value);
    // Digits too large for long long fail here and leave `value` unchanged.
    return result.ec == std::errc() && result.ptr == text.data() + n;
}

// Signs and blanks fail, but length is not limited, so a passing text may still overflow an
// integer.
bool CDelimitedTextReader::IsDigitsOnly(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace ashvale
