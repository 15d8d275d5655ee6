// Ashvale - platform layer
#include "platform/WriteFailures.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string_view>

namespace ashvale {

namespace {

// Gathers write failures in a process-wide list that exists only while a watch does. The mutex
// guards g_active, because Record may run on different threads; t_last belongs to its own thread
// and needs no lock.
std::mutex g_mutex;
std::unique_ptr<std::vector<std::string>> g_active;
thread_local std::string t_last;

}  // namespace

CWriteFailureWatch::CWriteFailureWatch() {
    std::lock_guard lock(g_mutex);
    g_active = std::make_unique<std::vector<std::string>>();
}

CWriteFailureWatch::~CWriteFailureWatch() {
    std::lock_guard lock(g_mutex);
    g_active.reset();
}

std::vector<std::string> CWriteFailureWatch::Failures() const {
    std::lock_guard lock(g_mutex);
    return g_active ? *g_active : std::vector<std::string>();
}

void CWriteFailureWatch::Record(const std::string& path, const std::string& reason) {
    const std::string failure = path + ": " + reason;
    // Kept even when no watch is active, so LastWriteFailure works without one.
    t_last = failure;
    std::lock_guard lock(g_mutex);
    // once per file: the first failure says why; an auto-save that fails again adds nothing
    const std::string file = path;
    // Including the ": " in the comparison keeps "out.a" from matching the record of "out.asc".
    if (g_active && std::none_of(g_active->begin(), g_active->end(), [&](const std::string& known) {
            return known.compare(0, file.size() + 2, file + ": ") == 0;
        }))
        g_active->push_back(failure);
}

// Empty until this thread records a failure; the reference then follows each later one.
const std::string& LastWriteFailure() {
    return t_last;
}

}  // namespace ashvale
