// Ashvale - desktop front end: spread-event days of one fire zone
#pragma once

#include <QDialog>

#include "gui/DialogReporter.h"
#include "conditions/SpreadDayInfo.h"
#include "conditions/SpreadEventsDialog.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ashvale::widgets {
class DistributionChoice;
}

namespace ashvale::gui {

/// "Spread-event day(s) per zone": a constant or a distribution for one fire zone. It edits `entry`
/// (the caller's copy of the zone's entry), which holds the choice after OK.
class SpreadEventsDialog : public QDialog {
    Q_OBJECT
public:
    SpreadEventsDialog(CSpreadDayInfo& entry, const QString& title, const QString& folder, QWidget* parent = nullptr);

    QRadioButton* ConstantRadio() const;
    QRadioButton* DistributionRadio() const;
    QLineEdit* NumberField() const;
    QPushButton* DistributionButton() const;

public slots:
    void EditDistribution();
    void accept() override;

private:
    CSpreadDayInfo& m_entry;
    CSpreadEventsDialog m_rules;
    CDialogReporter m_reporter;
    QString m_folder;
    widgets::DistributionChoice* m_choice;
};

}  // namespace ashvale::gui
