// Ashvale - desktop front end: the "Distribution of ignitions by season, cause, and fire zone" editor
#pragma once

#include <QDialog>

#include "ignitions/EscFireDistDlg.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

/// The percent of all fires of each season, cause and fire zone, edited on a working copy (a
/// double-click edits a row's percent in place). OK requires a sum of 100.
class EscapedFireDialog : public QDialog {
    Q_OBJECT
public:
    explicit EscapedFireDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);

    QTreeWidget* List() const { return m_list; }
    QLineEdit* SumField() const { return m_sum; }
    QPushButton* LoadButton() const { return m_load; }
    /// Cancel: true when the module's "use" box must be cleared (the project has no distribution).
    bool ClearsUseBox() const { return m_rules.OnCancel(); }
    /// The in-place edit of a row's percent, ended with `text`.
    void EditPercent(int row, const QString& text);

public slots:
    void LoadFromFile();
    void accept() override;

private:
    void Rebuild(int select);
    void OnItemChanged(QTreeWidgetItem* item, int column);

    CASHVALEDoc& m_doc;
    CEscFireDistDlg m_rules;
    QTreeWidget* m_list;
    QLineEdit* m_sum;
    QPushButton* m_load;
    bool m_filling = false;
};

}  // namespace ashvale::gui
