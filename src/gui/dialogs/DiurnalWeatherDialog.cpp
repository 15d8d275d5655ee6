// Ashvale - desktop front end: the diurnal weather parameters dialog
#include "gui/dialogs/DiurnalWeatherDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/GuiStrings.h"
#include "gui/MessageBoxes.h"
#include "gui/dialogs/BurningConditionsDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "conditions/ConditionsStrings.h"
#include "conditions/DelimitedTextReader.h"

namespace ashvale::gui {

// Lets the user pick the hourly FFMC method and edit six curve values, all held in m_rules until
// OK. User input goes straight into m_rules, and Show() writes m_rules back to the widgets when
// the dialog opens and after Defaults(). OK reads the fields once more and only then lets m_rules
// write to the selections, so Cancel leaves them as they were. A field's index is the same in
// m_values and in the rules' m_adValues.
DiurnalWeatherDialog::DiurnalWeatherDialog(CSelectListInfo& selections, QWidget* parent)
    : QDialog(parent), m_selections(selections) {
    setWindowTitle(FromCore(ConditionsText(IDS_COND_ADJUST_DIURNAL)));
    m_rules.Open(selections);

    auto* methodBox = new QGroupBox(BurningText(IDS_BC_FFMC_METHOD), this);
    auto* methodLayout = new QHBoxLayout(methodBox);
    m_method[0] = new QRadioButton(FromCore(ConditionsText(IDS_COND_VAN_WAGNER)), methodBox);
    m_method[1] = new QRadioButton(FromCore(ConditionsText(IDS_COND_LAWSON)), methodBox);
    methodLayout->addWidget(m_method[0]);
    methodLayout->addWidget(m_method[1]);
    methodLayout->addStretch(1);

    auto* parameters = new QGroupBox(BurningText(IDS_BC_DIURNAL_PARAMETERS), this);
    auto* parameterLayout = new QHBoxLayout(parameters);
    // the wind group first, as the window always showed it; values 3-5 are the wind's
    for (int group : {1, 0}) {
        auto* box = new QGroupBox(BurningText(group == 1 ? IDS_BC_WIND : IDS_BC_TEMPERATURE), parameters);
        auto* form = new QFormLayout(box);
        const int names[] = {IDS_BC_ALPHA, IDS_BC_BETA, IDS_BC_GAMMA};
        for (int k = 0; k < 3; ++k) {
            // Temperature takes 0 to 2 and wind 3 to 5, whatever the order on screen: the wind
            // gamma is 1 * 3 + 2 = 5.
            const int index = group * 3 + k;
            auto* field = new QLineEdit(box);
            field->setMaximumWidth(90);
            m_values[static_cast<size_t>(index)] = field;
            form->addRow(BurningText(names[k]), field);
            // textEdited comes only from typing, not from setText(), so Show() does not feed its
            // rounded texts back into the rules.
            connect(field, &QLineEdit::textEdited, this, [this, index](const QString& text) {
                double value = 0.0;
                // Half-typed text such as "-" gives no number. The rules then keep the last
                // readable value and only note a change; accept() decides whether the text may
                // stand.
                if (CDelimitedTextReader::ReadDecimal(ToCore(text.trimmed()), value)) m_rules.SetValue(index, value);
                else m_rules.m_bChanged = true;
            });
        }
        parameterLayout->addWidget(box);
    }
    auto* defaults = new QPushButton(BurningText(IDS_BC_DEFAULTS), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(defaults);
    bottom->addStretch(1);
    bottom->addWidget(OkCancelButtons(this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(methodBox);
    layout->addWidget(parameters);
    layout->addLayout(bottom);

    // clicked is not raised by setChecked(), so Show() can set the buttons without calling
    // SetMethod().
    for (int method : {0, 1})
        connect(m_method[method], &QRadioButton::clicked, this, [this, method] { m_rules.SetMethod(method); });
    connect(defaults, &QPushButton::clicked, this, &DiurnalWeatherDialog::Defaults);
    Show();
}

void DiurnalWeatherDialog::Show() {
    // Any method other than 1 shows as the first button, which keeps the array index in range.
    m_method[m_rules.m_nMethod == 1 ? 1 : 0]->setChecked(true);
    // Ten significant digits hide binary noise: 0.1 shows as 0.1 and not as 0.10000000000000001.
    for (size_t i = 0; i < m_values.size(); ++i) m_values[i]->setText(QString::number(m_rules.m_adValues[i], 'g', 10));
}

void DiurnalWeatherDialog::Defaults() {
    m_rules.Defaults();
    Show();
}

void DiurnalWeatherDialog::accept() {
    // the framework's number check: every field must read as a decimal number
    for (size_t i = 0; i < m_values.size(); ++i) {
        double value = 0.0;
        // Stops at the first unreadable field, puts the cursor there and leaves the dialog open.
        // Fields before it may already have been passed to m_rules, but the selections are
        // untouched.
        if (!CDelimitedTextReader::ReadDecimal(ToCore(m_values[i]->text().trimmed()), value)) {
            ShowMessage(this, BurningText(IDS_BC_NOT_A_NUMBER));
            m_values[i]->setFocus();
            return;
        }
        // Catches texts set by code, which raise no textEdited. Equal values are skipped, so
        // SetValue() is not called for them.
        if (value != m_rules.m_adValues[i]) m_rules.SetValue(static_cast<int>(i), value);
    }
    m_rules.OnOK(m_selections);
    QDialog::accept();
}

}  // namespace ashvale::gui
