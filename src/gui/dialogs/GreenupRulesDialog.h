// Ashvale - desktop front end: the green-up rules dialog
#pragma once

#include <QDialog>

#include "gui/DialogReporter.h"
#include "conditions/GreenupRulesDialog.h"

class QListWidget;
class QPushButton;

namespace ashvale::gui {

/// "Green-up rules": the rules of a working copy of the module's rule set, with Add (the rule editor),
/// Delete (the selected rules) and Delete all. OK copies the working copy back.
class GreenupRulesDialog : public QDialog {
    Q_OBJECT
public:
    GreenupRulesDialog(CGreenupRules& rules, const CSeason& seasons, const CZoneLookup& fireZones,
                       QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* DeleteAllButton() const { return m_deleteAll; }

public slots:
    void AddRule();
    void DeleteSelected();
    void DeleteAll();
    void accept() override;

private:
    void Refresh();

    CGreenupRulesDialog m_rules;
    const CSeason& m_seasons;
    const CZoneLookup& m_fireZones;
    CDialogReporter m_reporter;
    QListWidget* m_list;
    QPushButton* m_delete;
    QPushButton* m_deleteAll;
};

}  // namespace ashvale::gui
