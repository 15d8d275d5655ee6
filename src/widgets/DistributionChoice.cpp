// Ashvale - shared controls of the desktop front end: a constant, a distribution, or one per key
#include "widgets/DistributionChoice.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ashvale::widgets {

// Lays out two or three rows of radio button and control, and keeps no separate record of the
// chosen value: the radio buttons are the state, and Choice reads it back from them. A click and
// SetChoice both end in UpdateEnabling, which derives from Choice what may be used. The third row
// exists only when a by-key text is given, so its pointers are tested before use.
DistributionChoice::DistributionChoice(const QString& useText, const QString& numberText,
                                       const QString& distributionText, const QString& byKeyText, QWidget* parent)
    : QWidget(parent), m_number(new QLineEdit(this)), m_numberLabel(new QLabel(numberText, this)),
      m_distribution(new QPushButton(distributionText, this)) {
    auto* group = new QButtonGroup(this);
    // With two choices m_radio[2] and m_byKey keep their null initial values.
    const int count = byKeyText.isEmpty() ? 2 : 3;
    for (int i = 0; i < count; ++i) {
        m_radio[i] = new QRadioButton(i == 0 ? useText : QString(), this);
        // The button's id in the group is the choice value itself, so idClicked can hand it
        // straight on.
        group->addButton(m_radio[i], i);
    }
    m_number->setMaximumWidth(60);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_radio[0], 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(m_numberLabel, 0, 2);
    grid->addWidget(m_radio[1], 1, 0);
    grid->addWidget(m_distribution, 1, 1, 1, 2);
    if (count == 3) {
        m_byKey = new QPushButton(byKeyText, this);
        grid->addWidget(m_radio[2], 2, 0);
        grid->addWidget(m_byKey, 2, 1, 1, 2);
        connect(m_byKey, &QPushButton::clicked, this, &DistributionChoice::ByKeyClicked);
    }
    grid->setColumnStretch(2, 1);
    // the buttons are never narrower than their texts (long ones in French)
    for (QPushButton* button : {m_distribution, m_byKey})
        if (button) button->setMinimumWidth(button->sizeHint().width() + 16);
    m_radio[0]->setChecked(true);
    // idClicked follows a user's click, not setChecked, which is why SetChoice calls
    // UpdateEnabling itself. The enabling is brought up to date before ChoiceClicked, so receivers
    // already find the right controls enabled.
    connect(group, &QButtonGroup::idClicked, this, [this](int value) {
        UpdateEnabling();
        emit ChoiceClicked(value);
    });
    connect(m_distribution, &QPushButton::clicked, this, &DistributionChoice::DistributionClicked);
    UpdateEnabling();
}

int DistributionChoice::Choice() const {
    for (int i = 0; i < 3; ++i)
        if (m_radio[i] && m_radio[i]->isChecked()) return i;
    return 0;
}

void DistributionChoice::SetChoice(int value) {
    // The range is tested first because it guards the array index. An absent choice falls back to
    // the constant: SetChoice(2) on a control with two choices checks button 0.
    if (value < 0 || value > 2 || !m_radio[value]) value = 0;
    m_radio[value]->setChecked(true);
    UpdateEnabling();
}

void DistributionChoice::UpdateEnabling() {
    const int value = Choice();
    m_number->setEnabled(value == 0);
    m_numberLabel->setEnabled(value == 0);
    m_distribution->setEnabled(value == 1);
    if (m_byKey) m_byKey->setEnabled(value == 2);
}

}  // namespace ashvale::widgets
