// Ashvale - caldrix fire-growth engine
#include "caldrix/AsciiGridCells.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "landscape/Pieces.h"

namespace caldrix {

namespace {

// What a byte of the cell text is to the number reader.
enum CharClass : unsigned char { kOther, kSpace, kDigit, kPoint };

constexpr std::array<unsigned char, 256> MakeClasses()
{
    std::array<unsigned char, 256> classes{};
    for (const char c : {' ', '\t', '\r', '\n', '\v', '\f'})
        classes[static_cast<unsigned char>(c)] = kSpace;
    for (char c = '0'; c <= '9'; ++c)
        classes[static_cast<unsigned char>(c)] = kDigit;
    classes[static_cast<unsigned char>('.')] = kPoint;
    return classes;
}
constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

unsigned char ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }
bool IsSpace(char c) { return ClassOf(c) == kSpace; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/// A whole file mapped into memory read-only: the bytes come straight from the system's file cache,
/// without a copy. Empty when the file cannot be mapped.
class FileText {
public:
    explicit FileText(const std::string& path)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
            const std::size_t size = static_cast<std::size_t>(status.st_size);
            void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (map != MAP_FAILED) {
                m_bytes = static_cast<const char*>(map);
                m_size = size;
            }
        }
        ::close(fd);
    }
    ~FileText()
    {
        if (m_bytes)
            ::munmap(const_cast<char*>(m_bytes), m_size);
    }
    FileText(const FileText&) = delete;
    FileText& operator=(const FileText&) = delete;

    const char* begin() const { return m_bytes; }
    const char* end() const { return m_bytes + m_size; }
    bool empty() const { return m_size == 0; }

private:
    const char* m_bytes = nullptr;
    std::size_t m_size = 0;
};

// The digits at p up to the first byte that is not one (there always is one: every number read
// here is followed by a blank); their count in `count`.
const char* ReadDigits(const char* p, std::uint64_t& digits, int& count)
{
    const char* start = p;
    for (unsigned d; (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p)
        digits = digits * 10 + d;
    count += static_cast<int>(p - start);
    return p;
}

// Plain decimals of at most 15 digits without an exponent ("2", "-0.05"): the digits make an exact
// integer below 2^53 and the power of ten is exact, so one division gives the correctly rounded
// double, the same as a full parse (and a whole number needs none). Returns nullptr for any other
// form.
const char* ParseShortDecimal(const char* p, double& value)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = *p == '-';
    p += negative;
    std::uint64_t digits = 0;
    int count = 0, fraction = 0;
    p = ReadDigits(p, digits, count);
    if (*p == '.') {
        const int whole = count;
        p = ReadDigits(p + 1, digits, count);
        fraction = count - whole;
    }
    if (!IsSpace(*p) || count == 0 || count > 15)
        return nullptr;
    const double magnitude = fraction == 0 ? static_cast<double>(digits) : static_cast<double>(digits) / kPowers[fraction];
    value = negative ? -magnitude : magnitude;
    return p;
}

// One number of the cell text starting at p (not a blank), its end in `next`. Only tokens that are
// plain decimal numbers wholly consumed are taken; GDAL's own number reading differs from this only
// on forms refused here (a leading '+', decimal commas, "nan", hex). Whole numbers beyond 32-bit
// integers are refused too: GDAL reads them differently for integer grids.
bool ParseNumber(const char* p, const char* end, float& cell, const char*& next)
{
    const char first = *p;
    if (!((first >= '0' && first <= '9') || first == '-' || first == '.'))
        return false;
    double value = 0.0;
    next = ParseShortDecimal(p, value);
    if (!next) {
        const auto parsed = std::from_chars(p, end, value);
        if (parsed.ec != std::errc() || (parsed.ptr < end && !IsSpace(*parsed.ptr)))
            return false;
        next = parsed.ptr;
    }
    if (!(std::fabs(value) < 2147483648.0))
        return false;
    cell = static_cast<float>(value);
    return true;
}

