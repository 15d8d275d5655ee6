// Ashvale - shared controls of the desktop front end: the entry of one row of a percent table
#include "widgets/DistributionEntryDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "conditions/ConditionsStrings.h"
#include "platform/Reporter.h"
#include "widgets/WidgetStrings.h"

namespace ashvale::widgets {

// Shows two text fields and leaves the checking to m_rules, which takes their texts and returns a
// message. On OK, accept copies the fields into the rules, runs the check, and either reports the
// message or writes the texts back and closes. Value and Percent read the rules' results, so they
// are meant to be called after exec has returned Accepted.
DistributionEntryDialog::DistributionEntryDialog(const QString& valueTitle, const QString& number,
                                                 const QString& percent, IReporter& reporter, QWidget* parent)
    : QDialog(parent), m_reporter(reporter), m_number(new QLineEdit(number.trimmed(), this)),
      m_percent(new QLineEdit(percent.trimmed(), this)) {
    setWindowTitle(QString::fromStdString(ConditionsText(IDS_COND_ITEM_ENTRY)));
    auto* form = new QFormLayout;
    form->addRow(valueTitle, m_number);
    form->addRow(QString::fromStdString(ConditionsText(IDS_COND_PERCENT)), m_percent);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(WidgetText(IDS_WGT_OK));
    buttons->button(QDialogButtonBox::Cancel)->setText(WidgetText(IDS_WGT_CANCEL));
    connect(buttons, &QDialogButtonBox::accepted, this, &DistributionEntryDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DistributionEntryDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The whole number is selected so that typing replaces it.
    m_number->selectAll();
}

void DistributionEntryDialog::accept() {
    m_rules.m_csNumber = m_number->text().toStdString();
    m_rules.m_csPercent = m_percent->text().toStdString();
    const std::string message = m_rules.OnOK();
    // An empty message is the sign of success. Otherwise the return skips QDialog::accept, and the
    // fields keep what the user typed.
    if (!message.empty()) {
        m_reporter.MessageBox(message);
        return;
    }
    // OnOK may have rewritten its texts, so they are copied back before closing to keep the fields
    // in step with the rules.
    m_number->setText(QString::fromStdString(m_rules.m_csNumber));
    m_percent->setText(QString::fromStdString(m_rules.m_csPercent));
    QDialog::accept();
}

}  // namespace ashvale::widgets
