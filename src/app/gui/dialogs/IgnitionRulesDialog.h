// Ashvale - desktop front end: the ignition restrictions list and its "Add ignition restriction" editor
#pragma once

#include <QDialog>

#include "ignitions/IgRulesDialog.h"

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace ashvale {
class CASHVALEDoc;
class CFuelRules;
}

namespace ashvale::gui {

class EditableList;

/// The project's ignition restrictions, made (empty, bound to the dictionary and lookup table) when an
/// emptied project has none.
CFuelRules& ProjectRules(CASHVALEDoc& doc);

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

    QTreeWidget* List() const;
    QPushButton* AddButton() const;
    QPushButton* DeleteButton() const;
    QPushButton* DeleteAllButton() const;

public slots:
    void Add();
    void DeleteSelected();
    void DeleteAll();
    void reject() override;

private:
    void Rebuild();

    CASHVALEDoc& m_doc;
    CIgRulesDialog m_rules;
    EditableList* m_list;
};

}  // namespace ashvale::gui
