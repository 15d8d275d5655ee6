// Ashvale - desktop front end: one wind grid's file and speed
#pragma once

#include <QDialog>

class QLineEdit;

namespace ashvale::widgets {
class FileNameField;
}

namespace ashvale::gui {

/// The file name (with its browse button) and wind speed of one row of the wind grid dialog. OK
/// refuses an empty file name and a speed that is not digits only.
class WindGridEditDialog : public QDialog {
    Q_OBJECT
public:
    WindGridEditDialog(const QString& title, const QString& fileName, const QString& speed, QWidget* parent = nullptr);

    widgets::FileNameField* FileField() const { return m_file; }
    QLineEdit* SpeedField() const { return m_speed; }
    QString FileName() const;
    QString Speed() const;

public slots:
    void accept() override;

private:
    widgets::FileNameField* m_file;
    QLineEdit* m_speed;
};

}  // namespace ashvale::gui
