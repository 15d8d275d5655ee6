// Ashvale - engine interface
#include "engine/CaldrixComponent.h"

#include <mutex>

#include "engine/EngineStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

namespace ashvale {

namespace {

// Creates, starts and stops fire growth engine instances and turns engine error codes into text.
// An instance comes from the one factory installed for the whole process, which must be set before
// the first Create. CCaldrixComponent owns the instance from a successful Create until Shutdown or
// its destructor.
const CStringTable::Registration s_texts{
    {IDS_CREATE_INSTANCE_FAILED, "CreateInstance: failed creation with code %1!x!",
     "CreateInstance : échec de la création avec le code %1!x!"},
};

// Guards g_factory, which is both set and read under this lock.
std::mutex g_factoryMutex;
EngineFactory g_factory;

}  // namespace

std::string EngineText(int id) {
    return LoadString(id);
}

void SetEngineFactory(EngineFactory factory) {
    std::lock_guard lock(g_factoryMutex);
    g_factory = std::move(factory);
}

std::unique_ptr<caldrix::IEngine> CreateEngineInstance() {
    EngineFactory factory;
    {
        // The factory is copied under the lock and called after its release, so a slow factory, or
        // one that installs another, does not block on this mutex.
        std::lock_guard lock(g_factoryMutex);
        factory = g_factory;
    }
    return factory ? factory() : nullptr;
}

std::string SystemMessageText(int32_t code, const std::string& description) {
    // The cast is needed because these codes are negative as int32_t: 0x80004005 arrives as
    // -2147467259.
    switch (static_cast<uint32_t>(code)) {
    case 0x80004005u: return "Unspecified error";
    case 0x80070057u: return "The parameter is incorrect.";
    case 0x8007000Eu: return "Not enough memory resources are available to complete this operation.";
    case 0x80004001u: return "Not implemented";
    default: return description;
    }
}

std::string EngineErrorText(const caldrix::Error& error) {
    return StringPrintf("Err = %ld : %s", static_cast<long>(error.code()),
                        SystemMessageText(error.code(), error.description()).c_str());
}

CCaldrixComponent::~CCaldrixComponent() {
    Shutdown(nullptr, true);
}

bool CCaldrixComponent::Create(IReporter& reporter, bool quiet) {
    // This code is shown when no factory is installed or the factory returns null, as neither case
    // throws.
    int32_t code = caldrix::E_FAIL_CODE;
    try {
        m_engine = CreateEngineInstance();
        if (m_engine) {
            m_engine->Initialize();
            return true;
        }
    } catch (const caldrix::Error& e) {
        code = e.code();
        m_engine.reset();
    }
    if (!quiet)
        reporter.MessageBox(FormatMessage(EngineText(IDS_CREATE_INSTANCE_FAILED), {static_cast<int64_t>(code)}),
                            IReporter::Kind::Error);
    return false;
}

void CCaldrixComponent::Shutdown(IReporter* reporter, bool quiet) {
    if (!m_engine) return;
    try {
        m_engine->UnInitialize();
    } catch (const caldrix::Error& e) {
        if (reporter && !quiet) reporter->MessageBox("UnInitialize " + EngineErrorText(e), IReporter::Kind::Error);
    }
    // Reached after a failed UnInitialize too, so a second Shutdown finds no engine and returns at
    // once.
    m_engine.reset();
}

}  // namespace ashvale
