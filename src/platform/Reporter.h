// Ashvale - platform layer
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace ashvale {

/// How the program talks to its user: message boxes, the status bar text, the wait cursor and the
/// request to quit with an exit code. The desktop, the command line, unattended batch runs and the
/// tests each have their own implementation. Calls may come from any thread.
class IReporter {
public:
    enum class Kind { Information, Warning, Error, Question };

    virtual ~IReporter() = default;
    /// Shows a message box (or its stand-in) and waits until the user has seen it.
    virtual void MessageBox(const std::string& text, Kind kind = Kind::Warning) = 0;
    /// Asks a yes/no question; unattended implementations answer no.
    virtual bool AskYesNo(const std::string& text) { MessageBox(text, Kind::Question); return false; }
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    /// Asks the application to end with this exit code once the current command returns.
    virtual void PostQuit(int exitCode) = 0;
    /// True once PostQuit was called.
    virtual bool QuitRequested() const = 0;
    virtual int QuitCode() const = 0;
    /// Notes an input that could not be read whole and was replaced so that the work goes on (the
    /// default lookup table for a damaged stored one, no zone grid for an unreadable one): `text` says
    /// what was replaced by what. Shown or not as the caller decides; kept by a noting reporter.
    virtual void NoteSubstitution(const std::string& text) { (void)text; }
};

/// Shared state of the head-less reporters: the quit request.
class CQuitState : public IReporter {
public:
    void PostQuit(int exitCode) override;
    bool QuitRequested() const override;
    int QuitCode() const override;

private:
    mutable std::mutex m_mutex;
    bool m_quit = false;
    int m_code = 0;
};

/// Command line: messages to stderr, status texts dropped (or to stderr when verbose).
class CCommandLineReporter : public CQuitState {
public:
    explicit CCommandLineReporter(bool verbose = false) : m_verbose(verbose) {}
    void MessageBox(const std::string& text, Kind kind) override;
    void SetStatusText(const std::string& text) override;

private:
    bool m_verbose;
    std::mutex m_mutex;
};

/// Unattended batch run: shows nothing; records the exit code of a quit request.
class CBatchReporter : public CQuitState {
public:
    void MessageBox(const std::string&, Kind) override {}
    void SetStatusText(const std::string&) override {}
};

/// Tests: records every message and status text.
class CRecordingReporter : public CQuitState {
public:
    void MessageBox(const std::string& text, Kind kind) override;
    void SetStatusText(const std::string& text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    std::vector<std::string> Messages() const;
    std::vector<std::string> StatusTexts() const;
    int WaitCursorDepth() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_status;
    int m_waitDepth = 0;
};

/// Passes everything on to another reporter and keeps the substitutions noted through it, in order,
/// once each (the document's reporter: a run records them and a strict run refuses them).
class CNotingReporter : public IReporter {
public:
    explicit CNotingReporter(IReporter& inner) : m_inner(inner) {}
    void MessageBox(const std::string& text, Kind kind) override { m_inner.MessageBox(text, kind); }
    bool AskYesNo(const std::string& text) override { return m_inner.AskYesNo(text); }
    void SetStatusText(const std::string& text) override { m_inner.SetStatusText(text); }
    void BeginWaitCursor() override { m_inner.BeginWaitCursor(); }
    void EndWaitCursor() override { m_inner.EndWaitCursor(); }
    void PostQuit(int exitCode) override { m_inner.PostQuit(exitCode); }
    bool QuitRequested() const override { return m_inner.QuitRequested(); }
    int QuitCode() const override { return m_inner.QuitCode(); }
    void NoteSubstitution(const std::string& text) override;

    std::vector<std::string> Substitutions() const;
    void ClearSubstitutions();
    IReporter& Inner() const { return m_inner; }

private:
    IReporter& m_inner;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_substitutions;
};

}  // namespace ashvale
