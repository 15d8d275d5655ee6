// Ashvale - desktop front end: the "Add ignition restriction" editor
#pragma once

#include <QDialog>

#include "ignitions/IgRulesDialog.h"

class QComboBox;

namespace ashvale::gui {

/// "Add ignition restriction": a fuel, a season, a cause and a fire zone, each possibly "All".
class RuleEditorDialog : public QDialog {
    Q_OBJECT
public:
    RuleEditorDialog(const RuleEditorChoices& choices, QWidget* parent = nullptr);

    QComboBox* FuelList() const { return m_fuel; }
    QComboBox* SeasonList() const { return m_season; }
    QComboBox* CauseList() const { return m_cause; }
    QComboBox* ZoneList() const { return m_zone; }
    /// The chosen codes (-1 for "All").
    int Fuel() const;
    int Season() const;
    int Cause() const;
    int Zone() const;

private:
    QComboBox* m_fuel;
    QComboBox* m_season;
    QComboBox* m_cause;
    QComboBox* m_zone;
};

}  // namespace ashvale::gui
