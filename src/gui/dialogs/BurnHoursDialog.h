// Ashvale - desktop front end: hours of burning per day of one season
#pragma once

#include <QDialog>

#include "gui/DialogReporter.h"
#include "conditions/BurnHoursInfo.h"
#include "conditions/DistributionInfoDlg.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ashvale::widgets {
class DistributionChoice;
}

namespace ashvale::gui {

/// "Burn hours per season": a constant number of hours (1 to 24) or a distribution for one season. It
/// edits `entry` (the caller's copy of the season's entry).
class BurnHoursDialog : public QDialog {
    Q_OBJECT
public:
    BurnHoursDialog(CBurnHoursInfo& entry, const QString& title, const QString& folder, QWidget* parent = nullptr);

    QRadioButton* ConstantRadio() const;
    QRadioButton* DistributionRadio() const;
    QLineEdit* HoursField() const;
    QPushButton* DistributionButton() const;

public slots:
    void EditDistribution();
    void accept() override;

private:
    CBurnHoursInfo& m_entry;
    CDistributionInfoDlg m_rules;
    CDialogReporter m_reporter;
    QString m_folder;
    widgets::DistributionChoice* m_choice;
};

}  // namespace ashvale::gui
