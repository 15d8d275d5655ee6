// Ashvale - application shell: running a second instance of the program
#pragma once

#include <string>
#include <vector>

namespace ashvale::app {

/// What became of a child process.
struct ChildOutcome {
    bool started = false;       ///< false: it could not be started (see error)
    int error = 0;              ///< errno of a failed start
    bool exitAvailable = false;  ///< false when the child ended by a signal
    int exitCode = 0;           ///< the exit status read as a signed byte, so that -1 reads -1
};

/// Starts programs and waits for them. The real one uses posix_spawn with an argument vector (never a
/// shell); tests substitute their own.
class IProcessLauncher {
public:
    virtual ~IProcessLauncher() = default;
    /// Runs argv[0] with the arguments argv and waits, without a time limit, until it ends.
    virtual ChildOutcome RunAndWait(const std::vector<std::string>& argv) = 0;
};

class CSpawnLauncher : public IProcessLauncher {
public:
    ChildOutcome RunAndWait(const std::vector<std::string>& argv) override;
};

/// The full path of this program's executable (/proc/self/exe), or argv0 when it cannot be read.
std::string OwnExecutablePath(const char* argv0 = nullptr);
/// The program that runs projects for the desktop application: in the desktop front end's executable
/// the command-line program beside it, which loads no Qt (this executable when it is missing).
std::string CommandLineExecutablePath();

}  // namespace ashvale::app
