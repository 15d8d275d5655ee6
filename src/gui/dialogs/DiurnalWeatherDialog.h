// Ashvale - desktop front end: the diurnal weather parameters dialog
#pragma once

#include <array>

#include <QDialog>

#include "conditions/DiurnalWeatherDlg.h"

class QLineEdit;
class QRadioButton;

namespace ashvale {
class CSelectListInfo;
}

namespace ashvale::gui {

/// "Adjust diurnal fire weather": the hourly FFMC method and the alpha, beta and gamma of the daily
/// temperature and wind curves. OK stores them (and marks them adjusted) only when they were changed.
class DiurnalWeatherDialog : public QDialog {
    Q_OBJECT
public:
    /// Field order as the rules': temperature alpha, beta, gamma; wind alpha, beta, gamma.
    DiurnalWeatherDialog(CSelectListInfo& selections, QWidget* parent = nullptr);

    QRadioButton* MethodRadio(int method) const { return m_method[method]; }
    QLineEdit* ValueField(int index) const { return m_values[static_cast<size_t>(index)]; }
    const CDiurnalWeatherDlg& Rules() const { return m_rules; }

public slots:
    void Defaults();
    void accept() override;

private:
    void Show();

    CSelectListInfo& m_selections;
    CDiurnalWeatherDlg m_rules;
    QRadioButton* m_method[2];
    std::array<QLineEdit*, 6> m_values{};
    bool m_filling = false;
};

}  // namespace ashvale::gui
