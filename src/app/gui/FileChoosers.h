// Ashvale - desktop front end: the program's file choosers, and a way for tests to answer them
#pragma once

#include <functional>
#include <string>

#include <QString>

class QWidget;

namespace ashvale::gui {

/// What a file chooser asks for.
struct FileChoice {
    bool save = false;     ///< a save chooser (asks before overwriting), else an open chooser (file must exist)
    QString title;
    QString filter;        ///< the program's filter form "Description|*.a;*.b|...||"
    QString initialPath;
    QString defaultSuffix;  ///< without the dot
};

/// Shows a chooser; the chosen path, or an empty text when cancelled.
QString ChooseFile(QWidget* parent, const FileChoice& choice);

/// The filter form "Description (*.a)|*.a;*.b||" as a Qt name filter list ("Description (*.a *.b)").
QString QtNameFilters(const QString& filter);

/// While alive, every ChooseFile goes to `answer` instead of a window (tests).
class FileChooserScope {
public:
    using Answer = std::function<QString(const FileChoice&)>;
    explicit FileChooserScope(Answer answer);
    ~FileChooserScope();
    FileChooserScope(const FileChooserScope&) = delete;
    FileChooserScope& operator=(const FileChooserScope&) = delete;

private:
    Answer m_previous;
};

}  // namespace ashvale::gui
