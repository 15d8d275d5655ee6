// Ashvale - platform layer
#include "platform/StopRequest.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace ashvale {

namespace {

// A single process-wide atomic flag carries stop requests from signals or threads to the polling
// code; Consume swaps it to 0, so one request satisfies one poll.
std::atomic<int> g_pending{0};

extern "C" void OnStopSignal(int signal) {
    // Finding 1 means an earlier request is still unconsumed: the default action is restored and
    // the signal raised again.
    if (g_pending.exchange(1) != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

}  // namespace

void CStopRequest::Raise() {
    g_pending.store(1);
}

bool CStopRequest::Consume() {
    return g_pending.exchange(0) != 0;
}

bool CStopRequest::Pending() {
    return g_pending.load() != 0;
}

void CStopRequest::Clear() {
    g_pending.store(0);
}

void CStopRequest::InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace ashvale
