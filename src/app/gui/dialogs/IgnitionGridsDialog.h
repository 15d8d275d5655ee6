// Ashvale - desktop front end: the "Ignition grids" list and its "Add ignition grid" dialog
#pragma once

#include <QDialog>

#include "ignitions/IgGridDialog.h"
#include "ignitions/IgnitionGridsDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace ashvale {
class CASHVALEDoc;
}
namespace ashvale::widgets {
class FileNameField;
}

namespace ashvale::gui {

/// "Add ignition grid": a grid file, its name, and the season and cause it stands for.
class AddIgnitionGridDialog : public QDialog {
    Q_OBJECT
public:
    AddIgnitionGridDialog(const CSeason& seasons, const CCause& causes, QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return m_name; }
    QComboBox* SeasonList() const { return m_season; }
    QComboBox* CauseList() const { return m_cause; }
    widgets::FileNameField* FileField() const { return m_file; }
    /// After OK: the file, the name (the file's name when left empty) and the season and cause codes.
    const CIgGridDialog& Choice() const { return m_rules; }

public slots:
    void accept() override;

private:
    const CSeason& m_seasons;
    const CCause& m_causes;
    CIgGridDialog m_rules;
    QLineEdit* m_name;
    QComboBox* m_season;
    QComboBox* m_cause;
    widgets::FileNameField* m_file;
};

/// The ignition grids of the project by season and cause, edited on a copy that replaces the project's
/// list when OK finds the grids consistent with each other and with the fuel grid.
class IgnitionGridsDialog : public QDialog {
    Q_OBJECT
public:
    explicit IgnitionGridsDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);

    QTreeWidget* List() const { return m_list; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* DeleteAllButton() const { return m_deleteAll; }

public slots:
    void Add();
    void DeleteSelected();
    void DeleteAll();
    void accept() override;

private:
    void Rebuild();

    CASHVALEDoc& m_doc;
    CIgnitionGridsDialog m_rules;
    QTreeWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_deleteAll;
};

}  // namespace ashvale::gui
