// Ashvale - desktop front end: the "Process control" dialog
#include "gui/dialogs/ProcessControlDialog.h"

#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/AppStrings.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/DialogButtons.h"

namespace ashvale::gui {

// Offers three throttle levels as radio buttons whose array index is the level itself: the
// constructor checks the button of the given level and Level finds the checked one again.
CDialogProcessControl::CDialogProcessControl(int throttle, QWidget* parent) : QDialog(parent) {
    setWindowTitle(FromCore(app::AppText(app::IDS_APP_PROCESS_CONTROL)));
    auto* layout = new QVBoxLayout(this);
    // The order fixes the meaning of the levels: 0 is fewer, 1 normal, 2 lots.
    const int texts[3] = {app::IDS_APP_THROTTLE_FEWER, app::IDS_APP_THROTTLE_NORMAL, app::IDS_APP_THROTTLE_LOTS};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QRadioButton(FromCore(app::AppText(texts[i])), this);
        layout->addWidget(m_buttons[i]);
    }
    // A stored level outside 0..2 acts as level 2.
    m_buttons[throttle >= 0 && throttle <= 2 ? throttle : 2]->setChecked(true);
    layout->addWidget(MakeDialogButtons(this));
}

int CDialogProcessControl::Level() const {
    for (int i = 0; i < 3; ++i)
        if (m_buttons[i]->isChecked()) return i;
    // Reached only if no button is checked, which the constructor's initial choice normally rules
    // out; the answer is then the normal level.
    return 1;
}

}  // namespace ashvale::gui
