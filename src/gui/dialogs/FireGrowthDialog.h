// Ashvale - desktop front end: the fire growth module dialog
#pragma once

#include <memory>

#include <QDialog>

#include "engine/FireGrowthModule.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ashvale {
class CASHVALEDoc;
}
namespace ashvale::widgets {
class DistributionChoice;
}

namespace ashvale::gui {

class CDialogReporter;

/// "Fire growth module": the hours of burning per day (a constant, a distribution, or one setting per
/// season), whether fires stop at the edge of the landscape, and the grass parameters and green-up
/// rules. Everything is edited in a copy of the project's module, copied back on OK.
class FireGrowthDialog : public QDialog {
    Q_OBJECT
public:
    explicit FireGrowthDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);
    ~FireGrowthDialog() override;

    QCheckBox* StopAtEdge() const { return m_stopAtEdge; }
    QRadioButton* HoursRadio(int choice) const;
    QLineEdit* HoursField() const;
    QPushButton* DistributionButton() const;
    QPushButton* BySeasonButton() const;
    QPushButton* GrassButton() const { return m_grass; }
    QPushButton* GreenupButton() const { return m_greenup; }
    /// The module being edited.
    CFireGrowthModule& Working() { return m_rules.Working(); }

public slots:
    void EditDistribution();
    void EditBySeason();
    void EditGrass();
    void EditGreenup();
    void accept() override;

private:
    /// The hours field as a number, or 0 when it is not a whole number.
    int Hours() const;
    QString ProjectFolder() const;

    CASHVALEDoc& m_doc;
    CFireGrowthDialogRules m_rules;
    std::unique_ptr<CDialogReporter> m_reporter;
    QCheckBox* m_stopAtEdge;
    widgets::DistributionChoice* m_hours;
    QPushButton* m_grass;
    QPushButton* m_greenup;
};

}  // namespace ashvale::gui
