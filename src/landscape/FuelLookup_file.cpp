// Ashvale - landscape: fuel lookup table files (".lut", ".csv")
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "landscape/FuelLookup.h"
#include "landscape/LocaleScope.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"

namespace ashvale {

namespace {

// Splits at any of the delimiters; a run of delimiters counts as one, so empty pieces are dropped.
std::vector<std::string> SplitRuns(const std::string& line, const char* delimiters)
{
    std::vector<std::string> pieces;
    // Leading delimiters are skipped here and repeated ones below, so ",a,,b" gives just "a" and
    // "b", and a text of delimiters alone gives no pieces.
    size_t start = line.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const size_t end = line.find_first_of(delimiters, start);
        pieces.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(delimiters, end);
    }
    return pieces;
}

// The carriage return counts as a blank because table files are opened in binary mode, so a line
// ending in CR LF still has its "\r" after getline. Text made only of blanks gives an empty
// string.
std::string TrimBlanks(const std::string& text)
{
    const char* blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Conversion stops at the first character that cannot belong to a whole number: " 12abc" gives 12
// and "3.7" gives 3. Text without a leading number gives 0.
int32_t LeadingInteger(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int32_t>(value);
}

}  // namespace

// The header line fixes which canonical column stands at each position, and the later lines are
// then read by position. Lines go into the table one at a time, so a bad line must clear what the
// earlier ones added. The error text is set after Clear, as the last step before returning.
int CFuelLookup::ImportLut(const std::string& path)
{
    m_csLastError.clear();
    std::ifstream file(NativePath(path), std::ios::binary);
    if (!file) {
        m_csLastError = path + ": cannot be opened";
        return kImportCannotOpen;
    }
    if (!IsEmpty())
        Clear();

    std::string line;
    if (!std::getline(file, line)) {
        Clear();
        m_csLastError = path + ": the file is empty";
        return kImportCannotOpen;
    }

    // Header: every piece must be a known column text, each canonical column at most once.
    std::vector<std::string> columns;
    // Quotes are delimiters here, so a quoted column text loses its quotes before the lookup.
    for (const std::string& piece : SplitRuns(line, ",\n\t\"")) {
        // The synonym keys are lower case, which makes the header match in any letter case. A
        // piece that trims to nothing is skipped: a header ending in ",\r" leaves the piece "\r",
        // which is not a column.
        const std::string text = ToLower(TrimBlanks(piece));
        if (text.empty())
            continue;
        const auto it = ColumnSynonyms().find(text);
        // The end test must come first because the second test dereferences the iterator.
        // Canonical names are compared, so two different synonyms of one column also count as a
        // repeat.
        if (it == ColumnSynonyms().end() || std::find(columns.begin(), columns.end(), it->second) != columns.end()) {
            Clear();
            m_csLastError = path + ", line 1: " +
                            (it == ColumnSynonyms().end() ? "unknown column \"" + piece + "\""
                                                          : "column \"" + piece + "\" appears twice");
            return kImportBadContent;
        }
        columns.push_back(it->second);
    }

    int lineNumber = 1;
    while (std::getline(file, line)) {
        // Counted before the blank-line test, so the number in an error message matches the line
        // in a text editor.
        ++lineNumber;
        // Drops trailing separators and blanks, so "7,7,Name,C-1,,\r" ends at "C-1". A line with
        // nothing else in it is skipped and is not an error.
        const size_t last = line.find_last_not_of("\t\n\r \",;");
        if (last == std::string::npos)
            continue;
        line.erase(last + 1);

        _tag_fuel_Struct e;
        int red = 0, green = 0, blue = 0;
        const std::vector<std::string> fields = SplitRuns(line, ",\"");
        // Fields beyond the header's columns are ignored, and columns without a field keep the
        // entry's defaults.
        for (size_t i = 0; i < fields.size() && i < columns.size(); ++i) {
            const std::string& column = columns[i];
            const std::string& field = fields[i];
            if (column == "grid_value")
                e.m_nGridValue = LeadingInteger(field);
            else if (column == "export_value")
                e.m_nExportValue = LeadingInteger(field);
            else if (column == "descriptive_name")
                e.m_csDescriptiveName = TrimBlanks(field);
            else if (column == "fuel_type")
                e.m_csFuelType = TrimBlanks(field);
            else if (column == "r")
                red = LeadingInteger(field) & 0xFF;
            else if (column == "g")
                green = LeadingInteger(field) & 0xFF;
            else if (column == "b")
                blue = LeadingInteger(field) & 0xFF;
            else if (column == "h")
                e.m_nHue = LeadingInteger(field);
            else if (column == "s")
                e.m_nSaturation = LeadingInteger(field);
            else if (column == "l")
                e.m_nLuminance = LeadingInteger(field);
        }
        // The masks above keep each channel within 0 to 255 by taking the low byte, so 300 becomes
        // 44.
        e.m_colour = RGB(red, green, blue);
        // Runs before the entry is accepted. If AddEntry then refuses it, Clear puts the special
        // grid values back to their defaults.
        NoteSpecialEntry(e, false);
        // AddEntry returns the same false for a repeated grid value and a bad fuel type. This
        // notes which it was while the table still holds the earlier entries, since Clear removes
        // them before the message is built.
        const bool duplicate = Find(e.m_nGridValue) != nullptr;
        if (!AddEntry(e.m_nGridValue, e.m_nExportValue, e.m_csDescriptiveName, e.m_csFuelType, e.m_colour, e.m_nHue,
                      e.m_nSaturation, e.m_nLuminance, m_nEntryCounter)) {
            Clear();
            m_csLastError = StringPrintf("%s, line %d: ", path.c_str(), lineNumber) +
                            (duplicate ? StringPrintf("grid value %d appears more than once", e.m_nGridValue)
                                       : "\"" + e.m_csFuelType + "\" is not an FBP System fuel type");
            return kImportBadContent;
        }
    }
    // Set only after the last line is in, so a refused file does not leave its columns behind.
    m_aColumns = columns;
    return kImportOk;
}

namespace {

// A text field of the comma-separated table: quoted when it holds a comma or a quote, so that names
// such as "Spruce, black" keep their columns.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"") == std::string::npos)
        return text;
    std::string out = "\"";
    // A quote inside the text is doubled: 5" slash is written as "5"" slash".
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// Writes the default column set whatever columns an import brought in, because the row format
// below is fixed to those ten fields in that order.
bool CFuelLookup::ExportLut(const std::string& path) const
{
    CLocaleScope cLocale;
    FILE* f = std::fopen(NativePath(path).c_str(), "w");
    if (!f)
        return false;
    // Once a write fails, the && chain skips the remaining writes, but control still reaches the
    // fclose at the end.
    bool ok = true;
    for (const std::string& column : DefaultColumns())
        ok = ok && std::fprintf(f, "%s,", column.c_str()) > 0;
    ok = ok && std::fputc('\n', f) != EOF;
    for (const _tag_fuel_Struct* e : EntriesInOrder()) {
        // Rows end in a comma just as the header does; ImportLut strips it again.
        ok = ok && std::fprintf(f, "%d,%d,%s,%s,%d,%d,%d,%d,%d,%d,\n", e->m_nGridValue, e->m_nExportValue,
                                CsvField(e->m_csDescriptiveName).c_str(), CsvField(e->m_csFuelType).c_str(),
                                GetRValue(e->m_colour),
                                GetGValue(e->m_colour), GetBValue(e->m_colour), e->m_nHue, e->m_nSaturation,
                                e->m_nLuminance) > 0;
    }
    // fclose stands first so that the file is closed even when ok is already false. Buffered data
    // may reach the disk only here, so its result counts as a write result too.
    return std::fclose(f) == 0 && ok;
}

}  // namespace ashvale
