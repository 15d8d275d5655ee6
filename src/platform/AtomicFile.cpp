// Ashvale - platform layer
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/HiddenTemporaries.h"
#include "platform/Paths.h"
#include "platform/StopRequest.h"
#include "platform/WriteFailures.h"

namespace ashvale {

namespace {

// Zero would read as success, so a failure without an errno is reported as EIO.
std::string Reason(int error) {
    return std::strerror(error != 0 ? error : EIO);
}

const char* NodeKind(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

std::string OutputNodeProblem(const std::string& path) {
    const std::string native = NativePath(path);
    struct stat st {};
    // A path that cannot be examined counts as no problem, so a target that does not exist yet
    // passes. A folder passes too, and the rename over it fails later in Commit().
    if (native.empty() || ::stat(native.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return {};
    if (native.rfind("/dev/", 0) == 0) return {};
    return native + " is " + NodeKind(st.st_mode) +
           ", not a regular file: outputs are written to files (name a device by its /dev path to write to it)";
}

AtomicFile::AtomicFile(const std::string& target) : m_target(NativePath(target)) {
    if (m_target.empty() || m_target.back() == '/') {
        Fail(EISDIR);
        return;
    }
    if (const std::string problem = OutputNodeProblem(m_target); !problem.empty()) {
        m_error = problem;
        // Skips the path and the four characters of " is ", since the path is recorded separately:
        // for "/tmp/p" the text from position 10 on is kept, "a FIFO (named pipe), not a regular
        // file...".
        CWriteFailureWatch::Record(m_target, problem.substr(m_target.size() + 4));
        return;
    }
    struct stat st {};
    // OutputNodeProblem() has turned away such nodes elsewhere, so only those under /dev get here.
    if (::stat(m_target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        // A device or a pipe (/dev/null, a FIFO, standard output): there is no file to replace, and
        // replacing the node would be a loss of its own; it is written in place.
        m_fd = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC);
        if (m_fd < 0) Fail(errno);
        m_temp = m_target;
        // With m_temp equal to the target, this flag is what keeps Commit() and Discard() from
        // renaming or unlinking the device node itself.
        m_inPlace = true;
        return;
    }
    // The temporary is hidden, unique, and keeps the target's extension, since some writers choose
    // their format or companion files by it.
    const std::string folder = FolderOf(m_target);
    RemoveLeftoversOnce(folder);
    m_claim = std::make_unique<CFolderClaim>(folder);
    // Only a name already taken is worth another try; any other error would recur, so it ends the
    // loop at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = TemporaryNameFor(folder, FileTitleOf(m_target), ExtensionOf(m_target));
        // 0666 before the umask: the permissions a file made by fopen would get.
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_temp = std::move(candidate);
            return;
        }
        if (errno != EEXIST) {
            Fail(errno);
            return;
        }
    }
    Fail(EEXIST);
}

AtomicFile::~AtomicFile() {
    Discard();
}

// Keeps the first failure only, since later ones are usually its consequences. The constant false
// lets callers return or assign the result directly.
bool AtomicFile::Fail(int error) {
    if (m_error.empty()) {
        m_error = m_target + ": " + Reason(error);
        CWriteFailureWatch::Record(m_target, Reason(error));
    }
    return false;
}

bool AtomicFile::Write(std::string_view bytes) {
    if (!m_error.empty() || m_fd < 0) return false;
    while (!bytes.empty()) {
        ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        // A stop request ends a write that waits (a pipe whose reader is slow or gone).
        if (n < 0 && errno == EINTR && !CStopRequest::Pending()) continue;
        // A write that accepts nothing without an error counts as a full disk; otherwise the loop
        // would never end.
        if (n <= 0) return Fail(n < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::FILE* AtomicFile::Stream() {
    if (!m_stream && m_fd >= 0 && !m_done) {
        // The stream writes through Write(), so its first failure keeps the system's reason, which
        // stdio itself would lose by the time the file is closed.
        cookie_io_functions_t io{};
        io.write = [](void* cookie, const char* data, size_t size) -> ssize_t {
            // Write() loops until all bytes are out, so stdio gets either the full size or a
            // failure, never a partial count.
            return static_cast<AtomicFile*>(cookie)->Write({data, size}) ? static_cast<ssize_t>(size) : -1;
        };
        m_stream = ::fopencookie(this, "wb", io);
        if (!m_stream) Fail(errno);
    }
    return m_stream;
}

bool AtomicFile::Close(bool toDisk) {
    bool ok = true;
    if (m_stream) {
        // Must come before the descriptor is closed: fclose pushes the buffered bytes through
        // Write(), which needs m_fd. The cookie has no close function, so m_fd stays open for the
        // sync below.
        if (std::fclose(m_stream) != 0) ok = Fail(errno);
        m_stream = nullptr;
    }
    if (m_fd >= 0) {
        // EINVAL means that the descriptor cannot be synced, as with a pipe or some devices, and
        // is no loss of data.
        if (toDisk && ::fsync(m_fd) != 0 && errno != EINVAL) ok = Fail(errno);
        if (::close(m_fd) != 0 && ok) ok = Fail(errno);
        m_fd = -1;
    }
    // An earlier failed Write() also counts here, even when closing succeeds, so Commit() never
    // renames a truncated file.
    return ok && m_error.empty();
}

bool AtomicFile::Commit() {
    if (m_done) return m_committed;
    bool ok = Close() && !m_temp.empty();
    m_done = true;
    // Close() has synced the data by now, so the target's name never moves to contents still
    // waiting to be written.
    if (ok && !m_inPlace && ::rename(m_temp.c_str(), m_target.c_str()) != 0) ok = Fail(errno);
    if (!ok && !m_temp.empty() && !m_inPlace) ::unlink(m_temp.c_str());
    // Does nothing when a reason is already recorded; it only ensures that a failure here leaves
    // Error() filled.
    if (!ok) Fail(EIO);
    m_committed = ok;
    m_claim.reset();
    return ok;
}

bool AtomicFile::CommitCompanion(const std::string& extension) {
    // Commit() sets m_done, which is why a companion has to be moved before it.
    if (m_done || m_inPlace || !m_error.empty()) return false;
    const std::string written = ReplaceExtension(m_temp, extension);
    struct stat st {};
    if (::lstat(written.c_str(), &st) != 0) return true;  // the library wrote none
    const std::string companion = ReplaceExtension(m_target, extension);
    if (::rename(written.c_str(), companion.c_str()) == 0) return true;
    // Saved first, because the unlink may overwrite errno.
    const int error = errno;
    ::unlink(written.c_str());
    // Set directly, as Fail() would name the main target. The recorded error also makes a
    // following Commit() fail, so the old target stays.
    m_error = companion + ": " + Reason(error);
    CWriteFailureWatch::Record(companion, Reason(error));
    return false;
}

bool AtomicFile::Abandon(const std::string& reason) {
    if (m_error.empty() && !m_done) {
        const std::string why = reason.empty() ? Reason(EIO) : reason;
        m_error = m_target + ": " + why;
        CWriteFailureWatch::Record(m_target, why);
    }
    Discard();
    return false;
}

void AtomicFile::Discard() {
    // Makes the destructor harmless after a successful Commit().
    if (m_done) return;
    Close(false);  // removed next: nothing of it needs to reach the disk
    m_done = true;
    if (!m_temp.empty() && !m_inPlace) ::unlink(m_temp.c_str());
    m_claim.reset();
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    AtomicFile file(path);
    // Stops at the first step that fails; Discard() then removes the temporary if Commit() was not
    // reached, and leaves the error text in place.
    bool ok = file.IsOpen() && file.Write(bytes) && file.Commit();
    if (!ok) {
        file.Discard();
        if (error) *error = file.Error();
    }
    return ok;
}

bool CopyFileAtomically(const std::string& from, const std::string& target, std::string* error) {
    const std::string source = NativePath(from);
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        if (error) *error = source + ": " + Reason(errno);
        return false;
    }
    // Made only once the source is open, so a missing source leaves no temporary behind.
    AtomicFile out(target);
    char buffer[1 << 16];
    ssize_t n = 0;
    while ((n = ::read(in, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.Abandon("cannot read " + source + ": " + Reason(errno));
            break;
        }
        // No handling is needed here: the error kept by Write() makes the Commit() below fail and
        // remove the temporary.
        if (!out.Write({buffer, static_cast<size_t>(n)})) break;
    }
    ::close(in);
    // Also reached after a failed read; Abandon() has then finished the object, so this returns
    // false and Error() still names the source.
    const bool ok = out.Commit();
    if (!ok && error) *error = out.Error();
    return ok;
}

}  // namespace ashvale
