// Ashvale - platform layer
#pragma once

#include <string>

namespace ashvale {

// The hidden temporaries that writers make beside their targets (AtomicFile's files, AtomicFileSet's
// folders and links) are named ".<name>.<8 letters or digits>.tmp", followed by the target's
// extension where the writer needs it. While one exists its writer holds a claim on the folder, so
// that those a killed writer left behind can be told from those of a writer still at work, in this
// process or another, and removed.

/// A fresh name of that form for `name` in `folder` ("" or ending with a separator): nothing is created.
/// `extension` (with its dot, or empty) ends it.
std::string TemporaryNameFor(const std::string& folder, const std::string& name, const std::string& extension = {});
/// True when a file name has the form of a hidden temporary.
bool IsTemporaryName(const std::string& name);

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

/// Removes from `folder` every hidden temporary that no writer claims any more: those of writers that
/// were killed or crashed. False, with nothing removed, while some writer (of this process too) holds
/// a claim on the folder; other files are never touched.
bool RemoveLeftovers(const std::string& folder);
/// RemoveLeftovers(folder) until it once succeeds in this process: the first writers into a folder
/// call it, so that a run clears what a killed run left there.
void RemoveLeftoversOnce(const std::string& folder);

}  // namespace ashvale
