// Ashvale - platform layer
#pragma once

namespace ashvale {

/// The user's request to stop a run (the stop key of the desktop, SIGINT/SIGTERM of the command line
/// and unattended runs). The simulation loop polls it between fires; a request is consumed by the
/// poll that sees it. Async-signal-safe to raise.
class CStopRequest {
public:
    /// Raises the request (from a signal handler, a GUI action or a test).
    static void Raise();
    /// True once if a request is pending, clearing it.
    static bool Consume();
    /// True while a request is pending (it stays pending): for waits that end on a request.
    static bool Pending();
    /// Drops any pending request (at the start of a run).
    static void Clear();
    /// Routes SIGINT and SIGTERM to Raise() for the life of the process. A second signal while a
    /// request is still pending ends the process at once, as the user expects of a repeated Ctrl-C.
    static void InstallSignalHandlers();
};

}  // namespace ashvale
