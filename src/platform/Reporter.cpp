// Ashvale - platform layer
#include "platform/Reporter.h"

#include <algorithm>

#include <iostream>

namespace ashvale {

// Holds the state behind the reporters: a quit request, recorded messages and noted substitutions,
// each guarded by its object's mutex because calls come from several threads. The first quit
// request wins: PostQuit(3) followed by PostQuit(0) leaves the code at 3. Readers return copies
// made under the lock, so callers can walk them while other threads go on adding.
void CQuitState::PostQuit(int exitCode) {
    std::lock_guard lock(m_mutex);
    if (!m_quit) {
        m_quit = true;
        m_code = exitCode;
    }
}

bool CQuitState::QuitRequested() const {
    std::lock_guard lock(m_mutex);
    return m_quit;
}

int CQuitState::QuitCode() const {
    std::lock_guard lock(m_mutex);
    return m_code;
}

void CCommandLineReporter::MessageBox(const std::string& text, Kind kind) {
    std::lock_guard lock(m_mutex);
    // Only errors are marked; warnings and questions share the plain prefix.
    const char* prefix = kind == Kind::Error ? "ashvale: error: " : "ashvale: ";
    std::cerr << prefix << text << '\n';
}

void CCommandLineReporter::SetStatusText(const std::string& text) {
    // Read without the lock, as it is set only at construction.
    if (!m_verbose) return;
    std::lock_guard lock(m_mutex);
    std::cerr << text << '\n';
}

// Questions land here too, since the inherited AskYesNo calls MessageBox before answering no.
void CRecordingReporter::MessageBox(const std::string& text, Kind) {
    std::lock_guard lock(m_mutex);
    m_messages.push_back(text);
}

void CRecordingReporter::SetStatusText(const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_status.push_back(text);
}

void CRecordingReporter::BeginWaitCursor() {
    std::lock_guard lock(m_mutex);
    ++m_waitDepth;
}

void CRecordingReporter::EndWaitCursor() {
    std::lock_guard lock(m_mutex);
    --m_waitDepth;
}

std::vector<std::string> CRecordingReporter::Messages() const {
    std::lock_guard lock(m_mutex);
    return m_messages;
}

std::vector<std::string> CRecordingReporter::StatusTexts() const {
    std::lock_guard lock(m_mutex);
    return m_status;
}

int CRecordingReporter::WaitCursorDepth() const {
    std::lock_guard lock(m_mutex);
    return m_waitDepth;
}

void CNotingReporter::NoteSubstitution(const std::string& text) {
    // Forwarded before locking, so the inner reporter never runs under this mutex; it receives
    // repeats as well, while the list below keeps each text once.
    m_inner.NoteSubstitution(text);
    std::lock_guard lock(m_mutex);
    if (std::find(m_substitutions.begin(), m_substitutions.end(), text) == m_substitutions.end())
        m_substitutions.push_back(text);
}

std::vector<std::string> CNotingReporter::Substitutions() const {
    std::lock_guard lock(m_mutex);
    return m_substitutions;
}

void CNotingReporter::ClearSubstitutions() {
    std::lock_guard lock(m_mutex);
    m_substitutions.clear();
}

}  // namespace ashvale
