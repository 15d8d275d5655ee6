// Ashvale - desktop front end: the ignition restrictions list and its "Add ignition restriction" editor
#pragma once

#include <QDialog>

#include "ignitions/IgRulesDialog.h"

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace ashvale {
class CASHVALEDoc;
}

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

/// The project's ignition restrictions, edited in place: Cancel puts back the rules the dialog
/// opened with.
class IgnitionRulesDialog : public QDialog {
    Q_OBJECT
public:
    /// `titleId` is the window title's text (the Ignitions module's, or the legacy rules-file forms).
    explicit IgnitionRulesDialog(CASHVALEDoc& doc, QWidget* parent = nullptr, int titleId = 0);

    QTreeWidget* List() const { return m_list; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* DeleteAllButton() const { return m_deleteAll; }

public slots:
    void Add();
    void DeleteSelected();
    void DeleteAll();
    void reject() override;

private:
    void Rebuild();

    CASHVALEDoc& m_doc;
    CIgRulesDialog m_rules;
    QTreeWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_deleteAll;
};

}  // namespace ashvale::gui
