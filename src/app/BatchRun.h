// Ashvale - application shell: batch runs
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "app/ChildProcess.h"

namespace ashvale {
class IReporter;
}

namespace ashvale::app {

/// The log of a batch run or a replication: created anew by Create; each Append opens, writes the
/// text unchanged and closes the file. A log that cannot be created stays off and the run goes on.
class CBatchLog {
public:
    void Create(const std::string& path);
    void Append(const std::string& text);
    bool IsOpen() const { return m_open; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    bool m_open = false;
};

/// The batch log of a list: a final ".txt" (any letter case) becomes ".log", otherwise ".log" is
/// appended.
std::string BatchLogPathFor(const std::string& listPath);
/// The batch job file of a project: the project path with "b" appended.
std::string BatchJobPathFor(const std::string& projectPath);

/// Writes a batch job file: an archive holding the one project path. Throws CArchiveException.
void WriteBatchJob(const std::string& jobPath, const std::string& projectPath);
/// Reads the project path of a batch job file. Throws CArchiveException.
std::string ReadBatchJob(const std::string& jobPath);
/// What is wrong with the batch job file `jobPath`, naming it: not a readable file, empty, not the one
/// project path a job holds (cut short, bytes after it), or naming a project that is not there, is a
/// folder, or is a batch job file (itself included). Empty when the job can be run.
std::string BatchJobProblem(const std::string& jobPath);

/// The entries of a batch list: one per line, read in pieces of at most 258 characters, the line
/// feed (and a carriage return before it) removed; a blank line is an entry too. False when the list
/// cannot be opened.
bool ReadBatchList(const std::string& listPath, std::vector<std::string>& entries);

/// How the runner starts the second instance and tells the time.
struct BatchEnvironment {
    std::string executable;  ///< full path of the program
    IProcessLauncher* launcher = nullptr;
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };
    /// Whether a batch job file may replace a file of its name that exists already (the user agreed).
    bool overwriteJobFiles = false;
    /// Whether a job that ends with a non-zero code fails the entry (strict batches).
    bool failOnExitCode = false;
};

/// The environment variable that makes a batch job's process refuse a project whose stored inputs
/// could not be read whole ("1"); set by strict batches for the processes they start.
inline constexpr const char* kStrictEnvironment = "ASHVALE_STRICT";

/// Runs one project in a second instance (`executable JOB.asvb`) and logs its lines. Returns false
/// when the project cannot be opened or the instance cannot be started; a non-zero exit code is
/// marked in the log only.
bool RunProjectEntry(std::string projectPath, CBatchLog& log, const BatchEnvironment& env);

/// A whole batch run of a list: the log beside the list, every entry in order, and the final message
/// ("Batch job normal completion." or "Batch job complete with ERRORS.") through the reporter.
/// Returns true when every entry's runner succeeded.
bool RunBatch(const std::string& listPath, const BatchEnvironment& env, IReporter& reporter);

}  // namespace ashvale::app
