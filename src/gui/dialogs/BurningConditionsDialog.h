// Ashvale - desktop front end: the burning conditions module dialog
#pragma once

#include <memory>
#include <vector>

#include <QDialog>

#include "conditions/BurningConditionsMod.h"
#include "conditions/SpreadDayInfo.h"
#include "conditions/WeatherInfo.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ashvale {
class CASHVALEDoc;
}
namespace ashvale::widgets {
class DistributionChoice;
class FileNameField;
}

namespace ashvale::gui {

class CDialogReporter;

/// "Burning conditions module": the fire weather list and its selection method, the spread-event
/// days (one constant, one distribution, or by fire zone) and the specialized fire weather. It edits
/// copies of the weather list entry and of the spread-event day entries; OK checks the settings and
/// the list, then stores them into the document (the list entry replaces the project's list).
/// Cancel leaves the spread-event days as they were, even after a change of the radio buttons.
class BurningConditionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit BurningConditionsDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);
    ~BurningConditionsDialog() override;

    widgets::FileNameField* WeatherFile() const { return m_weatherFile; }
    QRadioButton* MethodRadio(int value) const { return m_method[value]; }
    QRadioButton* DurationRadio(int value) const;
    QLineEdit* NumberField() const;
    QPushButton* DistributionButton() const;
    QPushButton* ByZoneButton() const;
    QPushButton* SpecializedButton() const { return m_specialized; }
    /// The spread-event day entries being edited.
    const std::vector<CSpreadDayInfo>& SpreadDays() const { return m_spreadDays; }

public slots:
    void EditDistribution();
    void EditByZone();
    void EditSpecialized();
    void accept() override;

private:
    QString ProjectFolder() const;

    CASHVALEDoc& m_doc;
    std::vector<CWeatherInfo> m_weatherFiles;
    std::vector<CSpreadDayInfo> m_spreadDays;
    std::unique_ptr<CDialogReporter> m_reporter;
    std::unique_ptr<CBurningConditionsMod> m_rules;
    widgets::FileNameField* m_weatherFile;
    QRadioButton* m_method[2];
    widgets::DistributionChoice* m_duration;
    QPushButton* m_specialized;
};

}  // namespace ashvale::gui
