// Ashvale - platform layer
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace ashvale {

class CFolderClaim;

/// A file written under a temporary name in the target's own folder and renamed over the target only
/// once it is complete, so that a reader sees the old file or the new one, never a half. The temporary
/// file is created exclusively (O_CREAT|O_EXCL), so it is never opened through a symbolic link planted
/// at its name, and the rename replaces a link at the target instead of writing through it. A file
/// neither committed nor kept is removed with the object, and the old target stays as it was. A target
/// that is a device or a pipe (/dev/null, a FIFO) is written in place, as there is no file to replace.
///
/// Write through Write(), through Stream() (stdio), or, for libraries that open files by name (GDAL),
/// hand them TempPath() and call Commit() once they have closed it. One object, one thread.
///
/// The temporary file is named as HiddenTemporaries.h says: one that a killed writer left behind is
/// removed by the next AtomicFile made in its folder (by a later run).
class AtomicFile {
public:
    /// Creates the temporary file beside `target` ("\\" separates folders as "/" does). Check IsOpen();
    /// on failure Error() names the target and the reason.
    explicit AtomicFile(const std::string& target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    /// The target as this system opens it.
    const std::string& TargetPath() const { return m_target; }
    /// The temporary file that becomes the target; it keeps the target's extension.
    const std::string& TempPath() const { return m_temp; }

    /// Appends bytes (after what Stream() holds only once that is flushed). False (and Error() set) on
    /// the first failure; later writes do nothing.
    bool Write(std::string_view bytes);
    /// A stdio stream over the temporary file, opened on first use; its errors surface in Commit().
    std::FILE* Stream();

    /// Flushes the data to the disk, closes the file and renames it over the target. False when any
    /// step failed (or an earlier write did): the temporary file is removed and the target is left as
    /// it was. Only the first call does anything; after Discard() it fails.
    bool Commit();
    /// For a library that wrote TempPath() by name and a companion file beside it, named as the
    /// temporary with `extension` (".prj") for its own (GDAL's ASCII grids do): moves the companion
    /// over the target's companion of that extension. True too when the library wrote none; false
    /// (Error() naming the companion) when it cannot be moved. Call it before Commit().
    bool CommitCompanion(const std::string& extension);
    /// Removes the temporary file; the target is left as it was.
    void Discard();
    /// Discard() after a failure the writer found itself (a library's error text): recorded as Error()
    /// "<target>: <reason>" unless an earlier failure was. Returns false, for `return file.Abandon(...)`.
    bool Abandon(const std::string& reason);

    /// "<target>: <reason>" of the first failure, the reason as the system words it; empty while none.
    /// Every failure is also recorded with the active CWriteFailureWatch and as LastWriteFailure().
    const std::string& Error() const { return m_error; }

private:
    bool Fail(int error);
    /// Closes the file; `toDisk` flushes its data to the disk first.
    bool Close(bool toDisk = true);

    std::string m_target;
    std::string m_temp;
    std::string m_error;
    int m_fd = -1;
    std::FILE* m_stream = nullptr;
    std::unique_ptr<CFolderClaim> m_claim;  ///< on the target's folder while the temporary exists
    bool m_done = false;
    bool m_committed = false;
    bool m_inPlace = false;
};

/// Writes `bytes` as the whole new content of `path` through an AtomicFile. On failure, false, the old
/// file intact, and `error` (when given) set to "<path>: <reason>".
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

/// Empty when an output may be written at `path`; else why not: the path names something that is
/// neither a regular file nor a folder (a FIFO, a socket, a device), which would block the writer or
/// never hold the file, outside /dev, where a device is named on purpose (/dev/null, /dev/stdout).
std::string OutputNodeProblem(const std::string& path);

/// Copies the file `from` over `target` through an AtomicFile: `target` gets the usual permissions of a
/// new file, a link at its name is replaced rather than followed, and a failed copy keeps the old file.
/// On failure, false and `error` (when given) set to "<path>: <reason>".
bool CopyFileAtomically(const std::string& from, const std::string& target, std::string* error = nullptr);

}  // namespace ashvale
