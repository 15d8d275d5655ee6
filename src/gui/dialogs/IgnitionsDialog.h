// Ashvale - desktop front end: the "Ignitions" module dialog
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ashvale {
class CASHVALEDoc;
}
namespace ashvale::widgets {
class FileNameField;
}

namespace ashvale::gui {

/// Where ignitions come from (spatially random, ignition grids, a list of locations), how many there
/// are per iteration (a constant or a distribution), the ignition restrictions and the distribution
/// of fires by season, cause and fire zone. OK checks the choice and stores it into the project.
class IgnitionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit IgnitionsDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);

    QRadioButton* RandomButton() const { return m_random; }
    QRadioButton* GridsChoice() const { return m_gridsChoice; }
    QPushButton* GridsButton() const { return m_grids; }
    QRadioButton* ListChoice() const { return m_listChoice; }
    widgets::FileNameField* ListField() const { return m_listFile; }
    QRadioButton* ConstantChoice() const { return m_constantChoice; }
    QLineEdit* ConstantEdit() const { return m_constant; }
    QRadioButton* DistributionChoice() const { return m_distributionChoice; }
    QPushButton* DistributionButton() const { return m_distribution; }
    QPushButton* RestrictionsButton() const { return m_restrictions; }
    QCheckBox* EscapedFiresBox() const { return m_escaped; }
    QPushButton* EscapedFiresButton() const { return m_escapedEdit; }

public slots:
    void accept() override;
    void OpenIgnitionGrids();
    void OpenNumberDistribution();
    void OpenRestrictions();
    void OpenEscapedFires();

private:
    int Location() const;
    void UpdateEnabling();
    void UpdateCaptions();

    CASHVALEDoc& m_doc;
    QRadioButton* m_random;
    QRadioButton* m_gridsChoice;
    QPushButton* m_grids;
    QRadioButton* m_listChoice;
    widgets::FileNameField* m_listFile;
    QRadioButton* m_constantChoice;
    QLineEdit* m_constant;
    QRadioButton* m_distributionChoice;
    QPushButton* m_distribution;
    QPushButton* m_restrictions;
    QCheckBox* m_escaped;
    QPushButton* m_escapedEdit;
};

}  // namespace ashvale::gui
