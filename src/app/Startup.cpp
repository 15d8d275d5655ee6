// Ashvale - application shell: start-up and the forms of the command line without a sub-command
#include "app/Startup.h"

#include <iostream>

#include "app/AppStrings.h"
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
constexpr int kEngineVersionDetailAttribute = 206;

std::string ErrorText(const caldrix::Error& e) {
    return SystemMessageText(e.code(), e.description());
}

}  // namespace

StartupState Startup(IReporter& reporter, const CAppSettings& settings) {
    StartupState state;
    state.language = LanguageFromEnvironment();
    CStringTable::Instance().SetLanguage(state.language);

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
        try {
            state.engineVersion = engine->GetTextAttribute(kEngineVersionAttribute);
            state.engineVersionDetail = engine->GetTextAttribute(kEngineVersionDetailAttribute);
        } catch (const caldrix::Error& e) {
            reporter.MessageBox(FormatMessage(AppText(IDS_APP_ENGINE_VERSION_ERROR), {ErrorText(e)}),
                                IReporter::Kind::Error);
        }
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

void ApplyStartup(const StartupState& state, CASHVALEDoc& doc) {
    doc.m_csEngineVersion = state.engineVersion;
    doc.m_csEngineVersionDetail = state.engineVersionDetail;
    doc.m_nWorkers = state.throttle.m_nWorkers;
    doc.m_nEngineThreads = state.throttle.m_nThreadsPerWorker;
    doc.m_nOutputMemoryBudget = state.outputMemoryBudget;
    doc.m_bSharedStreamOrder = state.sharedStreamOrder;
    doc.m_bRunLogInLanguage = state.runLogInLanguage;
}

int OpenCommandLineFile(const std::string& path) {
    if (EndsWithNoCase(path, ".asvb")) {
        // The second instance of a batch run: no window, no message, the run's exit code.
        CBatchReporter reporter;
        CStopRequest::InstallSignalHandlers();
        const StartupState state = Startup(reporter);
        CASHVALEDoc doc(reporter);
        ApplyStartup(state, doc);
        doc.m_bBatch = 1;
        if (!doc.OnOpenDocument(path)) return -1;
        // A job that ran always asks to quit with its code; an empty file ran nothing.
        return reporter.QuitRequested() ? reporter.QuitCode() : -1;
    }
    CCommandLineReporter reporter;
    const StartupState state = Startup(reporter);
    CASHVALEDoc doc(reporter);
    ApplyStartup(state, doc);
    if (!doc.OnOpenDocument(path)) return 1;
    std::cerr << AppText(IDS_APP_NO_GUI) << "\n";
    return 0;
}

}  // namespace ashvale::app
