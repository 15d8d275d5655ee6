// Ashvale - platform layer
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ashvale {

/// A failure while reading or writing an archive. `m_cause` tells which kind.
class CArchiveException : public std::runtime_error {
public:
    enum Cause { none = 0, genericException = 1, readOnly = 2, endOfFile = 3, writeOnly = 4, badIndex = 5,
                 badClass = 6, badSchema = 7 };

    CArchiveException(Cause cause, const std::string& fileName, const std::string& detail = {});

    Cause m_cause;
    std::string m_strFileName;
};

/// Where an archive's bytes come from when loading.
class IByteSource {
public:
    virtual ~IByteSource() = default;
    /// Reads up to n bytes; returns how many were read (fewer only at the end of the data).
    virtual size_t Read(void* buffer, size_t n) = 0;
    /// Bytes left to read.
    virtual uint64_t Remaining() const = 0;
};

/// Where an archive's bytes go when storing.
class IByteSink {
public:
    virtual ~IByteSink() = default;
    virtual void Write(const void* data, size_t n) = 0;
    virtual void Flush() {}
};

/// A sequential binary archive with the little-endian encodings of the project files: 32-bit integers,
/// floats, doubles, one-byte booleans, length-prefixed 8-bit strings, element counts and byte arrays.
/// An archive either loads or stores. Reading past the end of the data, or a string or array shorter
/// than its announced length, throws CArchiveException(endOfFile); an announced length larger than the
/// bytes that remain is refused before anything is allocated.
class CArchive {
public:
    enum Mode { load, store };

    /// Loads from a file. Throws CArchiveException(genericException) when it cannot be opened.
    static CArchive OpenForLoad(const std::string& path);
    /// Stores into a file (created or truncated). Throws when it cannot be created.
    static CArchive OpenForStore(const std::string& path);
    /// Loads from a memory buffer that outlives the archive.
    static CArchive FromMemory(const void* data, size_t size, const std::string& name = "memory");
    /// Stores into a memory buffer that outlives the archive.
    static CArchive ToMemory(std::vector<uint8_t>& buffer, const std::string& name = "memory");

    CArchive(Mode mode, std::unique_ptr<IByteSource> source, std::unique_ptr<IByteSink> sink,
             std::string name);
    CArchive(CArchive&&) noexcept;
    CArchive& operator=(CArchive&&) noexcept;
    ~CArchive();

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    const std::string& FileName() const { return m_name; }
    /// Bytes left to load.
    uint64_t Remaining() const;
    /// Flushes a storing archive; further use is an error.
    void Close();

    // storing
    void WriteInt32(int32_t v);
    void WriteUInt32(uint32_t v);
    void WriteInt16(int16_t v);
    void WriteUInt16(uint16_t v);
    void WriteInt8(int8_t v);
    void WriteByte(uint8_t v);
    void WriteInt64(int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteBool(bool v);
    void WriteString(const std::string& s);
    void WriteCount(uint64_t n);
    void WriteBytes(const void* data, size_t n);
    /// Count, then the bytes.
    void WriteByteArray(const std::vector<uint8_t>& bytes);

    // loading
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int16_t ReadInt16();
    uint16_t ReadUInt16();
    int8_t ReadInt8();
    uint8_t ReadByte();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    float ReadFloat();
    double ReadDouble();
    bool ReadBool();
    std::string ReadString();
    uint64_t ReadCount();
    void ReadBytes(void* data, size_t n);
    std::vector<uint8_t> ReadByteArray();
    /// Skips n bytes (end-of-file when fewer remain).
    void Skip(uint64_t n);

    /// Throws CArchiveException(badSchema) naming this archive.
    [[noreturn]] void ThrowBadSchema(const std::string& detail) const;
    /// Throws CArchiveException(genericException) naming this archive.
    [[noreturn]] void ThrowGeneric(const std::string& detail) const;

    // stream-style helpers, so records read and write with one expression
    CArchive& operator<<(int32_t v) { WriteInt32(v); return *this; }
    CArchive& operator<<(double v) { WriteDouble(v); return *this; }
    CArchive& operator<<(float v) { WriteFloat(v); return *this; }
    CArchive& operator<<(bool v) { WriteBool(v); return *this; }
    CArchive& operator<<(const std::string& v) { WriteString(v); return *this; }
    CArchive& operator>>(int32_t& v) { v = ReadInt32(); return *this; }
    CArchive& operator>>(double& v) { v = ReadDouble(); return *this; }
    CArchive& operator>>(float& v) { v = ReadFloat(); return *this; }
    CArchive& operator>>(bool& v) { v = ReadBool(); return *this; }
    CArchive& operator>>(std::string& v) { v = ReadString(); return *this; }

private:
    void Put(const void* data, size_t n);
    void Get(void* data, size_t n);
    void RequireAvailable(uint64_t n) const;
    uint64_t ReadStringLength(bool& wide);

    Mode m_mode;
    std::unique_ptr<IByteSource> m_source;
    std::unique_ptr<IByteSink> m_sink;
    std::string m_name;
};

}  // namespace ashvale
