// Ashvale - application shell: start-up and the forms of the command line without a sub-command
#include "app/Startup.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/AppStrings.h"
#include "app/BatchRun.h"
#include "app/RunReportWriter.h"
#include "engine/CaldrixComponent.h"
#include "engine/EngineStrings.h"
#include "platform/ProgramVersion.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/StopRequest.h"
#include "document/ASHVALEDoc.h"

namespace ashvale::app {

namespace {

constexpr int kEngineVersionAttribute = 205;

// An unattended job's reporter: silent, but it keeps the last error for the job's one line on stderr.
class CJobReporter : public CBatchReporter {
public:
    // Only errors are kept, and a later one replaces an earlier one. Warnings, such as a run
    // report that failed, never reach the job's line on stderr.
    void MessageBox(const std::string& text, Kind kind) override {
        if (kind == Kind::Error) lastError = text;
    }
    std::string lastError;
};
constexpr int kEngineVersionDetailAttribute = 206;

std::string ErrorText(const caldrix::Error& e) {
    return SystemMessageText(e.code(), e.description());
}

}  // namespace

// No failure of the engine ends start-up: each is shown through the reporter, the version texts
// not obtained stay empty, and the throttle and other settings are still filled in.
StartupState Startup(IReporter& reporter, const CAppSettings& settings) {
    StartupState state;
    state.language = LanguageFromEnvironment();
    // Set before the engine is probed, so that the messages below come out in the user's language.
    CStringTable::Instance().SetLanguage(state.language);

    // Declared before the engine pointer, so it is destroyed after it.
    CCaldrixComponent probe;
    std::unique_ptr<caldrix::IEngine> engine = CreateEngineInstance();
    if (!engine) {
        reporter.MessageBox(FormatMessage(EngineText(IDS_CREATE_INSTANCE_FAILED), {int64_t{0x80004005}}),
                            IReporter::Kind::Error);
    } else {
        try {
            engine->Initialize();
        } catch (const caldrix::Error& e) {
            reporter.MessageBox(FormatMessage(AppText(IDS_APP_ENGINE_INITIALIZE), {ErrorText(e)}),
                                IReporter::Kind::Error);
        }
        // Tried even when Initialize failed, so one broken engine can show two messages. If the
        // second query throws, the first text is kept.
        try {
            state.engineVersion = engine->GetTextAttribute(kEngineVersionAttribute);
            state.engineVersionDetail = engine->GetTextAttribute(kEngineVersionDetailAttribute);
        } catch (const caldrix::Error& e) {
            reporter.MessageBox(FormatMessage(AppText(IDS_APP_ENGINE_VERSION_ERROR), {ErrorText(e)}),
                                IReporter::Kind::Error);
        }
        // The engine was needed only for its version texts, so an error while closing it is
        // dropped without a message.
        try {
            engine->UnInitialize();
        } catch (const caldrix::Error&) {
        }
    }
    state.throttle = ApplyThrottle(settings.Throttle());
    state.outputMemoryBudget = OutputMemoryBudget(settings.MemoryBudgetMB());
    state.sharedStreamOrder = settings.SharedStreamOrder();
    state.runLogInLanguage = settings.RunLogInLanguage();
    return state;
}

// Both callers do this before OnOpenDocument, because opening a batch job file also runs it and
// the run needs these values.
void ApplyStartup(const StartupState& state, CASHVALEDoc& doc) {
    doc.m_csEngineVersion = state.engineVersion;
    doc.m_csEngineVersionDetail = state.engineVersionDetail;
    doc.m_nWorkers = state.throttle.m_nWorkers;
    doc.m_nEngineThreads = state.throttle.m_nThreadsPerWorker;
    doc.m_nOutputMemoryBudget = state.outputMemoryBudget;
    doc.m_bSharedStreamOrder = state.sharedStreamOrder;
    doc.m_bRunLogInLanguage = state.runLogInLanguage;
    // The lambda captures nothing and takes everything from the document passed to it, so it stays
    // valid after state is gone.
    doc.m_writeRunReport = [](CASHVALEDoc& run) {
        RunReportRequest request;
        request.bpMap = NativePath(run.m_settings.m_csBPMapFile);
        // A bare file name has no parent: "bp.asc" gives an empty folder and the current directory
        // is used, while "out/bp.asc" gives "out".
        const std::filesystem::path folder = std::filesystem::path(request.bpMap).parent_path();
        request.folder = folder.empty() ? std::filesystem::current_path().string() : folder.string();
        std::string written, warnings, error;
        // A failed report is shown as a warning, not an error. On success the path and the history
        // warnings are not used; this request names no history.
        if (!WriteRunReport(request, written, warnings, error))
            run.Reporter().MessageBox(FormatMessage(AppText(IDS_APP_RUN_REPORT_FAILED), {error}), IReporter::Kind::Warning);
    };
}

// The job branch keeps messages back and answers with the run's own code; the other branch shows
// messages as they come and answers 0 or 1. Both follow the same order: reporter, Startup,
// document, ApplyStartup, open.
int OpenCommandLineFile(const std::string& path) {
    if (EndsWithNoCase(path, ".asvb")) {
        // The second instance of a batch run: no window, no message, the run's exit code.
        if (const std::string problem = BatchJobProblem(path); !problem.empty()) {
            std::cerr << "ashvale: " << problem << "\n";
            return -1;
        }
        CJobReporter reporter;
        CStopRequest::InstallSignalHandlers();
        const StartupState state = Startup(reporter);
        // The document is given the reporter declared above it, and being declared later it is
        // destroyed first.
        CASHVALEDoc doc(reporter);
        ApplyStartup(state, doc);
        doc.m_bBatch = 1;
        // RunBatchList sets this variable to "1" for the processes it starts. Unset, or any other
        // text such as "true", leaves strict mode off.
        const char* strict = std::getenv(kStrictEnvironment);
        doc.m_bStrict = strict && std::string(strict) == "1";
        const bool opened = doc.OnOpenDocument(path);
        // Shown on stderr, which the batch's own process passes on: the job's log is the run log.
        const std::vector<std::string> substitutions = doc.Substitutions();
        if (!substitutions.empty())
            PrintSubstitutions(substitutions, std::string("ashvale: ") + (doc.m_bStrict ? "not run (strict): " : "warning: ") +
                                                  NativePath(doc.m_csBatchProjectPath) + " could not be read whole; " +
                                                  (doc.m_bStrict ? "these inputs would be replaced:" : "the run used replaced inputs:"));
        if (!opened) {
            // (the project the job names could not be read: the run's own messages stay unshown)
            if (!reporter.lastError.empty())
                std::cerr << "ashvale: the batch job " << path << " did not run: " << reporter.lastError << "\n";
            return -1;
        }
        // A job that ran always asks to quit with its code; an empty file ran nothing.
        const int code = reporter.QuitRequested() ? reporter.QuitCode() : -1;
        // Other codes pass without a line here; -1 gets one only if an error text was kept.
        if (code == -1 && !reporter.lastError.empty())
            std::cerr << "ashvale: the batch job " << path << " ended with -1: " << reporter.lastError << "\n";
        return code;
    }
    CCommandLineReporter reporter;
    const StartupState state = Startup(reporter);
    CASHVALEDoc doc(reporter);
    ApplyStartup(state, doc);
    if (!doc.OnOpenDocument(path)) return 1;
    std::cerr << AppText(IDS_APP_NO_GUI) << "\n";
    return 0;
}

// The heading is printed even for an empty list, so the callers check for that first.
void PrintSubstitutions(const std::vector<std::string>& substitutions, const std::string& heading) {
    std::cerr << heading << "\n";
    for (const std::string& line : substitutions) std::cerr << "  - " << line << "\n";
}

}  // namespace ashvale::app
