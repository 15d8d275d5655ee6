// Ashvale - desktop front end: the program's message boxes, and a way for tests to answer them
#pragma once

#include <functional>
#include <string>

#include <QString>

#include "platform/Reporter.h"

class QWidget;

namespace ashvale::gui {

/// Shows `text` in a modal message box titled with the program's name; the icon follows `kind`.
void ShowMessage(QWidget* parent, const QString& text, IReporter::Kind kind = IReporter::Kind::Warning);
/// Asks a yes/no question; true for yes.
bool AskYesNo(QWidget* parent, const QString& text);

/// The answers of a question that may also be cancelled.
enum class Answer { Yes, No, Cancel };
/// Asks a yes/no question with a Cancel button (Cancel also when the box is closed).
Answer AskYesNoCancel(QWidget* parent, const QString& text);

/// Receives every message box instead of the screen (tests): the text, its kind, and for a question
/// the answer to give (ignored for the others).
using MessageSink = std::function<bool(const std::string& text, IReporter::Kind kind)>;

/// Receives every question that may be cancelled instead of the screen (tests): the text, and the
/// answer to give.
using QuestionSink = std::function<Answer(const std::string& text)>;

/// While alive, every ShowMessage/AskYesNo goes to `sink` instead of a window, and so does every
/// AskYesNoCancel, to `questions` when given, else to `sink` (true is Yes, false is No).
class MessageSinkScope {
public:
    explicit MessageSinkScope(MessageSink sink, QuestionSink questions = {});
    ~MessageSinkScope();
    MessageSinkScope(const MessageSinkScope&) = delete;
    MessageSinkScope& operator=(const MessageSinkScope&) = delete;

    struct Sinks {
        MessageSink messages;
        QuestionSink questions;
    };

private:
    Sinks m_previous;
};

}  // namespace ashvale::gui
