// Ashvale - desktop front end: the frame's file choosers, described in the string tables' filter form
#pragma once

#include <QString>

class QWidget;

namespace ashvale::gui {

/// What a frame chooser asks for; shown through the shared controls' chooser (and so answered in tests
/// by a widgets::FileChooserScope).
struct FileChoice {
    bool save = false;     ///< a save chooser (asks before overwriting), else an open chooser (file must exist)
    QString title;
    QString filter;        ///< the string tables' filter form "Description|*.a;*.b|...||"
    QString initialPath;   ///< a path to start on, or only a pattern ("*.asv")
    QString defaultSuffix;  ///< without the dot
};

/// Shows a chooser; the chosen path, or an empty text when cancelled.
QString ChooseFile(QWidget* parent, const FileChoice& choice);

}  // namespace ashvale::gui