// Numbers in [begin, end), which starts after a blank: the count of bytes that are not blank and
// follow one, sixteen bytes at a time (the vectors compile to the machine's SIMD instructions).
std::size_t CountTokens(const char* begin, const char* end)
{
    using Bytes = unsigned char __attribute__((vector_size(16)));
    const auto blanks = [](const char* at) {
        Bytes v;
        std::memcpy(&v, at, sizeof v);
        return reinterpret_cast<Bytes>((v == ' ') | ((v - '\t') < 5));  // ' ' and \t \n \v \f \r
    };
    std::size_t tokens = 0;
    const char* p = begin;
    if (p < end)
        tokens += !IsSpace(*p++);
    const auto add = [&tokens](Bytes counts) {
        for (int k = 0; k < 16; ++k)
            tokens += counts[k];
    };
    Bytes counts{};
    int rounds = 0;
    for (; end - p >= 16; p += 16) {
        counts += ~blanks(p) & blanks(p - 1) & 1;
        if (++rounds == 255) {  // before a lane can overflow
            add(counts);
            counts = Bytes{};
            rounds = 0;
        }
    }
    add(counts);
    for (; p < end; ++p)
        tokens += !IsSpace(*p) && IsSpace(p[-1]);
    return tokens;
}

// Parses the numbers of [begin, end) (both on token boundaries); the number of index i goes to
// cells[i] while i < wanted (numbers past the last cell are only checked). False on a token that is
// not a plain number, or when the numbers are not `expected` many.
bool ParseBlock(const char* begin, const char* end, std::size_t first, std::size_t expected, float* cells,
                std::size_t wanted)
{
    std::size_t index = first;
    const char* p = begin;
    while (true) {
        while (p < end && IsSpace(*p))
            ++p;
        if (p == end)
            break;
        float value = 0.0f;
        if (!ParseNumber(p, end, value, p))
            return false;
        if (index < wanted)
            cells[index] = value;
        ++index;
    }
    return index - first == expected;
}

}  // namespace

bool ReadAsciiGridCells(const std::string& path, int32_t columns, int32_t rows, std::vector<float>& cells)
{
    cells.clear();
    if (columns <= 0 || rows <= 0)
        return false;
    const FileText text(path);
    if (text.empty())
        return false;

    // The header lines each start with a keyword; the cells start at the first line that does not.
    const char* begin = text.begin();
    const char* const end = text.end();
    while (begin < end) {
        const char* first = begin;
        while (first < end && (*first == ' ' || *first == '\t'))
            ++first;
        if (first < end && !IsLetter(*first))
            break;
        const char* newline = std::find(begin, end, '\n');
        begin = newline == end ? end : newline + 1;
    }

    // The last number may end the file with no blank after it: it is read from a copy that has one,
    // so that reading a number never looks past the mapped bytes.
    const char* body = end;
    while (body > begin && !IsSpace(body[-1]))
        --body;
    const std::string tail = std::string(body, end) + '\n';

    // Blocks end on a blank so that no number is split; each is read by one thread, first to count
    // its numbers (which gives every block the index of its first cell), then to parse them in place.
    const std::size_t length = static_cast<std::size_t>(body - begin);
    const std::size_t grain = std::max<std::size_t>(std::size_t{1} << 20, length / (8 * landscape::UsableCores()) + 1);
    std::vector<std::pair<const char*, const char*>> blocks;
    for (const char* from = begin; from < body;) {
        const char* cut = from + std::min<std::size_t>(grain, static_cast<std::size_t>(body - from));
        while (cut < body && !IsSpace(*cut))
            ++cut;
        blocks.emplace_back(from, cut);
        from = cut;
    }
    blocks.emplace_back(tail.data(), tail.data() + tail.size());
    const std::size_t count = blocks.size();
    std::vector<std::size_t> firsts(count + 1, 0);
    landscape::ForEachPiece(count, [&](std::size_t b) {
        firsts[b + 1] = CountTokens(blocks[b].first, blocks[b].second);
    });
    for (std::size_t b = 0; b < count; ++b)
        firsts[b + 1] += firsts[b];

    const std::size_t wanted = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    if (firsts[count] < wanted)
        return false;
    std::vector<float> parsed;
    landscape::ResizeOnHugePages(parsed, wanted);
    // Numbers after the last cell are ignored, as GDAL does; a malformed token among them leaves the
    // file to GDAL's reading.
    std::atomic<bool> good{true};
    landscape::ForEachPiece(count, [&](std::size_t b) {
        if (good.load(std::memory_order_relaxed) &&
            !ParseBlock(blocks[b].first, blocks[b].second, firsts[b], firsts[b + 1] - firsts[b], parsed.data(), wanted))
            good = false;
    });
    if (!good)
        return false;
    cells = std::move(parsed);
    return true;
}

}  // namespace caldrix
