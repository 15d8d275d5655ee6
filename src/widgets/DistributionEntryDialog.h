// Ashvale - shared controls of the desktop front end: the entry of one row of a percent table
#pragma once

#include <QDialog>
#include <QString>

#include "conditions/DistEntryDlg.h"

class QLabel;
class QLineEdit;

namespace ashvale {
class IReporter;
}

namespace ashvale::widgets {

/// "Item entry": a number (labelled with the table's value column title) and a percent. OK checks them
/// in the rules' order, shows the first failure and stays open; on success the fields hold the
/// rewritten texts and the dialog closes.
class DistributionEntryDialog : public QDialog {
    Q_OBJECT
public:
    DistributionEntryDialog(const QString& valueTitle, const QString& number, const QString& percent,
                            IReporter& reporter, QWidget* parent = nullptr);

    QLineEdit* NumberField() const { return m_number; }
    QLineEdit* PercentField() const { return m_percent; }
    int Value() const { return m_rules.m_nValue; }
    double Percent() const { return m_rules.m_dPercent; }

public slots:
    void accept() override;

private:
    CDistEntryDlg m_rules;
    IReporter& m_reporter;
    QLineEdit* m_number;
    QLineEdit* m_percent;
};

}  // namespace ashvale::widgets
