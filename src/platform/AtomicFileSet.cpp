// Ashvale - platform layer
#include "platform/AtomicFileSet.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/HiddenTemporaries.h"
#include "platform/Paths.h"
#include "platform/WriteFailures.h"

namespace ashvale {

namespace {

std::string Reason(int error) {
    return std::strerror(error != 0 ? error : EIO);
}

// Files a database driver keeps beside its file while it writes: never part of the set.
bool IsWorkingFile(const std::string& name) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const size_t n = std::strlen(suffix);
        if (name.size() > n && name.compare(name.size() - n, n, suffix) == 0) return true;
    }
    return false;
}

/// The plain files of a folder of the set, sorted, with `last` (when there) at the end.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& last) {
    std::vector<std::string> files;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return files;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat st {};
        if (IsWorkingFile(name) || IsTemporaryName(name) || ::lstat((folder + "/" + name).c_str(), &st) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        files.push_back(name);
    }
    ::closedir(dir);
    std::sort(files.begin(), files.end());
    const auto at = std::find(files.begin(), files.end(), last);
    if (at != files.end()) std::rotate(at, at + 1, files.end());
    return files;
}

// Errors of a file system that has no links of that kind (FAT, some network shares).
bool IsLinkRefused(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

bool IsPlainFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

/// 0, or the error number: `to` is made anew with the bytes of `from`.
int CopyNewFile(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    bool inKernel = true;  // copy_file_range where the file system has it, else read and write
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = inKernel ? ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0) : ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && inKernel && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
            inKernel = false;
            continue;
        }
        if (n < 0) {
            error = errno;
            break;
        }
        if (n == 0) break;
        for (ssize_t done = 0; !inKernel && done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                error = w < 0 ? errno : ENOSPC;
                break;
            }
            done += w;
        }
        if (error) break;
    }
    ::close(in);
    if (::close(out) != 0 && !error) error = errno;
    return error;
}

/// 0, or the error number of the first file or folder that could not be synced to the disk.
int Sync(const std::string& path, bool folder) {
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return errno;
    const int result = ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
    ::close(fd);
    return result;
}

