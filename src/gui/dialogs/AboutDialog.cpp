// Ashvale - desktop front end: the About box
#include "gui/dialogs/AboutDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppStrings.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/AppDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "platform/MessageFormat.h"
#include "platform/ProgramVersion.h"

namespace ashvale::gui {

CAboutDlg::CAboutDlg(const std::string& engineVersion, const std::string& engineVersionDetail, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(DialogText(IDS_ABOUT_TITLE));
    auto* layout = new QVBoxLayout(this);
    const std::string version = StringPrintf(app::AppText(app::IDS_APP_ABOUT_VERSION).c_str(),
                                             ProgramVersion().c_str(),
                                             app::AppText(app::IDS_APP_RELEASE_DATE).c_str());
    auto* title = new QLabel(FromCore(version), this);
    title->setObjectName("version");
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    layout->addWidget(new QLabel(DialogText(IDS_ABOUT_ENGINE_LABEL), this));
    auto* engine = new QLabel(FromCore(StringPrintf(ToCore(DialogText(IDS_ABOUT_ENGINE)).c_str(),
                                                    engineVersion.c_str(), engineVersionDetail.c_str())),
                              this);
    engine->setObjectName("engine");
    layout->addWidget(engine);
    auto* warranty = new QLabel(DialogText(IDS_ABOUT_WARRANTY), this);
    warranty->setWordWrap(true);
    warranty->setMinimumWidth(380);
    layout->addWidget(warranty);
    layout->addWidget(OkCancelButtons(this, true));
}

}  // namespace ashvale::gui
