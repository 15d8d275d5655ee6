// Ashvale - platform layer
#include "platform/Archive.h"

#include "platform/AtomicFile.h"

#include <bit>
#include <cstring>
#include <sys/stat.h>

// Reads and writes binary archives of plain values, strings and byte arrays, over a file or a
// block of memory. The open functions give a CArchive either a source or a sink; typed reads end
// in Get and typed writes in Put, which turn a wrong direction or a short read into a
// CArchiveException. Numbers are copied as they lie in memory, so the byte order checked here is
// part of the format. Lengths are stored in a prefix that grows with the value, and readers
// compare them with the data left before allocating. A store to a file takes effect only through
// Close.
static_assert(std::endian::native == std::endian::little, "archives are written on little-endian hosts");

namespace ashvale {

namespace {

const char* CauseText(CArchiveException::Cause cause) {
    switch (cause) {
    case CArchiveException::endOfFile: return "unexpected end of file";
    case CArchiveException::badSchema: return "unexpected record version";
    case CArchiveException::readOnly: return "archive is read-only";
    case CArchiveException::writeOnly: return "archive is write-only";
    default: return "archive error";
    }
}

// Owns the open file and closes it. The bytes left are counted down from the size given at
// opening, so asking for them needs no seek.
class FileSource : public IByteSource {
public:
    FileSource(std::FILE* f, uint64_t size) : m_file(f), m_left(size) {}
    ~FileSource() override { std::fclose(m_file); }
    size_t Read(void* buffer, size_t n) override {
        size_t got = std::fread(buffer, 1, n, m_file);
        // Stops at 0 instead of wrapping round when the file has grown since it was opened and
        // yields more than its first size.
        m_left -= got < m_left ? got : m_left;
        return got;
    }
    uint64_t Remaining() const override { return m_left; }

private:
    std::FILE* m_file;
    uint64_t m_left;
};

// Writes through a temporary file that replaces the target only when the archive is closed; a store
// that fails or is abandoned leaves the old file as it was.
class FileSink : public IByteSink {
public:
    explicit FileSink(std::unique_ptr<AtomicFile> file) : m_file(std::move(file)) {}
    void Write(const void* data, size_t n) override {
        if (!m_file->Write({static_cast<const char*>(data), n}))
            throw CArchiveException(CArchiveException::genericException, m_file->TargetPath(), Reason());
    }
    void Flush() override {
        if (!m_file->Commit())
            throw CArchiveException(CArchiveException::genericException, m_file->TargetPath(), Reason());
    }

private:
    // The exception puts the file name in front itself, so the path and the two characters after
    // it are cut from the error: "a.bin: disk full" for target "a.bin" gives "disk full". An error
    // too short for that becomes "write failed".
    std::string Reason() const {
        const std::string& e = m_file->Error();
        return e.size() > m_file->TargetPath().size() + 2 ? e.substr(m_file->TargetPath().size() + 2) : "write failed";
    }
    std::unique_ptr<AtomicFile> m_file;
};

// Reads straight from the caller's bytes without copying them, so they must stay in place while
// the archive is in use.
class MemorySource : public IByteSource {
public:
    MemorySource(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data)), m_size(size) {}
    size_t Read(void* buffer, size_t n) override {
        // Compares with the bytes left rather than adding n to the position, which could overflow
        // for a huge n.
        size_t take = n < m_size - m_pos ? n : m_size - m_pos;
        if (take) std::memcpy(buffer, m_data + m_pos, take);
        m_pos += take;
        return take;
    }
    uint64_t Remaining() const override { return m_size - m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Appends to the caller's vector after whatever it already holds, and keeps a reference: the
// vector must outlive the archive.
class MemorySink : public IByteSink {
public:
    explicit MemorySink(std::vector<uint8_t>& buffer) : m_buffer(buffer) {}
    void Write(const void* data, size_t n) override {
        const auto* p = static_cast<const uint8_t*>(data);
        m_buffer.insert(m_buffer.end(), p, p + n);
    }

private:
    std::vector<uint8_t>& m_buffer;
};

}  // namespace

CArchiveException::CArchiveException(Cause cause, const std::string& fileName, const std::string& detail)
    : std::runtime_error(fileName + ": " + CauseText(cause) + (detail.empty() ? "" : " (" + detail + ")")),
      m_cause(cause),
      m_strFileName(fileName) {}

// The size comes from the opened handle, so it belongs to the very file being read even if the
// path is replaced meanwhile. Once built, the source owns the handle; before that, the failure
// branch has to close it.
CArchive CArchive::OpenForLoad(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    struct stat st {};
    if (!f || fstat(fileno(f), &st) != 0) {
        if (f) std::fclose(f);
        throw CArchiveException(CArchiveException::genericException, path, "cannot open for reading");
    }
    return CArchive(load, std::make_unique<FileSource>(f, static_cast<uint64_t>(st.st_size)), nullptr, path);
}

CArchive CArchive::OpenForStore(const std::string& path) {
    auto file = std::make_unique<AtomicFile>(path);
    if (!file->IsOpen()) throw CArchiveException(CArchiveException::genericException, path, "cannot create");
    return CArchive(store, nullptr, std::make_unique<FileSink>(std::move(file)), path);
}

CArchive CArchive::FromMemory(const void* data, size_t size, const std::string& name) {
    return CArchive(load, std::make_unique<MemorySource>(data, size), nullptr, name);
}

CArchive CArchive::ToMemory(std::vector<uint8_t>& buffer, const std::string& name) {
    return CArchive(store, nullptr, std::make_unique<MemorySink>(buffer), name);
}

// The functions above pass exactly one of source and sink; the null one, not the mode, is what Put
// and Get test to refuse the wrong direction.
CArchive::CArchive(Mode mode, std::unique_ptr<IByteSource> source, std::unique_ptr<IByteSink> sink,
                   std::string name)
    : m_mode(mode), m_source(std::move(source)), m_sink(std::move(sink)), m_name(std::move(name)) {}

CArchive::CArchive(CArchive&&) noexcept = default;
CArchive& CArchive::operator=(CArchive&&) noexcept = default;
CArchive::~CArchive() = default;

uint64_t CArchive::Remaining() const {
    return m_source ? m_source->Remaining() : 0;
}

// Must be called to keep a stored file: the destructor does not call it. It throws when the commit
// fails and does nothing on a loading archive.
void CArchive::Close() {
    if (m_sink) m_sink->Flush();
}

void CArchive::Put(const void* data, size_t n) {
    if (!m_sink) throw CArchiveException(CArchiveException::readOnly, m_name);
    m_sink->Write(data, n);
}

void CArchive::Get(void* data, size_t n) {
    if (!m_source) throw CArchiveException(CArchiveException::writeOnly, m_name);
    // A partial read counts as the end of the file, and the destination may already be partly
    // overwritten when this throws.
    if (m_source->Read(data, n) != n) throw CArchiveException(CArchiveException::endOfFile, m_name);
}

// Called before memory is sized from a length found in the data, so that a damaged length ends in
// an exception instead of a huge allocation.
void CArchive::RequireAvailable(uint64_t n) const {
    if (!m_source) throw CArchiveException(CArchiveException::writeOnly, m_name);
    if (n > m_source->Remaining())
        throw CArchiveException(CArchiveException::endOfFile, m_name,
                                "announced length " + std::to_string(n) + " exceeds the data left");
}

void CArchive::ThrowBadSchema(const std::string& detail) const {
    throw CArchiveException(CArchiveException::badSchema, m_name, detail);
}

void CArchive::ThrowGeneric(const std::string& detail) const {
    throw CArchiveException(CArchiveException::genericException, m_name, detail);
}

void CArchive::WriteInt32(int32_t v) { Put(&v, 4); }
void CArchive::WriteUInt32(uint32_t v) { Put(&v, 4); }
void CArchive::WriteInt16(int16_t v) { Put(&v, 2); }
void CArchive::WriteUInt16(uint16_t v) { Put(&v, 2); }
void CArchive::WriteInt8(int8_t v) { Put(&v, 1); }
void CArchive::WriteByte(uint8_t v) { Put(&v, 1); }
void CArchive::WriteInt64(int64_t v) { Put(&v, 8); }
void CArchive::WriteFloat(float v) { Put(&v, 4); }
void CArchive::WriteDouble(double v) { Put(&v, 8); }
void CArchive::WriteBool(bool v) { WriteByte(v ? 1 : 0); }
void CArchive::WriteBytes(const void* data, size_t n) {
    // An empty block never reaches the sink, so its data pointer may be null.
    if (n) Put(data, n);
}

// The length takes 1, 3, 7 or 15 bytes, each all-ones value announcing the next wider field. A
// length of 300 is written as FF 2C 01, followed by the characters.
void CArchive::WriteString(const std::string& s) {
    const uint64_t n = s.size();
    if (n < 0xFF) {
        WriteByte(static_cast<uint8_t>(n));
    } else {
        WriteByte(0xFF);
        // Stops one short of the usual limit because ReadStringLength takes 0xFFFE as the 16-bit
        // character marker; a length of 65534 therefore goes into the 32-bit field.
        if (n < 0xFFFE) {
            WriteUInt16(static_cast<uint16_t>(n));
        } else {
            WriteUInt16(0xFFFF);
            if (n < 0xFFFFFFFFull) {
                WriteUInt32(static_cast<uint32_t>(n));
            } else {
                WriteUInt32(0xFFFFFFFFu);
                WriteInt64(static_cast<int64_t>(n));
            }
        }
    }
    WriteBytes(s.data(), s.size());
}

// Unlike a string length, a count starts at 16 bits and has no marker value: 65534 is written as
// FE FF, while 65535 becomes FF FF followed by FF FF 00 00.
void CArchive::WriteCount(uint64_t n) {
    if (n < 0xFFFF) {
        WriteUInt16(static_cast<uint16_t>(n));
    } else {
        WriteUInt16(0xFFFF);
        if (n < 0xFFFFFFFFull) {
            WriteUInt32(static_cast<uint32_t>(n));
        } else {
            WriteUInt32(0xFFFFFFFFu);
            WriteInt64(static_cast<int64_t>(n));
        }
    }
}

void CArchive::WriteByteArray(const std::vector<uint8_t>& bytes) {
    WriteCount(bytes.size());
    WriteBytes(bytes.data(), bytes.size());
}

// In these readers the variable needs no initial value: Get either fills it completely or throws.
int32_t CArchive::ReadInt32() { int32_t v; Get(&v, 4); return v; }
uint32_t CArchive::ReadUInt32() { uint32_t v; Get(&v, 4); return v; }
int16_t CArchive::ReadInt16() { int16_t v; Get(&v, 2); return v; }
uint16_t CArchive::ReadUInt16() { uint16_t v; Get(&v, 2); return v; }
int8_t CArchive::ReadInt8() { int8_t v; Get(&v, 1); return v; }
uint8_t CArchive::ReadByte() { uint8_t v; Get(&v, 1); return v; }
int64_t CArchive::ReadInt64() { int64_t v; Get(&v, 8); return v; }
uint64_t CArchive::ReadUInt64() { uint64_t v; Get(&v, 8); return v; }
float CArchive::ReadFloat() { float v; Get(&v, 4); return v; }
double CArchive::ReadDouble() { double v; Get(&v, 8); return v; }
bool CArchive::ReadBool() { return ReadByte() != 0; }

void CArchive::ReadBytes(void* data, size_t n) {
    if (n) Get(data, n);
}

// The whole distance is checked first, so a skip that is too long throws before consuming
// anything. Otherwise the bytes are read and dropped in blocks: 10000 goes as 4096, 4096 and 1808.
void CArchive::Skip(uint64_t n) {
    RequireAvailable(n);
    char buffer[4096];
    while (n) {
        size_t step = n < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer;
        Get(buffer, step);
        n -= step;
    }
}

// Returns a number of characters, which is half the number of bytes when `wide` is set. The bytes
// FF FE FF 03 give 3 with `wide` true, so 6 bytes of text follow.
uint64_t CArchive::ReadStringLength(bool& wide) {
    wide = false;
    uint8_t b = ReadByte();
    if (b < 0xFF) return b;
    uint16_t w = ReadUInt16();
    if (w == 0xFFFE) {
        // 16-bit character marker: the length prefix follows and counts 2-byte characters.
        wide = true;
        b = ReadByte();
        if (b < 0xFF) return b;
        // The marker is not looked for a second time: after it, 0xFFFE is an ordinary length of
        // 65534.
        w = ReadUInt16();
    }
    if (w < 0xFFFF) return w;
    uint32_t d = ReadUInt32();
    if (d < 0xFFFFFFFFu) return d;
    return ReadUInt64();
}

std::string CArchive::ReadString() {
    bool wide = false;
    const uint64_t length = ReadStringLength(wide);
    const uint64_t bytes = wide ? length * 2 : length;
    // Doubling such a length wraps round, and 2^63 characters would seem to need 0 bytes. Asking
    // for the largest possible amount makes the check fail instead.
    if (wide && length > (UINT64_MAX / 2)) RequireAvailable(UINT64_MAX);
    RequireAvailable(bytes);
    if (!wide) {
        std::string s(static_cast<size_t>(length), '\0');
        ReadBytes(s.data(), s.size());
        return s;
    }
    std::string s;
    s.reserve(static_cast<size_t>(length));
    for (uint64_t i = 0; i < length; ++i) {
        // Works on single 16-bit units, so a character stored as a surrogate pair becomes two
        // question marks.
        uint16_t c = ReadUInt16();
        // 16-bit text is narrowed to 8 bits; characters beyond Latin-1 become '?'.
        s.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    }
    return s;
}

// Mirrors WriteCount. The result is not compared with the data left, since the size of an element
// is unknown here; a caller must do that before allocating, as ReadByteArray does.
uint64_t CArchive::ReadCount() {
    uint16_t w = ReadUInt16();
    if (w < 0xFFFF) return w;
    uint32_t d = ReadUInt32();
    if (d < 0xFFFFFFFFu) return d;
    return ReadUInt64();
}

std::vector<uint8_t> CArchive::ReadByteArray() {
    const uint64_t n = ReadCount();
    RequireAvailable(n);
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    ReadBytes(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace ashvale