void RemoveTree(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace

AtomicFileSet::AtomicFileSet(const std::string& target, const std::vector<std::string>& extensions)
    : m_target(NativePath(target)), m_folder(FolderOf(m_target)), m_name(FileNameOf(m_target)), m_extensions(extensions) {
    if (m_name.empty()) {
        Fail(EISDIR);
        return;
    }
    m_layerName = "." + m_name + ".layer";
    RemoveLeftoversOnce(m_folder);
    m_claim = std::make_unique<CFolderClaim>(m_folder);
    int error = 0;
    m_staging = CreateTemporaryFolder(m_folder, m_name, error);
    if (m_staging.empty()) {
        Fail(error);
        m_claim.reset();
    }
}

AtomicFileSet::~AtomicFileSet() {
    Discard();
}

bool AtomicFileSet::Fail(int error) {
    if (m_error.empty()) {
        m_error = m_target + ": " + Reason(error);
        CWriteFailureWatch::Record(m_target, Reason(error));
    }
    return false;
}

bool AtomicFileSet::Publish() {
    if (!IsOpen() || m_done) return false;
    // A library that makes its file only when it closes it (FlatGeobuf writes to an unnamed file
    // until then) has nothing to publish yet: what was published before stays.
    if (FilesIn(m_staging, m_name).empty()) return true;
    int error = 0;
    const std::string state = CreateTemporaryFolder(m_folder, m_name, error);
    if (state.empty()) return Fail(error);
    for (const std::string& file : FilesIn(m_staging, m_name)) {
        error = CopyNewFile(m_staging + "/" + file, state + "/" + file);
        if (error) {
            RemoveTree(state);
            return Fail(error);
        }
    }
    return Install(state);
}

bool AtomicFileSet::Commit() {
    if (m_done) return m_committed;
    m_done = true;
    if (!IsOpen()) return false;
    const std::string state = std::exchange(m_staging, std::string());
    m_committed = Install(state);
    if (m_committed && m_links && IsLinkOfSet(m_name)) MoveOutOfLayer();
    m_claim.reset();
    return m_committed;
}

void AtomicFileSet::Discard() {
    if (!m_staging.empty()) RemoveTree(m_staging);
    m_staging.clear();
    m_done = true;
    m_claim.reset();
}

bool AtomicFileSet::Install(const std::string& state) {
    const std::vector<std::string> members = FilesIn(state, m_name);
    // On the disk before it is switched in, so that a crash of the machine cannot publish a state
    // whose files were never written.
    int error = members.empty() ? ENOENT : 0;
    for (size_t k = 0; k < members.size() && !error; ++k) error = Sync(state + "/" + members[k], false);
    if (!error) error = Sync(state, true);
    bool ok = error ? Fail(error)
              : members.size() == 1 && members[0] == m_name ? InstallOneFile(state)
              : m_links ? InstallByLinks(state, members)
                        : InstallFileByFile(state, members);
    RemoveTree(state);  // whatever is left there: the state replaced, or the one that failed
    if (ok && (error = Sync(m_folder.empty() ? "." : m_folder, true)) != 0) ok = Fail(error);
    return ok;
}

bool AtomicFileSet::InstallOneFile(const std::string& state) {
    return ::rename((state + "/" + m_name).c_str(), m_target.c_str()) == 0 || Fail(errno);
}

bool AtomicFileSet::InstallFileByFile(const std::string& state, const std::vector<std::string>& members) {
    for (const std::string& name : members)  // (the target's own last: it is never there without the others)
        if (::rename((state + "/" + name).c_str(), InFolder(name).c_str()) != 0) return Fail(errno);
    for (const std::string& extension : m_extensions) {
        const std::string name = FileNameOf(ReplaceExtension(m_target, extension));
        if (std::find(members.begin(), members.end(), name) == members.end() && IsPlainFile(InFolder(name)))
            ::unlink(InFolder(name).c_str());
    }
    return true;
}

bool AtomicFileSet::IsLinkOfSet(const std::string& name) const {
    char content[4096];
    const ssize_t n = ::readlink(InFolder(name).c_str(), content, sizeof content);
    return n > 0 && std::string(content, static_cast<size_t>(n)) == LinkTo(name);
}

bool AtomicFileSet::InstallByLinks(const std::string& state, const std::vector<std::string>& members) {
    const std::string layer = InFolder(m_layerName);
    // The files of the new state and of the published one (in the hidden folder, or plain files of a
    // finished set), the target's own last.
    std::vector<std::string> names(members.begin(), members.end() - (members.back() == m_name ? 1 : 0));
    auto add = [&names, this](const std::string& name) {
        if (name != m_name && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const std::string& name : FilesIn(layer, m_name)) add(name);
    for (const std::string& extension : m_extensions) {
        const std::string name = FileNameOf(ReplaceExtension(m_target, extension));
        if (IsPlainFile(InFolder(name))) add(name);
    }
    names.push_back(m_name);

    // 1. A link for each name that has none yet, made under a hidden name: nothing a reader sees changes.
    std::vector<std::pair<std::string, std::string>> pending;  // (hidden link, name)
    auto dropPending = [&pending] {
        for (const auto& link : pending) ::unlink(link.first.c_str());
        pending.clear();
    };
    for (const std::string& name : names) {
        if (IsLinkOfSet(name)) continue;
        const std::string link = TemporaryNameFor(m_folder, name);
        if (::symlink(LinkTo(name).c_str(), link.c_str()) != 0) {
            const int error = errno;
            dropPending();
            if (!IsLinkRefused(error)) return Fail(error);
            m_links = false;
            return InstallFileByFile(state, members);
        }
        pending.emplace_back(link, name);
    }

    // 2. A plain file of the set (a finished set) takes a second name in the hidden folder, and its link
    //    then takes its place: the name reads the same bytes throughout, now through the folder.
    for (auto it = pending.begin(); it != pending.end();) {
        const std::string& name = it->second;
        if (!IsPlainFile(InFolder(name))) {
            ++it;
            continue;
        }
        if (::mkdir(layer.c_str(), 0777) != 0 && errno != EEXIST) {
            const int error = errno;
            dropPending();
            return Fail(error);
        }
        const std::string second = TemporaryNameFor(layer + "/", name);
        if (::link(InFolder(name).c_str(), second.c_str()) != 0 ||
            ::rename(second.c_str(), (layer + "/" + name).c_str()) != 0 ||
            ::rename(it->first.c_str(), InFolder(name).c_str()) != 0) {
            const int error = errno;
            ::unlink(second.c_str());
            dropPending();
            if (!IsLinkRefused(error)) return Fail(error);
            m_links = false;
            return InstallFileByFile(state, members);
        }
        it = pending.erase(it);
    }

    // 3. The switch: every name of the set follows the hidden folder at once.
    if (::renameat2(AT_FDCWD, state.c_str(), AT_FDCWD, layer.c_str(), RENAME_EXCHANGE) != 0) {
        int error = errno;
        if (error == ENOENT) {  // nothing published yet
            error = ::rename(state.c_str(), layer.c_str()) == 0 ? 0 : errno;
        } else if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) {
            // No exchange on this file system: the published folder steps aside first, so that for a
            // moment the set reads as absent, never as mixed.
            const std::string old = TemporaryNameFor(m_folder, m_name);
            error = ::rename(layer.c_str(), old.c_str()) == 0 && ::rename(state.c_str(), layer.c_str()) == 0 ? 0 : errno;
            RemoveTree(old);
        }
        if (error) {
            dropPending();
            return Fail(error);
        }
    }

    // 4. Names new to the set, the target's own last; then links to files the new state does not have.
    for (const auto& [link, name] : pending) {
        if (::rename(link.c_str(), InFolder(name).c_str()) != 0) {
            const int error = errno;
            dropPending();
            return Fail(error);
        }
    }
    pending.clear();
    for (const std::string& name : names)
        if (std::find(members.begin(), members.end(), name) == members.end() && IsLinkOfSet(name))
            ::unlink(InFolder(name).c_str());
    return true;
}

void AtomicFileSet::MoveOutOfLayer() {
    // Each file over its own link: the name reads the same bytes before and after, and the set is of
    // one state at every step. The target's own goes last, as everywhere.
    const std::string layer = InFolder(m_layerName);
    for (const std::string& name : FilesIn(layer, m_name))
        if (!IsLinkOfSet(name) || ::rename((layer + "/" + name).c_str(), InFolder(name).c_str()) != 0) return;
    DIR* dir = ::opendir(layer.c_str());
    if (dir) {  // what a killed writer may have left inside
        while (const dirent* entry = ::readdir(dir))
            if (IsTemporaryName(entry->d_name)) ::unlink((layer + "/" + entry->d_name).c_str());
        ::closedir(dir);
    }
    ::rmdir(layer.c_str());
    Sync(m_folder.empty() ? "." : m_folder, true);
}

}  // namespace ashvale
