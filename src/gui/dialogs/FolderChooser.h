// Ashvale - desktop front end: choosing a folder, answerable by tests
#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace ashvale::gui {

/// Shows a folder chooser titled `title`; the chosen folder, or an empty text when cancelled.
QString ChooseFolder(QWidget* parent, const QString& title);

/// While alive, ChooseFolder asks `answer` (given the title) instead of a window (tests).
class FolderChooserScope {
public:
    explicit FolderChooserScope(std::function<QString(const QString& title)> answer);
    ~FolderChooserScope();
    FolderChooserScope(const FolderChooserScope&) = delete;
    FolderChooserScope& operator=(const FolderChooserScope&) = delete;

private:
    std::function<QString(const QString&)> m_previous;
};

}  // namespace ashvale::gui
