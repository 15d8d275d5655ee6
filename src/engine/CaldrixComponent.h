// Ashvale - engine interface
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <caldrix/IEngine.h>

namespace ashvale {

class IReporter;

/// Makes a new engine instance. The application installs the real engine at start-up; tests install
/// doubles.
using EngineFactory = std::function<std::unique_ptr<caldrix::IEngine>()>;
void SetEngineFactory(EngineFactory factory);
/// A new engine instance from the installed factory; null when none is installed.
std::unique_ptr<caldrix::IEngine> CreateEngineInstance();

/// The system's text for an engine result code ("Unspecified error" for E_FAIL, ...), or the
/// engine's own description when the code has no standard text.
std::string SystemMessageText(int32_t code, const std::string& description = {});
/// "Err = %ld : %s" with the error's code and the system text for it.
std::string EngineErrorText(const caldrix::Error& error);

/// One engine instance of a loaded landscape: creation (then Initialize) and shutdown (UnInitialize,
/// release). Every worker thread of a run calls the same instance.
class CCaldrixComponent {
public:
    CCaldrixComponent() = default;
    ~CCaldrixComponent();
    CCaldrixComponent(const CCaldrixComponent&) = delete;
    CCaldrixComponent& operator=(const CCaldrixComponent&) = delete;

    /// Creates and initialises a new instance. On failure shows
    /// "CreateInstance: failed creation with code %1!x!" (unless quiet) and returns false.
    bool Create(IReporter& reporter, bool quiet);
    /// UnInitialize and release; an error shows "UnInitialize " with the error text unless quiet.
    void Shutdown(IReporter* reporter, bool quiet);

    caldrix::IEngine* Engine() const { return m_engine.get(); }
    explicit operator bool() const { return m_engine != nullptr; }

private:
    std::unique_ptr<caldrix::IEngine> m_engine;
};

}  // namespace ashvale
