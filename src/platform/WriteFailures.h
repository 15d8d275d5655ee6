// Ashvale - platform layer
#pragma once

#include <string>
#include <vector>

namespace ashvale {

/// Collects, while it lives, every file that could not be written through an AtomicFile on any
/// thread of the process, so that a run whose outputs failed is not reported as a success. One watch
/// at a time: a run installs it around its loop and asks it at the end.
class CWriteFailureWatch {
public:
    CWriteFailureWatch();
    ~CWriteFailureWatch();
    CWriteFailureWatch(const CWriteFailureWatch&) = delete;
    CWriteFailureWatch& operator=(const CWriteFailureWatch&) = delete;

    /// "<path>: <reason>" of each failed file, once per file (its first failure), in the order they failed.
    std::vector<std::string> Failures() const;

    /// Records that `path` could not be written, and why, with the watch that is active, if any
    /// (AtomicFile calls it).
    static void Record(const std::string& path, const std::string& reason);
};

/// The failure last recorded on this thread ("<path>: <reason>"), for writers that return only a flag.
const std::string& LastWriteFailure();

}  // namespace ashvale
