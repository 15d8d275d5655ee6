// Ashvale - desktop front end: the "Simulation" module dialog
#pragma once

#include <QDialog>

#include "simulation/SimulationDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

/// Length of run, minimum fire size, auto-save and the randomisation choice of the project. OK stores
/// them into the project's model settings when the checks pass.
class SimulationDialog : public QDialog {
    Q_OBJECT
public:
    explicit SimulationDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);

    QLineEdit* IterationsEdit() const { return m_iterations; }
    QLineEdit* MinFireSizeEdit() const { return m_minFireSize; }
    QCheckBox* AutoSaveBox() const { return m_autoSave; }
    QLineEdit* IntervalEdit() const { return m_interval; }
    QRadioButton* ChoiceButton(int choice) const { return m_choice[choice]; }
    QPushButton* StreamsButton() const { return m_streams; }

public slots:
    void accept() override;
    void OpenRandomStreams();

private:
    void OnAutoSaveToggled(bool on);
    void ReadFields();
    void ShowFields();
    void UpdateEnabling();
    void FocusFailingField();

    CASHVALEDoc& m_doc;
    CSimulationDialog m_rules;
    QLineEdit* m_iterations;
    QLineEdit* m_minFireSize;
    QCheckBox* m_autoSave;
    QLineEdit* m_interval;
    QLabel* m_every;
    QLabel* m_iterationsText;
    QRadioButton* m_choice[3];
    QPushButton* m_streams;
};

}  // namespace ashvale::gui
