// Ashvale - desktop front end: the specialized fire weather dialog
#pragma once

#include <QDialog>

#include "conditions/OptBurningCondDialog.h"

class QCheckBox;
class QPushButton;

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

/// "Specialized fire weather": the wind direction and wind speed grid sets (each edited in its own
/// dialog and loaded into the engine after its OK) and the diurnal switch, whose controls stay hidden
/// so that the switch keeps the value the project was loaded with. OK stores the switch.
class FireWeatherOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit FireWeatherOptionsDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);

    QPushButton* DirectionButton() const { return m_direction; }
    QPushButton* SpeedButton() const { return m_speed; }
    QCheckBox* DiurnalSwitch() const { return m_diurnal; }
    QPushButton* DiurnalButton() const { return m_diurnalButton; }

public slots:
    /// Edits the direction (true) or speed grid set.
    void EditWindGrids(bool direction);
    void EditDiurnal();
    void accept() override;

private:
    void RefreshCaptions();

    CASHVALEDoc& m_doc;
    COptBurningCondDialog m_rules;
    QPushButton* m_direction;
    QPushButton* m_speed;
    QCheckBox* m_diurnal;
    QPushButton* m_diurnalButton;
};

}  // namespace ashvale::gui
