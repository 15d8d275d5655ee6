// Ashvale - desktop front end: the "Specialized outputs" dialog
#pragma once

#include <array>
#include <string>

#include <QDialog>

#include "outputs/RunOutputs.h"

class QCheckBox;
class QPushButton;

namespace ashvale {
class CModelSetting;
}
namespace ashvale::widgets {
class FileNameField;
}

namespace ashvale::gui {

/// The statistic files of the six FBP System variables, the fire perimeter shapefile, the burn
/// iteration table and the replay ignition list. Default names come from `base` (the BP map path
/// without its extension). OK stores the three paths of the ticked boxes and clears the files of
/// every variable whose box is not ticked.
class BehaviourOutputsDialog : public QDialog {
    Q_OBJECT
public:
    BehaviourOutputsDialog(CModelSetting& settings, const std::string& base, QWidget* parent = nullptr);

    QCheckBox* VariableBox(FbpVariable v) const { return m_variables[static_cast<int>(v)]; }
    QPushButton* SelectFilesButton(FbpVariable v) const { return m_selectFiles[static_cast<int>(v)]; }
    QCheckBox* PerimetersBox() const { return m_perimeters; }
    widgets::FileNameField* PerimetersField() const { return m_perimeterFile; }
    QCheckBox* BurnIterationsBox() const { return m_burn; }
    widgets::FileNameField* BurnIterationsField() const { return m_burnFile; }
    QCheckBox* ReplayBox() const { return m_replay; }
    widgets::FileNameField* ReplayField() const { return m_replayFile; }

public slots:
    void accept() override;
    void SelectFiles(FbpVariable v);

private:
    void UpdateEnabling();

    CModelSetting& m_settings;
    std::string m_base;
    std::array<QCheckBox*, kFbpVariableCount> m_variables{};
    std::array<QPushButton*, kFbpVariableCount> m_selectFiles{};
    QCheckBox* m_perimeters;
    widgets::FileNameField* m_perimeterFile;
    QCheckBox* m_burn;
    widgets::FileNameField* m_burnFile;
    QCheckBox* m_replay;
    widgets::FileNameField* m_replayFile;
};

}  // namespace ashvale::gui
