// Ashvale - desktop front end: the "Import/Export Ashvale transport file" dialog
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QRadioButton;

namespace ashvale::widgets {
class FileNameField;
}

namespace ashvale::gui {

/// Import (the default) or Export, and the transport file; the browse button opens an open chooser
/// for Import and a save chooser for Export.
class CImpExpDialog : public QDialog {
    Q_OBJECT
public:
    explicit CImpExpDialog(QWidget* parent = nullptr);
    bool IsImport() const;
    QString FilePath() const;
    QRadioButton* ImportButton() const { return m_import; }
    QRadioButton* ExportButton() const { return m_export; }
    QLineEdit* Field() const;

private:
    QRadioButton* m_import;
    QRadioButton* m_export;
    widgets::FileNameField* m_file;
};

}  // namespace ashvale::gui
