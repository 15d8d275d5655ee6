// Ashvale - desktop front end: the ignition restrictions list
#pragma once

#include <QDialog>

#include "ignitions/IgRulesDialog.h"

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

/// The project's ignition restrictions, edited in place: Cancel puts back the rules the dialog
/// opened with.
class IgnitionRulesDialog : public QDialog {
    Q_OBJECT
public:
    /// The project's restrictions, from the Ignitions module ("Edit ignition restrictions").
    explicit IgnitionRulesDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);
    /// A rules file's restrictions (`rules`, bound to the project's dictionary and lookup table), titled
    /// "Create an ignition rules file" or "Editing ignition rules file" (`creating`).
    IgnitionRulesDialog(CASHVALEDoc& doc, CFuelRules& rules, bool creating, QWidget* parent = nullptr);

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
    IgnitionRulesDialog(CASHVALEDoc& doc, CFuelRules& rules, int titleId, QWidget* parent);
    void Rebuild();

    CASHVALEDoc& m_doc;
    CIgRulesDialog m_rules;
    EditableList* m_list;
};

}  // namespace ashvale::gui
