// Ashvale - platform layer
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ashvale {

/// One insert of a positional message: a text or an integer.
using MessageArgument = std::variant<std::string, int64_t>;

/// Fills a message with positional inserts: "%1" (the insert as text), "%1!d!" (decimal),
/// "%1!x!" (hexadecimal, lower case) and the other printf conversions inside "!...!"; "%%" is a
/// percent sign. Inserts are numbered from 1; a missing insert leaves the marker as it stands.
std::string FormatMessage(const std::string& pattern, const std::vector<MessageArgument>& arguments);

/// printf-style formatting into a std::string.
std::string StringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// `text` with the characters that markup gives a meaning (& < > ") written as entities, for XML
/// attributes and HTML.
std::string MarkupEscaped(const std::string& text);

}  // namespace ashvale
