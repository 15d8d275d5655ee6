// Ashvale - desktop front end: the statistic file selection dialog of one FBP System variable
#pragma once

#include <array>
#include <string>

#include <QDialog>

#include "outputs/OutputSettings.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace ashvale {
class CAdvFileCollection;
}
namespace ashvale::widgets {
class FileNameField;
}

namespace ashvale::gui {

/// Which statistic grids (average, minimum, maximum, median, three percentiles) and whether the raw
/// data table of one variable are written, and where. It works on the variable's collection itself:
/// OK stores flags, paths and percent values, and a refused percent value keeps what was stored
/// before it.
class StatisticSelectionDialog : public QDialog {
    Q_OBJECT
public:
    StatisticSelectionDialog(CAdvFileCollection& files, FbpVariable variable, const std::string& variableBase,
                             QWidget* parent = nullptr);

    QCheckBox* Box(Statistic s) const { return m_boxes[static_cast<int>(s)]; }
    widgets::FileNameField* Field(Statistic s) const { return m_fields[static_cast<int>(s)]; }
    /// Percentiles 0, 1, 2.
    QLineEdit* PercentEdit(int p) const { return m_percents[p]; }
    QToolButton* UpButton(int p) const { return m_up[p]; }
    QToolButton* DownButton(int p) const { return m_down[p]; }

public slots:
    void accept() override;

private:
    void UpdateEnabling();
    void Step(int p, int by);

    CAdvFileCollection& m_files;
    std::array<QCheckBox*, kStatisticCount> m_boxes{};
    std::array<widgets::FileNameField*, kStatisticCount> m_fields{};
    std::array<QLineEdit*, 3> m_percents{};
    std::array<QToolButton*, 3> m_up{};
    std::array<QToolButton*, 3> m_down{};
};

}  // namespace ashvale::gui
