// Ashvale - desktop front end: the "Outputs" module dialog
#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace ashvale {
class CASHVALEDoc;
}
namespace ashvale::widgets {
class FileNameField;
}

namespace ashvale::gui {

/// The BP map and its form, the fire statistics table and the specialised outputs. OK checks that
/// both main files can be created and stores their paths, titles and the map form.
class OutputsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OutputsDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);

    widgets::FileNameField* BPMapField() const { return m_bpMap; }
    widgets::FileNameField* StatisticsField() const { return m_statistics; }
    QRadioButton* CountButton() const { return m_count; }
    QRadioButton* PercentageButton() const { return m_percentage; }
    QPushButton* SpecializedButton() const { return m_specialized; }

public slots:
    void accept() override;
    void OpenSpecializedOutputs();

private:
    void UpdateSpecializedCaption();

    CASHVALEDoc& m_doc;
    widgets::FileNameField* m_bpMap;
    QRadioButton* m_percentage;
    QRadioButton* m_count;
    widgets::FileNameField* m_statistics;
    QPushButton* m_specialized;
};

}  // namespace ashvale::gui
