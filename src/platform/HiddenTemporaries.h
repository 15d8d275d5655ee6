// Ashvale - platform layer
#pragma once

#include <string>

namespace ashvale {

// The hidden temporaries that writers make beside their targets (AtomicFile's files, AtomicFileSet's
// folders and links) are named ".<name>.ashvale-<process id>-<6 letters or digits>.tmp", followed by
// the target's extension where the writer needs it: the signature tells them from a user's files of
// a like name, and the process id whether their maker is still at work. While one exists its writer
// also holds a claim on the folder, so that writers of this process are never disturbed.

/// A fresh name of that form for `name` in `folder` ("" or ending with a separator): nothing is created.
/// `extension` (with its dot, or empty) ends it.
std::string TemporaryNameFor(const std::string& folder, const std::string& name, const std::string& extension = {});
/// True when a file name has the form of a hidden temporary.
bool IsTemporaryName(const std::string& name);
/// The process id in a hidden temporary's name; 0 for any other name.
long TemporaryMaker(const std::string& name);

/// A writer's claim on a folder for as long as it has temporaries there: a shared lock (flock) on the
/// folder, which a clean-up waits for every claim to leave before it starts. Where the folder cannot
/// be locked (it does not exist, or its file system has no locks) the claim holds nothing and writing
/// goes on as usual.
class CFolderClaim {
public:
    explicit CFolderClaim(const std::string& folder);
    ~CFolderClaim();
    CFolderClaim(const CFolderClaim&) = delete;
    CFolderClaim& operator=(const CFolderClaim&) = delete;

private:
    int m_fd = -1;
};

/// Makes a hidden temporary folder for `name` in `folder` (permissions as a new folder gets); its path,
/// or "" with `error` set to the system's error number. Hold a CFolderClaim on `folder` meanwhile.
std::string CreateTemporaryFolder(const std::string& folder, const std::string& name, int& error);

/// Removes from `folder` every hidden temporary of this user whose process is gone: those of writers
/// that were killed or crashed. False, with nothing removed, while some writer (of this process too)
/// holds a claim on the folder; other files, and temporaries of live processes, are never touched.
bool RemoveLeftovers(const std::string& folder);
/// RemoveLeftovers(folder) until it once succeeds in this process: the first writers into a folder
/// call it, so that a run clears what a killed run left there.
void RemoveLeftoversOnce(const std::string& folder);

}  // namespace ashvale
