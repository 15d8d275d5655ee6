// Ashvale - application shell: running a second instance of the program
#include "app/ChildProcess.h"

#include "platform/ProgramFiles.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <filesystem>

// Runs another program as a child process and waits for it to end, and works out which executable
// that should be. The launcher turns a vector of strings into the null-ended array posix_spawn
// expects, hands this process's environment on to the child and reports the result as a
// ChildOutcome.
extern char** environ;

namespace ashvale::app {

ChildOutcome CSpawnLauncher::RunAndWait(const std::vector<std::string>& argv) {
    ChildOutcome outcome;
    if (argv.empty()) {
        outcome.error = EINVAL;
        return outcome;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0].c_str(), nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        outcome.error = rc;
        return outcome;
    }
    outcome.started = true;
    int status = 0;
    pid_t waited;
    // A signal handled by this process can interrupt waitpid with EINTR while the child still
    // runs, so the wait is repeated until it gives a real result.
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == pid && WIFEXITED(status)) {
        outcome.exitAvailable = true;
        // Statuses from 128 up turn negative: 255 reads as -1, while 127 stays 127.
        outcome.exitCode = static_cast<int8_t>(static_cast<uint8_t>(WEXITSTATUS(status)));
    }
    return outcome;
}

std::string OwnExecutablePath(const char* argv0) {
    std::string path = ExecutablePath();
    if (path.empty() && argv0) path = argv0;
    return path;
}

std::string CommandLineExecutablePath() {
    const std::string own = OwnExecutablePath();
    if (std::filesystem::path(own).filename() != ASHVALE_DESKTOP_FILE) return own;
    const std::string beside = BesideExecutable(ASHVALE_COMMAND_LINE_FILE);
    std::error_code ec;
    return std::filesystem::exists(beside, ec) ? beside : own;
}

}  // namespace ashvale::app
