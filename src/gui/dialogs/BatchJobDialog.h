// Ashvale - desktop front end: the "Run batch job" dialog
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace ashvale::widgets {
class FileNameField;
}

namespace ashvale::gui {

/// Asks for the batch list: a file field with a browse button (text files that exist). OK accepts
/// whatever the field holds.
class CBatchJob : public QDialog {
    Q_OBJECT
public:
    explicit CBatchJob(QWidget* parent = nullptr);
    QString ListPath() const;
    QLineEdit* Field() const;

private:
    widgets::FileNameField* m_file;
};

}  // namespace ashvale::gui
