// Ashvale - desktop front end: the "Ignition grids" dialog
#pragma once

#include <QDialog>

#include "ignitions/IgnitionGridsDialog.h"

class QPushButton;
class QTreeWidget;

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

class EditableList;

/// The ignition grids of the project by season and cause, edited on a copy that replaces the project's
/// list when OK finds the grids consistent with each other and with the fuel grid.
class IgnitionGridsDialog : public QDialog {
    Q_OBJECT
public:
    explicit IgnitionGridsDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);

    QTreeWidget* List() const;
    QPushButton* AddButton() const;
    QPushButton* DeleteButton() const;
    QPushButton* DeleteAllButton() const;

public slots:
    void Add();
    void DeleteSelected();
    void DeleteAll();
    void accept() override;

private:
    void Rebuild();

    CASHVALEDoc& m_doc;
    CIgnitionGridsDialog m_rules;
    EditableList* m_list;
};

}  // namespace ashvale::gui
