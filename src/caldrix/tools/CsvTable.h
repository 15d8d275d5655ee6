// Ashvale - caldrix fire-growth engine
// Minimal delimited-text reading and number formatting for the calculators.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace caldrix::tools {

/// A table read from comma- (or, when the header has semicolons and no comma, semicolon-)
/// separated text: a header and rows of fields, blanks around fields removed, "quoted" fields
/// with "" for a quote. Blank lines are skipped; `lineNumbers` keeps each row's line in the input.
struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> lineNumbers;

    /// Index of a column by name without regard to letter case.
    std::optional<std::size_t> Column(const std::string& name) const;
};

/// Reads the whole table; false when the input has no header line.
bool ReadCsv(std::istream& in, CsvTable& table);

/// A field as written to CSV (quoted when it holds a comma, quote or line break).
std::string CsvField(const std::string& text);

/// Shortest text that reads back as exactly this double.
std::string FormatDouble(double value);

/// Parses a whole field as a finite number.
std::optional<double> ParseDouble(const std::string& text);

}  // namespace caldrix::tools
