// Ashvale - burning conditions
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace ashvale {

/// Line reader and field splitter shared by the program's small delimited text inputs (distribution
/// tables, the fire weather list, the ignition table file, the distribution of escaped fires).
///
/// Lines are read with a fixed buffer of 127 characters: at most 126 characters of a line come back at
/// a time and the rest of a longer line comes back as the next line, exactly as the files were always
/// read. A reader made for whole lines returns every line whole, however long (the fire weather list,
/// whose lines of full-precision numbers are often longer). The raw text keeps its line break. A UTF-8
/// byte-order mark at the start of the file is dropped.
class CDelimitedTextReader {
public:
    explicit CDelimitedTextReader(bool wholeLines = false) : m_bWholeLines(wholeLines) {}
    ~CDelimitedTextReader();
    CDelimitedTextReader(const CDelimitedTextReader&) = delete;
    CDelimitedTextReader& operator=(const CDelimitedTextReader&) = delete;

    /// Opens a file for reading as text; false when it cannot be opened.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }
    void Close();
    /// The next piece of at most 126 characters (or the whole line) up to and including a line break;
    /// false at the end.
    bool ReadLine(std::string& raw);
    /// The system's reason why the last Open failed.
    const std::string& OpenError() const { return m_csOpenError; }
    /// True when the last Open failed because the file does not exist.
    bool NotFound() const { return m_bNotFound; }

    /// Delimiters of header names: tab, line feed, carriage return, blank, double quote, comma,
    /// semicolon.
    static const char* HeaderDelimiters();
    /// Splits a header line into column names: leading delimiters dropped, then each maximal run of
    /// other characters is one name.
    static std::vector<std::string> ParseHeader(const std::string& line);
    /// The line without its trailing header delimiters (line breaks included).
    static std::string TrimTrailing(const std::string& line);
    /// Splits a trimmed data line at runs of comma, blank, semicolon, tab and double quote.
    static std::vector<std::string> SplitFields(const std::string& line);
    /// The standard text-to-double conversion: the longest leading number of the text, 0 when the
    /// text does not begin with one. Independent of the process locale.
    static double AtoF(const std::string& text);
    /// Strict decimal reading: true only when the whole text is one decimal number (optional sign,
    /// digits, optional fraction, optional exponent).
    static bool ReadDecimal(const std::string& text, double& value);
    /// Strict integer reading: optional blanks around an optional sign and decimal digits.
    static bool ReadInteger(const std::string& text, long long& value);
    /// True when the text is not empty and consists of the digits 0-9 only.
    static bool IsDigitsOnly(const std::string& text);

private:
    std::FILE* m_file = nullptr;
    bool m_bWholeLines = false;
    bool m_bAtStart = false;
    bool m_bNotFound = false;
    std::string m_csOpenError;
};

}  // namespace ashvale
