// Ashvale - desktop front end: the program's file choosers, and a way for tests to answer them
#include "app/gui/FileChoosers.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace ashvale::gui {

namespace {

// Asks for a file name, either through a Qt file dialog or through a replacement answer held in
// one function-wide static. ChooseFile tries the answer first and builds a window only when none
// is set, translating the program's filter text for Qt. A FileChooserScope swaps its answer in and
// puts the previous one back when destroyed, so nested scopes must end in reverse order.
FileChooserScope::Answer& CurrentAnswer() {
    static FileChooserScope::Answer answer;
    return answer;
}

}  // namespace

QString QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList filters;
    // Parts are read in pairs, and the empty description left by the closing bars ends the list.
    // "Text (*.txt)|*.txt;*.csv||" loses its bracketed tail, gets spaces for semicolons and
    // becomes "Text (*.txt *.csv)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString description = parts[i];
        description.remove(QRegularExpression(R"(\s*\([^)]*\)\s*$)"));
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << description.trimmed() + " (" + patterns + ")";
    }
    return filters.join(";;");
}

QString ChooseFile(QWidget* parent, const FileChoice& choice) {
    if (CurrentAnswer()) return CurrentAnswer()(choice);
    QFileDialog dialog(parent, choice.title);
    dialog.setNameFilter(QtNameFilters(choice.filter));
    dialog.setAcceptMode(choice.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(choice.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!choice.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(choice.defaultSuffix);
    // An initial path starting with '*' is a pattern rather than a file name, so it is not
    // preselected.
    if (!choice.initialPath.isEmpty() && !choice.initialPath.startsWith('*')) dialog.selectFile(choice.initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

FileChooserScope::FileChooserScope(Answer answer) : m_previous(std::move(CurrentAnswer())) {
    CurrentAnswer() = std::move(answer);
}

FileChooserScope::~FileChooserScope() {
    CurrentAnswer() = std::move(m_previous);
}

}  // namespace ashvale::gui
