// Tests of the binary archive encodings.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Archive.h"

using ashvale::CArchive;
using ashvale::CArchiveException;

namespace {

// Checks the bytes that CArchive produces and how it reads them back, including damaged input.
// Stored runs a writing function on an archive in memory and returns the resulting bytes, which
// the tests compare with literal ones from Bytes and then load again. CauseOfReading does the
// reverse for bad input, turning the exception of a reading function into a cause that can be
// compared. Nothing in the stream marks a value's type, so each test has to read in the order in
// which it wrote.
std::vector<uint8_t> Stored(const std::function<void(CArchive&)>& write) {
    std::vector<uint8_t> bytes;
    CArchive ar = CArchive::ToMemory(bytes);
    write(ar);
    ar.Close();
    return bytes;
}

// Takes ints so that hex numbers and characters can be mixed in one list. Each is cut to its low
// eight bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Returns the cause of the archive exception that the read throws, or none if it finishes.
// Exceptions of other types pass through and fail the test.
CArchiveException::Cause CauseOfReading(const std::vector<uint8_t>& bytes,
                                        const std::function<void(CArchive&)>& read) {
    CArchive ar = CArchive::FromMemory(bytes.data(), bytes.size());
    try {
        read(ar);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

}  // namespace

TEST(Archive, primitives_are_little_endian_and_round_trip) {
    auto bytes = Stored([](CArchive& ar) {
        ar.WriteInt32(-2);
        ar.WriteFloat(1.5f);
        ar.WriteDouble(-0.25);
        ar.WriteBool(true);
    });
    // The values stand directly behind one another without padding or tags, 17 bytes in all.
    ASSERT_EQ(bytes.size(), 4u + 4u + 8u + 1u);
    // As a 32-bit number -2 is 0xFFFFFFFE, and its lowest byte comes first.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), Bytes({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bytes.back(), 1);

    CArchive ar = CArchive::FromMemory(bytes.data(), bytes.size());
    EXPECT_EQ(ar.ReadInt32(), -2);
    EXPECT_EQ(ar.ReadFloat(), 1.5f);
    EXPECT_EQ(ar.ReadDouble(), -0.25);
    EXPECT_TRUE(ar.ReadBool());
    EXPECT_EQ(ar.Remaining(), 0u);
}

TEST(Archive, any_non_zero_byte_reads_as_true) {
    auto bytes = Bytes({7});
    CArchive ar = CArchive::FromMemory(bytes.data(), bytes.size());
    EXPECT_TRUE(ar.ReadBool());
}

// Each string length escalates its prefix at the documented thresholds.
TEST(Archive, string_prefix_forms) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    // 0xFF in the first byte announces a 16-bit length, so 254 is the longest string with a
    // one-byte prefix. 0xFFFF there announces a 32-bit length, and 0xFFFE marks wide characters,
    // so the 16-bit form ends at 0xFFFD. 70000 is 0x00011170, stored as 70 11 01 00.
    const Case cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        std::string text(c.length, 'a');
        auto bytes = Stored([&](CArchive& ar) { ar.WriteString(text); });
        // A string of 255 characters, for example, takes 3 + 255 = 258 bytes, with no terminator.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix) << c.length;
        CArchive ar = CArchive::FromMemory(bytes.data(), bytes.size());
        EXPECT_EQ(ar.ReadString(), text) << c.length;
    }
}

TEST(Archive, reads_64_bit_string_prefix_and_wide_strings) {
    // 0xFF, 0xFFFF, 0xFFFFFFFF, then a 64-bit length of 3.
    auto bytes = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c'});
    // A length of 3 would be written as a single byte, but the reader also accepts the longest
    // form.
    CArchive ar = CArchive::FromMemory(bytes.data(), bytes.size());
    EXPECT_EQ(ar.ReadString(), "abc");

    // 16-bit characters: marker 0xFF 0xFFFE, then the length in characters.
    auto wide = Bytes({0xFF, 0xFE, 0xFF, 3, 'F', 0, 0xE9, 0, 'e', 0});
    CArchive ar2 = CArchive::FromMemory(wide.data(), wide.size());
    // The length counts characters, so 3 stands for six bytes, and 0xE9 comes back as one byte.
    // The literal is split because the "e" after \xE9 would otherwise be read as another hex
    // digit.
    EXPECT_EQ(ar2.ReadString(), "F\xE9" "e");
    EXPECT_EQ(ar2.Remaining(), 0u);
}

