// Ashvale - desktop front end: the "Mapped inputs" dialog
#pragma once

#include <QDialog>

class QPushButton;

namespace ashvale {
class CASHVALEDoc;
}
namespace ashvale::widgets {
class FileNameField;
}

namespace ashvale::gui {

/// The landscape's files: fuel grid and projection (mandatory), elevation, fire and weather zone grids
/// (optional), and the firebreaks. OK imports the fuel and elevation grids with their checks and
/// hands the zone grid paths to the ignition table; loading the zone grids and sending the landscape
/// to the engine follow in the caller.
class MappedInputsDialog : public QDialog {
    Q_OBJECT
public:
    explicit MappedInputsDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);

    widgets::FileNameField* FuelField() const { return m_fuel; }
    widgets::FileNameField* ProjectionField() const { return m_projection; }
    widgets::FileNameField* ElevationField() const { return m_elevation; }
    widgets::FileNameField* FireZoneField() const { return m_fireZones; }
    widgets::FileNameField* WeatherZoneField() const { return m_weatherZones; }
    QPushButton* FirebreaksButton() const { return m_firebreaks; }

public slots:
    void accept() override;
    void OpenFirebreaks();

private:
    void UpdateFirebreaksLabel();

    CASHVALEDoc& m_doc;
    widgets::FileNameField* m_fuel;
    widgets::FileNameField* m_projection;
    widgets::FileNameField* m_elevation;
    widgets::FileNameField* m_fireZones;
    widgets::FileNameField* m_weatherZones;
    QPushButton* m_firebreaks;
};

}  // namespace ashvale::gui
