// Ashvale - platform layer
#pragma once

#include <mutex>
#include <string>

namespace ashvale {

/// A text log that is complete on disk after every line: each Append opens the file, writes the text
/// unchanged and closes it again, so the log survives an abnormal end of the process.
class RunLog {
public:
    /// Stores the path, enables the log and deletes any existing file of that name.
    void Open(const std::string& path);
    /// Appends text; nothing while the log is disabled. Returns false when the file cannot be written.
    bool Append(const std::string& text);
    void Disable();

    const std::string& Path() const { return m_path; }
    bool IsEnabled() const { return m_enabled; }

private:
    std::string m_path;
    bool m_enabled = false;
    std::mutex m_mutex;
};

/// Appends text to a file (created when missing) and closes it. Returns false on failure.
bool AppendToFile(const std::string& path, const std::string& text);

}  // namespace ashvale
