// Ashvale - engine interface
#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace ashvale {

/// The optional debug trace of a run: an unbuffered text file that receives markers and lines from
/// every worker thread. It is on only for runs whose BP map file name starts with an underscore, and
/// stays off without error when its folder does not exist.
class CDebugTrace {
public:
    ~CDebugTrace() { Close(); }

    /// Opens the trace at `path` when the title of `bpMapFile` (name without folder and extension)
    /// starts with "_". Returns whether the trace is on.
    bool OpenFor(const std::string& bpMapFile, const std::string& path);
    void Close();
    bool IsOn() const { return m_on.load(std::memory_order_acquire); }
    /// Writes text unchanged (nothing when off).
    void Write(const std::string& text);
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    std::FILE* m_file = nullptr;
    std::mutex m_mutex;
    // Whether a file is open, read without the lock: every worker writes to the trace a few times per
    // fire, and nearly always it is off.
    std::atomic<bool> m_on{false};
};

/// The error log of a run: entries "tag text\n" appended to the run log file (opened, positioned at
/// its end and closed per entry), one at a time, and echoed to the debug trace when that is on.
class CRunErrorLog {
public:
    void SetPath(const std::string& path) { m_path = path; }
    const std::string& Path() const { return m_path; }
    void SetTrace(CDebugTrace* trace) { m_trace = trace; }
    CDebugTrace* Trace() const { return m_trace; }

    void Write(const std::string& tag, const std::string& text);

    /// While held, entries are kept here instead of written (a process of a shared run whose log
    /// process 0 writes); TakeHeld() hands them over and forgets them.
    void Hold(bool held);
    std::string TakeHeld();
    /// Entries as Write makes them, from another process, appended as they are.
    void WriteEntries(const std::string& entries);

private:
    bool m_bHeld = false;
    std::string m_held;
    std::string m_path;
    CDebugTrace* m_trace = nullptr;  ///< not owned
    std::mutex m_mutex;
};

}  // namespace ashvale
