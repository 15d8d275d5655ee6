// The transport file's compressed archive: its length field, and damaged files failing cleanly.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "document/CompressArchive.h"

using namespace ashvale;

namespace {

// The record opens with the int32 30 and goes on with 2000 groups of string, int32 and double. The
// tests below depend on that start: 30 is the first value read back, and the string "row " comes
// directly after it.
std::vector<uint8_t> SampleRecord() {
    std::vector<uint8_t> bytes;
    CArchive ar = CArchive::ToMemory(bytes);
    ar << int32_t{30};
    for (int i = 0; i < 2000; ++i) ar << std::string("row ") << int32_t{i} << 0.5 * i;
    return bytes;
}

class CompressArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the path, so each relies on TearDown having removed the file.
        path = (std::filesystem::temp_directory_path() / ("ashvale_ca_" + std::to_string(::getpid()) + ".asvT")).string();
    }
    void TearDown() override { std::filesystem::remove(path); }
    std::vector<uint8_t> FileBytes() {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Put(const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
    }
    std::string path;
};

TEST_F(CompressArchiveTest, stores_the_plain_length_then_one_zlib_stream) {
    const std::vector<uint8_t> record = SampleRecord();
    {
        CCompressArchive ar = CCompressArchive::ForStore(path);
        ar.WriteBytes(record.data(), record.size());
        EXPECT_FALSE(std::filesystem::exists(path));  // nothing before Close
        ar.Close();
    }
    const std::vector<uint8_t> file = FileBytes();
    uint32_t u = 0;
    std::memcpy(&u, file.data(), 4);
    EXPECT_EQ(u, record.size());
    std::vector<uint8_t> plain(u);
    // uncompress takes the buffer size in n and stores the number of bytes written there.
    uLongf n = u;
    ASSERT_EQ(uncompress(plain.data(), &n, file.data() + 4, static_cast<uLong>(file.size() - 4)), Z_OK);
    EXPECT_EQ(plain, record);

    CCompressArchive in = CCompressArchive::ForLoad(path);
    EXPECT_EQ(in.FileName(), path);
    EXPECT_EQ(in.ReadInt32(), 30);
    // Remaining counts uncompressed bytes, so reading one int32 lowers it by 4 from the record's
    // length.
    EXPECT_EQ(in.Remaining(), record.size() - 4);
}

TEST_F(CompressArchiveTest, abort_writes_nothing) {
    Put({'o', 'l', 'd'});  // a file of that name from before: an aborted export leaves it whole
    {
        CCompressArchive ar = CCompressArchive::ForStore(path);
        ar << int32_t{1};
        ar.Abort();
        // Close after Abort must not store the int32 either; the file keeps the 3 bytes of "old".
        ar.Close();
    }
    EXPECT_EQ(std::filesystem::file_size(path), 3u);
}

TEST_F(CompressArchiveTest, damaged_files_fail_with_an_archive_error) {
    const std::vector<uint8_t> good = CCompressArchive::Pack(SampleRecord());
    auto shortLength = good;  // announces fewer bytes than the stream holds: read up to U only
    const uint32_t u = 10;
    std::memcpy(shortLength.data(), &u, 4);
    Put(shortLength);
    {
        CCompressArchive ar = CCompressArchive::ForLoad(path);
        EXPECT_EQ(ar.Remaining(), 10u);
        ar.ReadInt32();
        ar.ReadString();
        // Of the 10 announced bytes the int32 takes 4 and "row " takes 5, one for its length and
        // four for its text. One byte is left, too few for another int32.
        EXPECT_THROW(ar.ReadInt32(), CArchiveException);
    }

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto flipped = good;
    // Bytes 20 to 59 lie behind the 4-byte length and the 2-byte zlib header, so the damage falls
    // into the compressed data itself.
    for (size_t i = 20; i < 60; ++i) flipped[i] ^= 0x5A;
    auto longLength = good;
    const uint32_t more = static_cast<uint32_t>(SampleRecord().size() + 100);
    std::memcpy(longLength.data(), &more, 4);
    auto absurd = good;
    // A length close to 4 GiB has to end in CArchiveException like the other cases; an allocation
    // error of another type would fail the test.
    const uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(absurd.data(), &huge, 4);
    const Case cases[] = {{"truncated stream", truncated},
                          {"damaged stream", flipped},
                          {"length beyond the data", longLength},
                          {"absurd length", absurd},
                          {"shorter than the header", {1, 2}}};
    for (const Case& c : cases) {
        Put(c.bytes);
        EXPECT_THROW(CCompressArchive::ForLoad(path), CArchiveException) << c.what;
    }
    // A missing file must give the same exception type as a damaged one.
    std::filesystem::remove(path);
    EXPECT_THROW(CCompressArchive::ForLoad(path), CArchiveException);
}

}  // namespace
