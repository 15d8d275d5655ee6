// Ashvale - caldrix fire-growth engine
#include "caldrix/AsciiGridCells.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

namespace caldrix {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string ReadWholeFile(const std::string& path, bool& ok)
{
    ok = false;
    std::string text;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return text;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return text;
    text.resize(static_cast<size_t>(size));
    ok = std::fread(text.data(), 1, text.size(), file.get()) == text.size();
    return text;
}

// Plain decimals of at most 15 digits without an exponent ("2", "-0.05"): the digits make an exact
// integer below 2^53 and the power of ten is exact, so one division gives the correctly rounded
// double, the same as a full parse. Returns nullptr for any other form.
const char* ParseShortDecimal(const char* p, const char* end, double& value)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    uint64_t digits = 0;
    int count = 0, fraction = 0;
    bool point = false;
    for (; p < end && !IsSpace(*p); ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (++count > 15)
                return nullptr;
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            if (point)
                ++fraction;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return nullptr;
        }
    }
    if (count == 0)
        return nullptr;
    const double magnitude = static_cast<double>(digits) / kPowers[fraction];
    value = negative ? -magnitude : magnitude;
    return p;
}

// Parses whitespace-separated numbers of [begin, end) (both on token boundaries) into out. Only tokens
// that are plain decimal numbers wholly consumed are accepted; GDAL's own number reading differs
// from this only on forms refused here (a leading '+', decimal commas, "nan", hex).
bool ParseBlock(const char* begin, const char* end, std::vector<float>& out)
{
    const char* p = begin;
    while (true) {
        while (p < end && IsSpace(*p))
            ++p;
        if (p == end)
            return true;
        const char first = *p;
        if (!((first >= '0' && first <= '9') || first == '-' || first == '.'))
            return false;
        double value = 0.0;
        const char* next = ParseShortDecimal(p, end, value);
        if (!next) {
            const auto parsed = std::from_chars(p, end, value);
            if (parsed.ec != std::errc() || (parsed.ptr < end && !IsSpace(*parsed.ptr)))
                return false;
            next = parsed.ptr;
        }
        // Whole numbers beyond 32-bit integers are read differently by GDAL for integer grids.
        if (!(std::fabs(value) < 2147483648.0))
            return false;
        out.push_back(static_cast<float>(value));
        p = next;
    }
}

}  // namespace

bool ReadAsciiGridCells(const std::string& path, int32_t columns, int32_t rows, std::vector<float>& cells)
{
    cells.clear();
    if (columns <= 0 || rows <= 0)
        return false;
    bool ok = false;
    const std::string text = ReadWholeFile(path, ok);
    if (!ok)
        return false;

    // The header lines each start with a keyword; the cells start at the first line that does not.
    size_t start = 0;
    while (start < text.size()) {
        size_t first = start;
        while (first < text.size() && (text[first] == ' ' || text[first] == '\t'))
            ++first;
        if (first < text.size() && !IsLetter(text[first]))
            break;
        const size_t newline = text.find('\n', start);
        start = newline == std::string::npos ? text.size() : newline + 1;
    }

    // Blocks end on whitespace so that no number is split; each is parsed by its own thread.
    const char* begin = text.data() + start;
    const char* end = text.data() + text.size();
    const size_t length = static_cast<size_t>(end - begin);
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const size_t blockCount = std::clamp<size_t>(length / (4u << 20), 1, std::min(hardware, 8u));
    std::vector<const char*> bounds{begin};
    for (size_t b = 1; b < blockCount; ++b) {
        const char* cut = std::max(bounds.back(), begin + length * b / blockCount);
        while (cut < end && !IsSpace(*cut))
            ++cut;
        bounds.push_back(cut);
    }
    bounds.push_back(end);

    const size_t wanted = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    std::vector<std::vector<float>> parts(blockCount);
    std::vector<char> good(blockCount, 0);
    auto parse = [&](size_t b) {
        parts[b].reserve(wanted / blockCount + 16);
        good[b] = ParseBlock(bounds[b], bounds[b + 1], parts[b]) ? 1 : 0;
    };
    {
        std::vector<std::jthread> workers;
        for (size_t b = 1; b < blockCount; ++b)
            workers.emplace_back(parse, b);
        parse(0);
    }

    // Numbers after the last cell are ignored, as GDAL does; a malformed token among them leaves the
    // file to GDAL's reading.
    size_t total = 0;
    for (size_t b = 0; b < blockCount; ++b) {
        if (!good[b])
            return false;
        total += parts[b].size();
    }
    if (total < wanted)
        return false;
    cells.reserve(wanted);
    for (const std::vector<float>& part : parts) {
        const size_t take = std::min(part.size(), wanted - cells.size());
        cells.insert(cells.end(), part.begin(), part.begin() + static_cast<std::ptrdiff_t>(take));
    }
    return true;
}

}  // namespace caldrix
