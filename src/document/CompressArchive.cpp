// Ashvale - project document: the compressed archive of transport files
#include "document/CompressArchive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <zlib.h>

#include "platform/AtomicFile.h"

namespace ashvale {

// Collects the record in memory; Flush (the archive's Close) compresses it into the file.
class CCompressArchive::Sink : public IByteSink {
public:
    Sink(std::unique_ptr<AtomicFile> file, std::string name) : m_file(std::move(file)), m_name(std::move(name)) {}
    // Accepts bytes only while the file object exists; after Flush or Abort it has been released
    // and a write throws.
    void Write(const void* data, size_t n) override {
        if (!m_file) throw CArchiveException(CArchiveException::genericException, m_name, "archive closed");
        if (m_buffer.size() + n > m_buffer.capacity()) {
            // Capacity grows in whole steps, with one added after the division: a need of 25 MiB
            // reserves 30 MiB, and exactly 20 MiB also reserves 30. This keeps many small writes
            // from reallocating the buffer each time.
            size_t steps = (m_buffer.size() + n) / kGrowStep + 1;
            m_buffer.reserve(steps * kGrowStep);
        }
        const auto* p = static_cast<const uint8_t*>(data);
        m_buffer.insert(m_buffer.end(), p, p + n);
    }
    // Runs its work once. The file object is released at the end, so a second call returns at
    // once.
    void Flush() override {
        if (!m_file) return;
        std::vector<uint8_t> packed = Pack(m_buffer);
        // Swapping with an empty vector gives the memory back, which clear would not do, before
        // the packed bytes are written.
        std::vector<uint8_t>().swap(m_buffer);
        // Commit is reached only when Write succeeds, so a partly written file is never committed.
        const bool ok = m_file->Write({reinterpret_cast<const char*>(packed.data()), packed.size()}) && m_file->Commit();
        // The error text is copied first because the reset below destroys the object that holds
        // it.
        const std::string error = m_file->Error();
        m_file.reset();
        if (!ok) throw CArchiveException(CArchiveException::genericException, m_name, error);
    }
    // With the file object gone, a later Flush returns without writing and a later Write throws.
    void Abort() {
        std::vector<uint8_t>().swap(m_buffer);
        m_file.reset();  // the old file stays
    }

private:
    std::unique_ptr<AtomicFile> m_file;
    std::string m_name;
    std::vector<uint8_t> m_buffer;
};

// Serves the inflated record.
class CCompressArchive::Source : public IByteSource {
public:
    explicit Source(std::vector<uint8_t> data) : m_data(std::move(data)) {}
    size_t Read(void* buffer, size_t n) override {
        // Hands out at most what is left: with 10 bytes, position 8 and a request for 5, it
        // returns 2, and at the end 0. The position never passes the size, so the subtraction
        // cannot wrap.
        size_t take = n < m_data.size() - m_pos ? n : m_data.size() - m_pos;
        if (take) std::memcpy(buffer, m_data.data() + m_pos, take);
        m_pos += take;
        return take;
    }
    uint64_t Remaining() const override { return m_data.size() - m_pos; }

private:
    std::vector<uint8_t> m_data;
    size_t m_pos = 0;
};

// The base class owns the sink; storing is a second pointer to the same object, kept for Abort,
// and is null when loading.
CCompressArchive::CCompressArchive(Mode mode, std::unique_ptr<IByteSource> source, std::unique_ptr<IByteSink> sink,
                                   Sink* storing, std::string name)
    : CArchive(mode, std::move(source), std::move(sink), std::move(name)), m_pSink(storing) {}

CCompressArchive CCompressArchive::ForStore(const std::string& path) {
    auto file = std::make_unique<AtomicFile>(path);
    if (!file->IsOpen()) throw CArchiveException(CArchiveException::genericException, path, "cannot create");
    auto sink = std::make_unique<Sink>(std::move(file), path);
    // The plain pointer is taken before the sink is moved into the archive. It stays valid because
    // the move hands over ownership, not the object itself.
    Sink* raw = sink.get();
    return CCompressArchive(store, nullptr, std::move(sink), raw, path);
}

CCompressArchive CCompressArchive::ForLoad(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CArchiveException(CArchiveException::genericException, path, "cannot open for reading");
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Records find the transport file's folder from the archive's name: the full path.
    std::error_code ec;
    std::string full = std::filesystem::absolute(path, ec).string();
    // If no absolute path can be formed, the path is used as given.
    if (ec) full = path;
    return CCompressArchive(load, std::make_unique<Source>(Unpack(file, full)), nullptr, nullptr, full);
}

void CCompressArchive::Abort() {
    // A loading archive has no sink, so the call does nothing.
    if (m_pSink) m_pSink->Abort();
}

std::vector<uint8_t> CCompressArchive::Pack(const std::vector<uint8_t>& record) {
    // The header holds the length in 32 bits, so a longer record could not be described.
    if (record.size() > 0xFFFFFFFFull)
        throw CArchiveException(CArchiveException::genericException, "transport", "record larger than 4 GiB");
    const uLong u = static_cast<uLong>(record.size());
    // compress2 reads capacity as the space available and overwrites it with the size produced. A
    // record of 1000 bytes gets at least 1262 bytes of room.
    uLongf capacity = std::max<uLong>(u + u / 4 + 12, compressBound(u));
    std::vector<uint8_t> out(4 + capacity);
    const uint32_t u32 = static_cast<uint32_t>(u);
    std::memcpy(out.data(), &u32, 4);  // little-endian host (the archive checks this)
    int rc = compress2(out.data() + 4, &capacity, record.data(), u, Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        throw CArchiveException(CArchiveException::genericException, "transport", "compression failed");
    // Cuts the unused room away, leaving the four header bytes and the stream.
    out.resize(4 + capacity);
    return out;
}

std::vector<uint8_t> CCompressArchive::Unpack(const std::vector<uint8_t>& file, const std::string& name) {
    if (file.size() < 4)
        throw CArchiveException(CArchiveException::endOfFile, name, "transport file shorter than its header");
    uint32_t u = 0;
    std::memcpy(&u, file.data(), 4);
    const uint64_t compressed = file.size() - 4;
    // Deflate never packs more than about 1032 bytes into one; a larger claim is a damaged header,
    // refused before the buffer is allocated.
    if (static_cast<uint64_t>(u) > compressed * 1032 + 64)
        throw CArchiveException(CArchiveException::genericException, name,
                                "length field " + std::to_string(u) + " does not match the compressed data");
    std::vector<uint8_t> out(u);
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw CArchiveException(CArchiveException::genericException, name, "inflate initialisation failed");
    // zlib declares its input pointer without const, but inflate only reads from it.
    zs.next_in = const_cast<Bytef*>(file.data() + 4);
    zs.avail_in = static_cast<uInt>(compressed);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(u);
    int rc = Z_OK;
    // Ends when the output is full, the stream ends or inflate reports an error. For a length of 0
    // it never runs, and the empty result is returned below.
    while (zs.avail_out > 0) {
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK) break;
    }
    const uint64_t produced = zs.total_out;
    // Released before the outcome is judged, so the returns and throws below need no clean-up of
    // their own.
    inflateEnd(&zs);
    if (rc == Z_STREAM_END && produced == u) return out;
    if (rc == Z_OK && zs.avail_out == 0) return out;  // U reached: the rest of the stream is not read
    if (rc == Z_STREAM_END)
        throw CArchiveException(CArchiveException::genericException, name,
                                "length field " + std::to_string(u) + " larger than the data (" +
                                    std::to_string(produced) + " bytes)");
    // inflate gives this code when it can make no progress; with output room still left, the input
    // has run out.
    if (rc == Z_BUF_ERROR)
        throw CArchiveException(CArchiveException::endOfFile, name, "compressed data cut short");
    throw CArchiveException(CArchiveException::genericException, name, "compressed data damaged");
}

}  // namespace ashvale
