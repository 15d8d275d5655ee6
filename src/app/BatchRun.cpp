// Ashvale - application shell: batch runs
#include "app/BatchRun.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/AppStrings.h"
#include "platform/Archive.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/SameFile.h"
#include "platform/RunLog.h"
#include "platform/TimeFormat.h"

namespace ashvale::app {

// Runs the projects named in a list one after another, each in a separate process, and logs the
// outcome beside the list. RunBatch empties the log, reads the list and passes each entry to
// RunProjectEntry, which writes a small job file holding the project path, starts the executable
// on it, waits, logs the result and deletes the job file. ReadBatchJob and BatchJobProblem serve
// the other end: one reads the path back, the other explains why a job file cannot be used. Create
// must come before Append, which writes nothing until a log could be created.
void CBatchLog::Create(const std::string& path) {
    m_path = path;
    std::FILE* f = std::fopen(path.c_str(), "w");
    m_open = f != nullptr;
    if (f) std::fclose(f);
}

// The file is not held open between calls; each text is added through the path. If the log could
// not be created, texts are dropped and the batch still runs.
void CBatchLog::Append(const std::string& text) {
    if (m_open) AppendToFile(m_path, text);
}

// "runs.TXT" gives "runs.log", while "runs.lst", whose ending is not replaced, gives
// "runs.lst.log".
std::string BatchLogPathFor(const std::string& listPath) {
    if (EndsWithNoCase(listPath, ".txt")) return listPath.substr(0, listPath.size() - 4) + ".log";
    return listPath + ".log";
}

// "fire.asv" gives "fire.asvb", the ending that BatchJobProblem refuses for a project.
std::string BatchJobPathFor(const std::string& projectPath) {
    return projectPath + "b";
}

// The path must stay the only thing written: BatchJobProblem rejects a job file with anything
// after it.
void WriteBatchJob(const std::string& jobPath, const std::string& projectPath) {
    CArchive ar = CArchive::OpenForStore(jobPath);
    ar.WriteString(projectPath);
    ar.Close();
}

// Makes none of the checks of BatchJobProblem and catches no archive error.
std::string ReadBatchJob(const std::string& jobPath) {
    CArchive ar = CArchive::OpenForLoad(jobPath);
    return ar.ReadString();
}

// Returns an empty string when the job can be run, otherwise a message naming the file and the
// reason. The job file itself is checked first, then the project it names.
std::string BatchJobProblem(const std::string& jobPath) {
    const std::string job = "the batch job file " + jobPath;
    struct stat st {};
    if (::stat(NativePath(jobPath).c_str(), &st) != 0) return job + ": " + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return job + " is a folder";
    // (a path is a few hundred bytes: a large file is no job, and is not read)
    if (st.st_size > (1 << 20)) return job + " is not a batch job file: " + std::to_string(st.st_size) + " bytes";
    std::ifstream in(NativePath(jobPath), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && !in) return job + ": " + std::strerror(errno);
    if (bytes.empty()) return job + " is empty: a batch job file holds the path of the project to run";
    std::string project;
    try {
        CArchive ar = CArchive::FromMemory(bytes.data(), bytes.size(), jobPath);
        project = ar.ReadString();
        // (a job file holds nothing after the path: what it holds must be what writing the path gives)
        std::vector<uint8_t> again;
        CArchive store = CArchive::ToMemory(again);
        store.WriteString(project);
        store.Close();
        // Only the lengths are compared, so three stray bytes after the path are reported as "3
        // bytes follow the project path".
        if (again.size() != bytes.size())
            return job + " is not a batch job file: " + std::to_string(bytes.size() - again.size()) +
                   " bytes follow the project path";
    } catch (const CArchiveException& e) {
        return job + " is not a batch job file: it ends before the project path it should hold (" + e.what() + ")";
    }
    const std::string named = job + " names the project \"" + project + "\"";
    if (project.empty()) return named + ", which is no file";
    if (::stat(NativePath(project).c_str(), &st) != 0) return named + ": " + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return named + ", which is a folder";
    if (SameFile(project, jobPath)) return named + ", which is the job file itself";
    if (EndsWithNoCase(project, ".asvb")) return named + ", which is a batch job file, not a project";
    return {};
}

// Returns false only when the list cannot be opened. Blank lines are kept as empty entries, so
// they count in the progress text and RunProjectEntry logs them as missing files.
bool ReadBatchList(const std::string& listPath, std::vector<std::string>& entries) {
    entries.clear();
    std::FILE* f = std::fopen(NativePath(listPath).c_str(), "r");
    if (!f) return false;
    // Whole lines, however long: a path longer than a fixed buffer must not become several projects.
    char* line = nullptr;
    // getline allocates the buffer and enlarges it as needed, reusing it for each line, so it is
    // freed once, after the loop.
    size_t capacity = 0;
    ssize_t n = 0;
    while ((n = ::getline(&line, &capacity, f)) >= 0) {
        std::string entry(line, static_cast<size_t>(n));
        // The carriage return is removed only in front of a newline: "a.asv\r\n" becomes "a.asv".
        if (!entry.empty() && entry.back() == '\n') {
            entry.pop_back();
            if (!entry.empty() && entry.back() == '\r') entry.pop_back();
        }
        entries.push_back(entry);
    }
    std::free(line);
    std::fclose(f);
    return true;
}

bool RunProjectEntry(std::string projectPath, CBatchLog& log, const BatchEnvironment& env) {
    if (!projectPath.empty() && projectPath.back() == '\n') projectPath.pop_back();
    const std::string started = FormatLogTime(env.clock());
    const std::string heading = "Simulation: " + projectPath + " at " + started + "\n";

    // Opening the file tests that it can be read as well as that it exists; an empty path is not
    // tried at all.
    std::FILE* probe = projectPath.empty() ? nullptr : std::fopen(NativePath(projectPath).c_str(), "rb");
    if (!probe) {
        log.Append(heading + "\t*** Error: input file does not exist\n");
        return false;
    }
    std::fclose(probe);

    const std::string jobPath = BatchJobPathFor(NativePath(projectPath));
    struct stat st {};
    // lstat does not follow links, so even a symbolic link whose target is gone counts as an
    // existing file and is left alone.
    if (!env.overwriteJobFiles && ::lstat(jobPath.c_str(), &st) == 0) {
        log.Append(heading + "\t*** Error: " + jobPath + " exists and is not overwritten\n");
        return false;
    }
    try {
        WriteBatchJob(jobPath, projectPath);
    } catch (const CArchiveException&) {
        // The second instance cannot be given its job file: it cannot be started.
        log.Append(heading + StringPrintf("CreateProcess failed (%d)\n", errno != 0 ? errno : EIO));
        return false;
    }
    // Blocks until the child ends, so projects never overlap and the clock read below gives the
    // end time.
    ChildOutcome outcome = env.launcher->RunAndWait({env.executable, jobPath});
    if (!outcome.started) {
        log.Append(heading + StringPrintf("CreateProcess failed (%d)\n", outcome.error));
        return false;
    }
    std::string lines = heading;
    const std::string ended = FormatLogTime(env.clock());
    if (outcome.exitAvailable) {
        lines += "Run completed at " + ended + " with code " + std::to_string(outcome.exitCode) + ".\n";
        if (outcome.exitCode != 0) lines += "\t*** Errors were detected ***\n";
    } else {
        lines += "Run completed at " + ended + " with no error code available.\n";
    }
    // Heading and result go out in one piece, so the log shows nothing of a project while it is
    // running.
    log.Append(lines);
    DeleteFileQuietly(jobPath);
    // Without failOnExitCode a project that ran counts as a success whatever its code: code 3 is
    // logged as an error, yet the result is true.
    return !env.failOnExitCode || (outcome.exitAvailable && outcome.exitCode == 0);
}

bool RunBatch(const std::string& listPath, const BatchEnvironment& env, IReporter& reporter) {
    CBatchLog log;
    // Created before the list is read, so that a list that cannot be opened still leaves a log
    // saying so.
    log.Create(BatchLogPathFor(listPath));
    const std::string header =
        "Starting batch: " + listPath + "\n" + "start time: " + FormatLogTime(env.clock()) + "\n";
    std::vector<std::string> entries;
    if (!ReadBatchList(listPath, entries)) {
        log.Append(header + "Error opening batch file\n");
        reporter.MessageBox(AppText(IDS_APP_BATCH_ERRORS), IReporter::Kind::Warning);
        return false;
    }
    log.Append(header);
    bool allOk = true;
    for (size_t k = 0; k < entries.size(); ++k) {
        reporter.SetStatusText(FormatMessage(AppText(IDS_APP_BATCH_PROGRESS),
                                             {static_cast<int64_t>(k + 1), static_cast<int64_t>(entries.size()),
                                              entries[k]}));
        // The call stands left of && so that it is made even after an earlier failure; the other
        // way round, the first failed project would keep the rest from running.
        allOk = RunProjectEntry(entries[k], log, env) && allOk;
    }
    log.Append("Batch complete at: " + FormatLogTime(env.clock()) + "\n");
    reporter.MessageBox(AppText(allOk ? IDS_APP_BATCH_NORMAL : IDS_APP_BATCH_ERRORS),
                        allOk ? IReporter::Kind::Information : IReporter::Kind::Warning);
    return allOk;
}

}  // namespace ashvale::app
