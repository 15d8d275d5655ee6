// Ashvale - desktop front end: choosing a folder, answerable by tests
#include "gui/dialogs/FolderChooser.h"

#include <QFileDialog>

namespace ashvale::gui {

namespace {
// Lets a function stand in for the folder window: ChooseFolder asks the stored answer if one is
// set. A FolderChooserScope installs its answer and puts the previous one back when it ends, so
// nested scopes must end in reverse order.
std::function<QString(const QString&)>& CurrentAnswer() {
    static std::function<QString(const QString&)> answer;
    return answer;
}
}  // namespace

QString ChooseFolder(QWidget* parent, const QString& title) {
    if (CurrentAnswer()) return CurrentAnswer()(title);
    return QFileDialog::getExistingDirectory(parent, title);
}

FolderChooserScope::FolderChooserScope(std::function<QString(const QString&)> answer)
    : m_previous(std::move(CurrentAnswer())) {
    CurrentAnswer() = std::move(answer);
}

FolderChooserScope::~FolderChooserScope() { CurrentAnswer() = std::move(m_previous); }

}  // namespace ashvale::gui
