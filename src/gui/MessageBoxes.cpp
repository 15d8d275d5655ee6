// Ashvale - desktop front end: the program's message boxes, and a way for tests to answer them
#include "gui/MessageBoxes.h"

#include <QMessageBox>

#include "gui/GuiStrings.h"

namespace ashvale::gui {

namespace {

// Sends messages and questions to the current sinks when there are any, and opens a modal
// QMessageBox otherwise. MessageSinkScope moves the earlier pair of sinks aside and puts it back
// when it ends, so scopes may nest but must end in reverse order.
MessageSinkScope::Sinks& CurrentSinks() {
    static MessageSinkScope::Sinks sinks;
    return sinks;
}

MessageSink& CurrentSink() { return CurrentSinks().messages; }

const QString kTitle = QStringLiteral("Ashvale");

}  // namespace

void ShowMessage(QWidget* parent, const QString& text, IReporter::Kind kind) {
    if (CurrentSink()) {
        CurrentSink()(ToCore(text), kind);
        return;
    }
    switch (kind) {
        case IReporter::Kind::Error: QMessageBox::critical(parent, kTitle, text); break;
        case IReporter::Kind::Information: QMessageBox::information(parent, kTitle, text); break;
        // No answer can be returned from here, so a question is shown as a plain warning.
        case IReporter::Kind::Question:
        case IReporter::Kind::Warning: QMessageBox::warning(parent, kTitle, text); break;
    }
}

bool AskYesNo(QWidget* parent, const QString& text) {
    if (CurrentSink()) return CurrentSink()(ToCore(text), IReporter::Kind::Question);
    return QMessageBox::question(parent, kTitle, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Answer AskYesNoCancel(QWidget* parent, const QString& text) {
    MessageSinkScope::Sinks& sinks = CurrentSinks();
    if (sinks.questions) return sinks.questions(ToCore(text));
    // A message sink's bool has no value for Cancel; to give that answer, a scope needs a question
    // sink.
    if (sinks.messages) return sinks.messages(ToCore(text), IReporter::Kind::Question) ? Answer::Yes : Answer::No;
    switch (QMessageBox::question(parent, kTitle, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes)) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return Answer::Cancel;
    }
}

MessageSinkScope::MessageSinkScope(MessageSink sink, QuestionSink questions) : m_previous(std::move(CurrentSinks())) {
    // Both sinks are replaced together: a nested scope without a question sink hides the outer
    // one's, and its own message sink then answers the questions.
    CurrentSinks() = {std::move(sink), std::move(questions)};
}

MessageSinkScope::~MessageSinkScope() {
    CurrentSinks() = std::move(m_previous);
}

}  // namespace ashvale::gui
