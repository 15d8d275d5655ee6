// Ashvale - desktop front end: the program started in a window
#include "gui/DesktopApp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <clocale>

#include "app/Startup.h"
#include "gui/GuiReporter.h"
#include "gui/MainFrame.h"
#include "document/ASHVALEDoc.h"

namespace ashvale::gui {

int RunDesktop(int argc, char** argv, const std::string& file) {
    QApplication application(argc, argv);
    // Qt takes the desktop's locale for the whole C library; the program's files and rules read and
    // write numbers with a decimal point whatever the language, so numbers stay in the C locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("Ashvale"));
    QApplication::setApplicationName(QStringLiteral("ashvale"));
    CGuiReporter reporter;
    const app::StartupState state = app::Startup(reporter);
    // Qt's own texts (file choosers, edit menus, colour chooser) in the program's language.
    QTranslator qtTexts;
    if (state.language == Language::French &&
        qtTexts.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    CASHVALEDoc doc(reporter);
    app::ApplyStartup(state, doc);
    doc.OnNewDocument();
    CMainFrame frame(doc, reporter);
    if (!file.empty() && !frame.OpenDocument(QString::fromStdString(file))) return 1;
    frame.show();
    return application.exec();
}

}  // namespace ashvale::gui
