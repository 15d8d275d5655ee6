// Ashvale - platform layer
#include "platform/MessageFormat.h"

#include <cstdarg>
#include <cstdio>

namespace ashvale {

// Builds text in three independent ways, each returning a new string and sharing no state: printf
// formatting, positional messages and markup escaping. StringPrintf formats twice, first only to
// measure, so its result has no fixed length limit. FormatMessage walks its pattern once from left
// to right and hands single numeric inserts to snprintf. Because inserts go straight to the
// output, a "%2" inside an inserted text is not expanded again.
std::string StringPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        // One extra byte for the terminating null that vsnprintf writes; the second resize drops
        // it.
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

std::string FormatMessage(const std::string& pattern, const std::vector<MessageArgument>& arguments) {
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c != '%' || i + 1 >= pattern.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (pattern[i + 1] == '%') {
            out.push_back('%');
            i += 2;
            continue;
        }
        size_t j = i + 1;
        int number = 0;
        // Stopping once number reaches 100 keeps it below 1000, so a long run of digits cannot
        // overflow.
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && number < 100)
            number = number * 10 + (pattern[j++] - '0');
        // Only the marker's "%" and digits are copied here; with two arguments "%3!d!" still comes
        // out whole, as "!d!" follows as ordinary text.
        if (j == i + 1 || number < 1 || number > static_cast<int>(arguments.size())) {
            out.append(pattern, i, j - i);
            i = j;
            continue;
        }
        std::string conversion;
        if (j < pattern.size() && pattern[j] == '!') {
            size_t end = pattern.find('!', j + 1);
            // Without a closing "!" the insert is plain text and the "!" stays in the message.
            if (end != std::string::npos) {
                conversion = pattern.substr(j + 1, end - j - 1);
                j = end + 1;
            }
        }
        const MessageArgument& arg = arguments[static_cast<size_t>(number - 1)];
        if (conversion.empty() || conversion == "s") {
            if (const auto* s = std::get_if<std::string>(&arg)) out += *s;
            else out += std::to_string(std::get<int64_t>(arg));
        } else {
            long long value = 0;
            if (const auto* v = std::get_if<int64_t>(&arg)) value = *v;
            else value = std::atoll(std::get<std::string>(arg).c_str());
            std::string spec = "%" + conversion;
            char last = conversion.back();
            // The value is a long long, so the length modifier goes before the conversion letter:
            // "02d" becomes "%02lld", "08X" becomes "%08llX".
            if (last == 'd' || last == 'i') spec = "%" + conversion.substr(0, conversion.size() - 1) + "lld";
            else if (last == 'x' || last == 'X' || last == 'u' || last == 'o') {
                spec = "%" + conversion.substr(0, conversion.size() - 1) + "ll" + last;
                // Windows-style 32-bit inserts print negative codes as 32-bit words.
                if (value < 0 && value >= INT32_MIN) value = static_cast<uint32_t>(value);
            }
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
            out += buffer;
        }
        i = j;
    }
    return out;
}

// Apostrophes pass unchanged, so an attribute value must stand in double quotes.
std::string MarkupEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace ashvale
