// Ashvale - desktop front end: the "Random streams" dialog
#include "gui/dialogs/RandomStreamDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/ModuleDialogStrings.h"

namespace ashvale::gui {

// Asks, for four random streams, whether to draw anew or reuse, with one pair of radio buttons per
// stream. One index links the incoming flags, the text table, both button arrays and the result of
// Answers, so reordering any of them alone would attach an answer to the wrong stream.
RandomStreamDialog::RandomStreamDialog(const std::array<bool, 4>& same, QWidget* parent) : QDialog(parent) {
    setWindowTitle(DialogText(IDS_DA_RS_CAPTION));
    struct Texts {
        int group, useNew, useSame;
    };
    const std::array<Texts, 4> texts = {{
        {IDS_DA_RS_FIRE_NUMBER, IDS_DA_RS_NEW_NUMBERS, IDS_DA_RS_SAME_NUMBERS_SPACE},
        {IDS_DA_RS_LOCATIONS, IDS_DA_RS_NEW_LOCATIONS, IDS_DA_RS_SAME_LOCATIONS},
        {IDS_DA_RS_WEATHER, IDS_DA_RS_NEW_WEATHER, IDS_DA_RS_SAME_WEATHER},
        {IDS_DA_RS_SPREAD_DAYS, IDS_DA_RS_NEW_NUMBERS, IDS_DA_RS_SAME_NUMBERS},
    }};
    auto* layout = new QVBoxLayout(this);
    for (size_t k = 0; k < texts.size(); ++k) {
        // A group box per stream keeps the pairs independent: radio buttons exclude each other
        // only within the same parent.
        auto* group = new QGroupBox(DialogText(texts[k].group), this);
        auto* groupLayout = new QVBoxLayout(group);
        m_new[k] = new QRadioButton(DialogText(texts[k].useNew), group);
        m_same[k] = new QRadioButton(DialogText(texts[k].useSame), group);
        groupLayout->addWidget(m_new[k]);
        groupLayout->addWidget(m_same[k]);
        (same[k] ? m_same[k] : m_new[k])->setChecked(true);
        layout->addWidget(group);
    }
    layout->addWidget(OkCancelButtons(this));
}

// Reading the reuse buttons is enough, since the other button of a pair is checked exactly when
// this one isn't. Reusing only the locations gives {false, true, false, false}.
std::array<bool, 4> RandomStreamDialog::Answers() const {
    std::array<bool, 4> answers{};
    for (size_t k = 0; k < answers.size(); ++k) answers[k] = m_same[k]->isChecked();
    return answers;
}

}  // namespace ashvale::gui
