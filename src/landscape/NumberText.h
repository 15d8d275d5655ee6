// Ashvale - landscape: number text of the grid and table writers, and their block-buffered output
//
// The writers put millions of numbers in a file; printf costs several hundred nanoseconds a number.
// std::to_chars with a precision rounds exactly as printf does (the exact binary value, ties to even)
// and knows no locale, so the text is the same at a fraction of the cost.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace ashvale {

/// Room to leave for one number of AppendFixed or AppendInteger: the longest double with six decimals,
/// its sign and its padding fit.
inline constexpr size_t kMaxNumberText = 400;

/// Writes `value` at `out` as printf("%*.*f", width, decimals, value) does in the "C" locale and
/// returns the end of the text. `out` has room for kMaxNumberText characters (and `width` when wider).
inline char* AppendFixed(char* out, double value, int decimals, int width = 0)
{
    char* end;
    if (std::isfinite(value)) {
        end = std::to_chars(out, out + kMaxNumberText, value, std::chars_format::fixed, decimals).ptr;
    } else {
        // "inf", "-inf", "nan", "-nan" as printf spells them
        char text[16];
        const int n = std::snprintf(text, sizeof text, "%.*f", decimals, value);
        std::memcpy(out, text, static_cast<size_t>(n));
        end = out + n;
    }
    const size_t n = static_cast<size_t>(end - out);
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    if (n >= w)
        return end;
    std::memmove(out + (w - n), out, n);
    std::memset(out, ' ', w - n);
    return out + w;
}

/// Writes `value` at `out` as printf("%lld") does; returns the end of the text.
inline char* AppendInteger(char* out, long long value)
{
    return std::to_chars(out, out + kMaxNumberText, value).ptr;
}

/// Collects text in a large block and hands it to a FILE with one fwrite per block. The file stays
/// the caller's; write errors are remembered and reported by Flush.
class CTextBlockWriter {
public:
    explicit CTextBlockWriter(FILE* file, size_t blockSize = size_t{1} << 20)
        : m_file(file), m_block(blockSize + 2 * kMaxNumberText)
    {
    }
    CTextBlockWriter(const CTextBlockWriter&) = delete;
    CTextBlockWriter& operator=(const CTextBlockWriter&) = delete;

    /// A place to write up to `n` characters; hand the end of what was written to Commit.
    char* Room(size_t n)
    {
        if (m_used + n > m_block.size()) {
            Flush();
            if (n > m_block.size())
                m_block.resize(n);
        }
        return m_block.data() + m_used;
    }
    void Commit(const char* end) { m_used = static_cast<size_t>(end - m_block.data()); }

    void Append(std::string_view text)
    {
        char* p = Room(text.size());
        std::memcpy(p, text.data(), text.size());
        Commit(p + text.size());
    }

    /// Writes what was collected; false when this or an earlier write failed.
    bool Flush()
    {
        if (m_used > 0 && std::fwrite(m_block.data(), 1, m_used, m_file) != m_used)
            m_failed = true;
        m_used = 0;
        return !m_failed;
    }

private:
    FILE* m_file;
    std::vector<char> m_block;
    size_t m_used = 0;
    bool m_failed = false;
};

}  // namespace ashvale
