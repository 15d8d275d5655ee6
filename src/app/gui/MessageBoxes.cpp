// Ashvale - desktop front end: the program's message boxes, and a way for tests to answer them
#include "app/gui/MessageBoxes.h"

#include <QMessageBox>

#include "app/gui/GuiStrings.h"

namespace ashvale::gui {

namespace {

// Shows messages and yes/no questions in Qt boxes, or hands them to a replacement sink kept in one
// static. Both functions check the sink first, so no window opens while one is set.
// MessageSinkScope saves the previous sink and restores it on destruction, so nested scopes must
// end in reverse order.
MessageSink& CurrentSink() {
    static MessageSink sink;
    return sink;
}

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
        // ShowMessage returns no answer, so a question is shown here as a plain warning; AskYesNo
        // is the way to get a reply.
        case IReporter::Kind::Question:
        case IReporter::Kind::Warning: QMessageBox::warning(parent, kTitle, text); break;
    }
}

bool AskYesNo(QWidget* parent, const QString& text) {
    if (CurrentSink()) return CurrentSink()(ToCore(text), IReporter::Kind::Question);
    // Any result other than Yes counts as no.
    return QMessageBox::question(parent, kTitle, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

MessageSinkScope::MessageSinkScope(MessageSink sink) : m_previous(std::move(CurrentSink())) {
    CurrentSink() = std::move(sink);
}

MessageSinkScope::~MessageSinkScope() {
    CurrentSink() = std::move(m_previous);
}

}  // namespace ashvale::gui
