// Ashvale - desktop front end: the help window
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace ashvale::gui {

/// The help shipped with the program: Markdown pages in a folder per language (help/en, help/fr),
/// found beside the executable (its folder's help/, else ../share/ashvale/help) or in the folder that
/// ASHVALE_HELP_DIR names. Empty when `page` (e.g. "index.md") is not there; `tried` then names the
/// path that was looked for first.
QString HelpPagePath(const QString& executable, const QString& page, QString* tried = nullptr);

/// A window on the help pages: the page shown in a browser that follows the pages' links, and a find
/// box that searches the page (from the cursor on, wrapping once).
class CHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    /// Shows the page at `path` (a help page's full path).
    void ShowPage(const QString& path);
    /// Finds the next place of `text` in the page; false (and says so) when there is none.
    bool FindNext(const QString& text);
    QTextBrowser& Browser() const { return *m_browser; }
    QLineEdit& FindBox() const { return *m_find; }

private:
    QTextBrowser* m_browser = nullptr;
    QLineEdit* m_find = nullptr;
    QLabel* m_result = nullptr;
};

}  // namespace ashvale::gui