TEST(Archive, count_forms) {
    struct Case {
        uint64_t count;
        std::vector<uint8_t> bytes;
    };
    // Counts start with 16 bits, and a field with all bits set means that the next larger one
    // follows. 0xFFFF therefore already needs the 32-bit form, while 0xFFFE fits in two bytes
    // because counts have no marker for wide characters.
    const Case cases[] = {
        {0, Bytes({0, 0})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
        {0x12345678, Bytes({0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12})},
        {0x100000000ull, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        auto bytes = Stored([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes, c.bytes) << c.count;
        CArchive ar = CArchive::FromMemory(bytes.data(), bytes.size());
        EXPECT_EQ(ar.ReadCount(), c.count);
    }
}

TEST(Archive, byte_array_round_trip) {
    std::vector<uint8_t> payload = {1, 2, 3, 0, 255};
    auto bytes = Stored([&](CArchive& ar) { ar.WriteByteArray(payload); });
    // Five elements fit the 16-bit count, so the array takes 2 + 5 = 7 bytes.
    EXPECT_EQ(bytes.size(), 2u + payload.size());
    CArchive ar = CArchive::FromMemory(bytes.data(), bytes.size());
    EXPECT_EQ(ar.ReadByteArray(), payload);
}

// Short data is end-of-file; an announced length beyond the data is refused before allocating.
TEST(Archive, truncated_and_oversized_input) {
    using C = CArchiveException;
    // An int needs four bytes and only three are there.
    EXPECT_EQ(CauseOfReading(Bytes({1, 2, 3}), [](CArchive& ar) { ar.ReadInt32(); }), C::endOfFile);
    // The prefix announces five characters, but two follow.
    EXPECT_EQ(CauseOfReading(Bytes({5, 'a', 'b'}), [](CArchive& ar) { ar.ReadString(); }), C::endOfFile);
    // The count is 4, low byte first, with only two bytes behind it.
    EXPECT_EQ(CauseOfReading(Bytes({4, 0, 9, 9}), [](CArchive& ar) { ar.ReadByteArray(); }), C::endOfFile);
    // 2^62 bytes announced: would abort with bad_alloc if it allocated first.
    EXPECT_EQ(CauseOfReading(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x40}),
                             [](CArchive& ar) { ar.ReadString(); }),
              C::endOfFile);
    // The same 2^62 announced as an array count, which has no one-byte stage and so needs one 0xFF
    // fewer than the string.
    EXPECT_EQ(CauseOfReading(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x40}),
                             [](CArchive& ar) { ar.ReadByteArray(); }),
              C::endOfFile);
    EXPECT_EQ(CauseOfReading(Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                    0xFF, 0xFF, 0xFF, 0x7F}),
                             [](CArchive& ar) { ar.ReadString(); }),
              C::endOfFile);
}

TEST(Archive, file_round_trip_and_missing_file) {
    std::string path = testing::TempDir() + "/archive_test.bin";
    {
        CArchive ar = CArchive::OpenForStore(path);
        // The number is given as int32_t so that it takes the same four bytes that the int32_t
        // read below expects.
        ar << int32_t{30} << std::string("New Project") << 2.5;
        ar.Close();
    }
    // The storing archive was closed and its block left before this, so the file is complete when
    // it is opened again.
    CArchive ar = CArchive::OpenForLoad(path);
    int32_t version = 0;
    std::string title;
    double d = 0;
    ar >> version >> title >> d;
    EXPECT_EQ(version, 30);
    EXPECT_EQ(title, "New Project");
    EXPECT_EQ(d, 2.5);
    // A missing file is reported by an exception on opening, not by an archive that fails at the
    // first read.
    EXPECT_THROW(CArchive::OpenForLoad(path + ".missing"), CArchiveException);
}
