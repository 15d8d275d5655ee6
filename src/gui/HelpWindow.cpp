// Ashvale - desktop front end: the help window
#include "gui/HelpWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/MapPaneStrings.h"
#include "platform/StringTable.h"

namespace ashvale::gui {

// Finds a Markdown help page on disk and shows it in a dialog with a find box. HelpPagePath tries
// the folders in order for the current language and returns the first existing file, or an empty
// string together with the first path it tried. The caller passes the found path to ShowPage, and
// the contents button loads index.md from the folder of the page on show. Return in the find box
// and the button beside it both go through FindNext, which reports a miss in m_result.
QString HelpPagePath(const QString& executable, const QString& page, QString* tried) {
    const QString language = CStringTable::Instance().CurrentLanguage() == Language::French ? "fr" : "en";
    const QString programFolder = QFileInfo(executable).absolutePath();
    QStringList folders;
    if (!qEnvironmentVariableIsEmpty("ASHVALE_HELP_DIR")) folders << qEnvironmentVariable("ASHVALE_HELP_DIR");
    // For /opt/app/bin/prog the second entry gives /opt/app/share/ashvale/help once cleanPath has
    // resolved the dots. These two are added in any case, so folders.first() below is valid.
    folders << programFolder + "/help" << programFolder + "/../share/ashvale/help";
    for (const QString& folder : folders) {
        const QString path = QDir::cleanPath(folder + "/" + language + "/" + page);
        if (QFileInfo(path).isFile()) return path;
    }
    if (tried) *tried = QDir::cleanPath(folders.first() + "/" + language + "/" + page);
    return {};
}

CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(MapPaneText(IDS_HELP_TITLE));
    setObjectName("helpWindow");
    auto* layout = new QVBoxLayout(this);
    auto* findRow = new QHBoxLayout;
    auto* contents = new QPushButton(MapPaneText(IDS_HELP_CONTENTS), this);
    m_find = new QLineEdit(this);
    m_find->setObjectName("helpFind");
    auto* next = new QPushButton(MapPaneText(IDS_HELP_FIND_NEXT), this);
    m_result = new QLabel(this);
    findRow->addWidget(contents);
    findRow->addSpacing(12);
    findRow->addWidget(new QLabel(MapPaneText(IDS_HELP_FIND), this));
    findRow->addWidget(m_find, 1);
    findRow->addWidget(next);
    findRow->addWidget(m_result);
    layout->addLayout(findRow);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    layout->addWidget(m_browser, 1);
    connect(m_find, &QLineEdit::returnPressed, this, [this] { FindNext(m_find->text()); });
    connect(next, &QPushButton::clicked, this, [this] { FindNext(m_find->text()); });
    connect(contents, &QPushButton::clicked, this, [this] {
        const QString index = QFileInfo(m_browser->source().toLocalFile()).absolutePath() + "/index.md";
        if (QFileInfo(index).isFile()) ShowPage(index);
    });
    setMinimumSize(640, 520);
    resize(820, 680);
}

void CHelpWindow::ShowPage(const QString& path) {
    m_browser->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    // A not-found text belongs to the page that was searched, not to the new one.
    m_result->clear();
}

bool CHelpWindow::FindNext(const QString& text) {
    m_result->clear();
    if (text.isEmpty()) return false;
    if (m_browser->find(text)) return true;
    // From the top once more.
    QTextCursor cursor = m_browser->textCursor();
    // find starts at the cursor, so a match above it is met only by a second search from the top.
    // After a miss there too, the cursor stays at the start.
    cursor.movePosition(QTextCursor::Start);
    m_browser->setTextCursor(cursor);
    if (m_browser->find(text)) return true;
    m_result->setText(MapPaneText(IDS_HELP_NOT_FOUND).replace("%1", text));
    return false;
}

}  // namespace ashvale::gui
