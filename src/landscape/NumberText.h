// Ashvale - landscape: number text of the grid and table writers, and their block-buffered output
//
// The writers put millions of numbers in a file; printf costs several hundred nanoseconds a number.
// The text here is the same, made at a fraction of the cost and without a locale: values below 2^32
// (all the grids hold) by exact integer arithmetic, larger ones by std::to_chars with a precision,
// which rounds as printf does (the exact binary value, ties to even).
#pragma once

#include <bit>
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

namespace number_text {

inline constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
inline constexpr int kMaxExactDecimals = 6;
inline constexpr double kExactLimit = 4294967296.0;  // 2^32

/// printf's "%*.*f" text of a finite value below 2^32 in magnitude with at most six decimals, by integer
/// arithmetic on the exact binary value: value × 10^decimals rounded to the nearest integer, an exact
/// tie to the even one; a negative sign is kept also when the value rounds to zero ("-0.00").
inline char* AppendSmallFixed(char* out, double value, int decimals, int width)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    int exponent = -1074;  // subnormal
    if (biased != 0) {
        mantissa |= uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    // value = mantissa × 2^-shift with shift > 20, as the value is below 2^32
    const int shift = -exponent;
    const uint64_t scale = kPowersOfTen[decimals];
    uint64_t units = 0;
    if (shift < 100) {  // from 100 on, mantissa × scale < 2^73 is below half of 2^shift: 0
        const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * scale;
        units = static_cast<uint64_t>(scaled >> shift);
        const unsigned __int128 rest = scaled - (static_cast<unsigned __int128>(units) << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (units & 1) != 0))
            ++units;
    }
    const bool negative = (bits >> 63) != 0;
    uint64_t whole = units / scale;
    uint64_t fraction = units % scale;
    int digits = 1;
    for (uint64_t w = whole; w >= 10; w /= 10)
        ++digits;
    const int length = (negative ? 1 : 0) + digits + (decimals > 0 ? decimals + 1 : 0);
    for (int k = length; k < width; ++k)
        *out++ = ' ';
    if (negative)
        *out++ = '-';
    for (int k = digits - 1; k >= 0; --k) {
        out[k] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    }
    out += digits;
    if (decimals > 0) {
        *out = '.';
        for (int k = decimals; k >= 1; --k) {
            out[k] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        out += decimals + 1;
    }
    return out;
}

}  // namespace number_text

/// Writes `value` at `out` as printf("%*.*f", width, decimals, value) does in the "C" locale and
/// returns the end of the text. `out` has room for kMaxNumberText characters (and `width` when wider).
inline char* AppendFixed(char* out, double value, int decimals, int width = 0)
{
    if (std::fabs(value) < number_text::kExactLimit && decimals >= 0 && decimals <= number_text::kMaxExactDecimals)
        return number_text::AppendSmallFixed(out, value, decimals, width);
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

namespace number_text {

// "00" to "99"
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace number_text

/// printf("%8.2f ", value) for the cells of a real grid, with its trailing blank: AppendFixed's text,
/// made without branches for the cells that fill the field exactly (up to 99999.99), which are nearly
/// all of a grid's cells. A float has 24 significant bits, so value × 100 is exact in double precision
/// and is rounded here to the nearest integer, an exact tie to the even one, as printf rounds.
inline char* AppendGridReal(char* out, float value)
{
    if (std::bit_cast<uint32_t>(value) == 0) {  // the cells no fire reached: most of a grid, in runs
        std::memcpy(out, "    0.00 ", 9);
        return out + 9;
    }
    const double scaled = static_cast<double>(value) * 100.0;  // exact
    if (!(scaled >= 0.0 && scaled < 9999999.5) || std::signbit(value)) {
        out = AppendFixed(out, static_cast<double>(value), 2, 8);
        *out++ = ' ';
        return out;
    }
    uint64_t units = static_cast<uint64_t>(static_cast<int64_t>(scaled));
    const double rest = scaled - static_cast<double>(static_cast<int64_t>(units));
    units += static_cast<uint64_t>((rest > 0.5) | ((rest == 0.5) & ((units & 1) != 0)));
    // "ddddd.ff " with the leading zeros of the whole part (all but its last digit) made blanks
    const uint64_t whole = units / 100;
    const int blanks = (whole < 10) + (whole < 100) + (whole < 1000) + (whole < 10000);
    if constexpr (std::endian::native == std::endian::little) {
        // Put together in a register (the first characters are the low bytes): building it in memory
        // a byte at a time and reading it back whole stalls the processor.
        auto pair = [](uint64_t n) {
            uint16_t digits;
            std::memcpy(&digits, number_text::kDigitPairs + 2 * n, 2);
            return static_cast<uint64_t>(digits);
        };
        uint64_t word = static_cast<uint64_t>('0' + whole / 10000) | pair(whole / 100 % 100) << 8 |
                        pair(whole % 100) << 24 | uint64_t{'.'} << 40 | pair(units % 100) << 48;
        // '0' - 0x10 = ' ' in each leading byte
        word -= UINT64_C(0x1010101010101010) & ((UINT64_C(1) << (8 * blanks)) - 1);
        std::memcpy(out, &word, 8);
    } else {
        out[0] = static_cast<char>('0' + whole / 10000);
        std::memcpy(out + 1, number_text::kDigitPairs + 2 * (whole / 100 % 100), 2);
        std::memcpy(out + 3, number_text::kDigitPairs + 2 * (whole % 100), 2);
        out[5] = '.';
        std::memcpy(out + 6, number_text::kDigitPairs + 2 * (units % 100), 2);
        std::memset(out, ' ', static_cast<size_t>(blanks));
    }
    out[8] = ' ';
    return out + 9;
}

/// printf("%f", value) for the values of the raw tables: AppendFixed's text with six decimals, made
/// from the exact product value × 10^6 (24 significant bits times 20 fit in a double) for the values
/// below 2^32, the fractional digits two at a time.
inline char* AppendRawReal(char* out, float value)
{
    const double magnitude = std::fabs(static_cast<double>(value));
    if (!(magnitude < number_text::kExactLimit))
        return AppendFixed(out, static_cast<double>(value), 6);
    const double scaled = magnitude * 1e6;  // exact
    uint64_t units = static_cast<uint64_t>(static_cast<int64_t>(scaled));
    const double rest = scaled - static_cast<double>(static_cast<int64_t>(units));
    units += static_cast<uint64_t>((rest > 0.5) | ((rest == 0.5) & ((units & 1) != 0)));
    if (std::signbit(value))
        *out++ = '-';
    out = std::to_chars(out, out + 16, units / 1000000).ptr;
    uint64_t fraction = units % 1000000;
    *out = '.';
    for (int k = 5; k >= 1; k -= 2) {
        std::memcpy(out + k, number_text::kDigitPairs + 2 * (fraction % 100), 2);
        fraction /= 100;
    }
    return out + 7;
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
    explicit CTextBlockWriter(FILE* file, size_t blockSize = size_t{1} << 18)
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
