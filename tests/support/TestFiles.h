// Ashvale - test support: temporary folders and small files made by a test
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ashvale::test {

/// A fresh folder under the temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "asvtestXXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    /// Writes a file of the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        std::string path = m_path + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string Path(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct CommandOutcome {
    int exitCode = -1;   ///< -1 when it ended by a signal
    std::string output;  ///< stdout and stderr
};

/// Runs a shell command line and collects what it prints.
inline CommandOutcome RunShell(const std::string& command) {
    CommandOutcome o;
    std::FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return o;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) o.output.append(buffer, n);
    const int status = ::pclose(p);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

/// Runs a program with its arguments (each quoted for the shell) and collects what it prints.
inline CommandOutcome RunCapturing(const std::vector<std::string>& args) {
    std::string command;
    for (const std::string& arg : args) {
        command += " '";
        for (char c : arg) command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += "'";
    }
    return RunShell(command);
}

}  // namespace ashvale::test
