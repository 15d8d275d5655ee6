// Ashvale - desktop front end: the About box
#include "gui/dialogs/AboutDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/AppStrings.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/AppDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "platform/MessageFormat.h"
#include "platform/ProgramVersion.h"
#include "platform/StringTable.h"

namespace ashvale::gui {

namespace {

// The engine's build line ("built Jan  5 2027 with GCC ...") in the window's language: the date as
// "5 Jan 2027" with the month's name of the language. A line of another form is shown as it is.
std::string BuildLine(const std::string& detail) {
    // The " +" before the day accepts the extra blank that compilers put before a one-digit day.
    // "built Jan  5 2027 with GCC" gives the captures "Jan", "5", "2027" and "GCC".
    const QRegularExpression form(QStringLiteral("^built (\\w{3}) +(\\d{1,2}) (\\d{4}) with (.*)$"));
    const QRegularExpressionMatch match = form.match(FromCore(detail));
    // Fixed in English, whatever the window's language, because the engine's line uses English
    // month names.
    const QStringList english = QStringLiteral("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec").split(' ');
    // -1 covers both a line of another form and a three-letter word that is not a month.
    const int month = match.hasMatch() ? static_cast<int>(english.indexOf(match.captured(1))) : -1;
    if (month < 0 || CStringTable::Instance().CurrentLanguage() == Language::English) return detail;
    // The position in the English list picks the word in the translated one: "Jan" is 0, which
    // gives "janv." and so "5 janv. 2027" in French.
    const QString date = match.captured(2) + " " + DialogText(IDS_ABOUT_MONTHS).split(' ').value(month) + " " +
                         match.captured(3);
    return FormatMessage(ToCore(DialogText(IDS_ABOUT_BUILT)), {ToCore(date), ToCore(match.captured(4))});
}

}  // namespace

// All texts are fetched once, here, so an open box keeps its language. The labels belong to the
// dialog through their parent.
CAboutDlg::CAboutDlg(const std::string& engineVersion, const std::string& engineVersionDetail, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(DialogText(IDS_ABOUT_TITLE));
    auto* layout = new QVBoxLayout(this);
    const std::string version = StringPrintf(app::AppText(app::IDS_APP_ABOUT_VERSION).c_str(),
                                             ProgramVersion().c_str(),
                                             app::AppText(app::IDS_APP_RELEASE_DATE).c_str());
    auto* title = new QLabel(FromCore(version), this);
    // The labels are not kept as members; the object names let other code find them.
    title->setObjectName("version");
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    layout->addWidget(new QLabel(DialogText(IDS_ABOUT_ENGINE_LABEL), this));
    auto* engine = new QLabel(FromCore(StringPrintf(ToCore(DialogText(IDS_ABOUT_ENGINE)).c_str(),
                                                    engineVersion.c_str(), BuildLine(engineVersionDetail).c_str())),
                              this);
    engine->setObjectName("engine");
    layout->addWidget(engine);
    auto* warranty = new QLabel(DialogText(IDS_ABOUT_WARRANTY), this);
    // Without wrapping, the long notice would set the width of the whole box.
    warranty->setWordWrap(true);
    warranty->setMinimumWidth(380);
    layout->addWidget(warranty);
    layout->addWidget(OkCancelButtons(this, true));
}

}  // namespace ashvale::gui
