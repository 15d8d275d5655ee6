// Ashvale - application shell: process control (the throttle)
#pragma once

#include <cstdint>
#include <string>

namespace ashvale::app {

/// How much of the machine a run may use: parallel fires (workers of the simulation loop) and the
/// engine threads of one fire. Level 0 = fewer, 1 = normal, 2 = lots (any other value acts as 2).
struct CThrottle {
    int32_t m_nThrottle = 1;
    int32_t m_nWorkers = 1;
    int32_t m_nThreadsPerWorker = 1;
};

/// The throttle of a level on a machine with `processors` logical processors and `memoryBytes` of
/// physical memory: W = min(P, whole GiB + 1) (at least 1), threads per worker = P / W; level 1
/// halves W (at least 1), level 0 gives one worker of one thread.
CThrottle ApplyThrottle(int32_t level, int64_t processors, uint64_t memoryBytes);
/// The same on this machine (processors available to the process, total physical memory).
CThrottle ApplyThrottle(int32_t level);

int64_t LogicalProcessors();
uint64_t PhysicalMemoryBytes();
/// The memory budget of a run's per-cell output values for a setting in MiB (0: a quarter of the
/// physical memory).
uint64_t OutputMemoryBudget(int megabytes);

/// The per-user settings of the program: an INI file, $XDG_CONFIG_HOME/Ashvale/ashvale.conf (else
/// ~/.config/Ashvale/ashvale.conf), with sections and "key=value" lines. The desktop front end keeps
/// the same values; the core never reads settings, it receives them.
class CAppSettings {
public:
    /// The settings file of this user.
    static std::string DefaultPath();
    explicit CAppSettings(std::string path = DefaultPath()) : m_path(std::move(path)) {}

    /// The integer value of section/key, or `fallback` when it is missing or not a number.
    int ReadInt(const std::string& section, const std::string& key, int fallback) const;
    /// Sets section/key, keeping every other line of the file; creates the folder and the file when
    /// needed. False when the file cannot be written.
    bool WriteInt(const std::string& section, const std::string& key, int value) const;

    /// "Settings"/"Throttle", default 1.
    int Throttle() const { return ReadInt("Settings", "Throttle", 1); }
    /// "Settings"/"MemoryBudgetMB": mebibytes the per-cell values of a run's outputs may hold in
    /// memory before they go to disk; 0 (the default) = a quarter of the machine's memory.
    int MemoryBudgetMB() const { return ReadInt("Settings", "MemoryBudgetMB", 0); }
    /// "Settings"/"SharedStreamOrder": 1 draws every fire from the run's four shared streams in the
    /// order the workers reach them; default 0, streams of each iteration or listed fire.
    bool SharedStreamOrder() const { return ReadInt("Settings", "SharedStreamOrder", 0) == 1; }
    /// "Settings"/"RunLogInLanguage": 1 writes the run log's times and progress lines in the user's
    /// language too (they are English by default, whatever the language).
    bool RunLogInLanguage() const { return ReadInt("Settings", "RunLogInLanguage", 0) == 1; }

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace ashvale::app
