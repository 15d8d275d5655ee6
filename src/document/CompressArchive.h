// Ashvale - project document: the compressed archive of transport files
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"

namespace ashvale {

/// The archive of a transport file (".asvT"): it behaves as the plain project archive, but its bytes
/// live in memory. The file holds U, the length of the uncompressed record (unsigned 32-bit,
/// little-endian), followed by the record as one zlib stream at the default compression level.
///
/// Storing: the record goes to a memory buffer; Close compresses it and writes U and the stream to the
/// file (nothing is written before Close; Abort discards the buffer). Loading: the constructor reads
/// the whole file and inflates exactly U bytes, which the archive then serves; the archive's file name
/// is the transport file's full path so that records can find its folder. A length field larger than
/// the data, a damaged stream or a file shorter than its header is a CArchiveException; a length
/// field smaller than the data is read up to U bytes, and the record reader meets the end of the data.
class CCompressArchive : public CArchive {
public:
    /// Growth step of the storing buffer (10 MiB).
    static constexpr size_t kGrowStep = 0xA00000;

    /// A storing archive that will write `path` on Close. Throws CArchiveException(genericException)
    /// when the file cannot be created.
    static CCompressArchive ForStore(const std::string& path);
    /// A loading archive over the transport file `path`. Throws CArchiveException when the file cannot
    /// be opened or its contents cannot be inflated.
    static CCompressArchive ForLoad(const std::string& path);

    /// Storing: frees the buffer without writing anything.
    void Abort();

    /// Compresses a plain record the way Close writes it: U then the zlib stream.
    static std::vector<uint8_t> Pack(const std::vector<uint8_t>& record);
    /// Inflates the contents of a transport file (U then the stream) into exactly U bytes.
    /// `name` is used in the error texts.
    static std::vector<uint8_t> Unpack(const std::vector<uint8_t>& file, const std::string& name);

private:
    class Sink;
    class Source;
    CCompressArchive(Mode mode, std::unique_ptr<IByteSource> source, std::unique_ptr<IByteSink> sink,
                     Sink* storing, std::string name);

    Sink* m_pSink = nullptr;  ///< the storing sink, owned by the base archive
};

}  // namespace ashvale
