// Ashvale - desktop front end: the "Add ignition grid" dialog
#pragma once

#include <QDialog>

#include "ignitions/IgGridDialog.h"

class QComboBox;
class QLineEdit;

namespace ashvale {
class CCause;
class CSeason;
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

}  // namespace ashvale::gui
