// Ashvale - burning conditions
#pragma once

#include <array>

namespace ashvale {

class CSelectListInfo;

/// The rules of the "Adjust diurnal fire weather" dialog without its window.
class CDiurnalWeatherDlg {
public:
    /// Shows the stored method and values when they were adjusted, otherwise the defaults.
    void Open(const CSelectListInfo& selections);
    /// An edit of one of the six values (temperature alpha, beta, gamma; wind alpha, beta, gamma).
    void SetValue(int index, double value);
    /// A click on a method button (0 Van Wagner, 1 Lawson).
    void SetMethod(int method);
    /// "Defaults": Van Wagner, the default values, the changed mark cleared.
    void Defaults();
    /// OK: the adjusted flag takes the changed mark; with it set the method and values are stored.
    void OnOK(CSelectListInfo& selections) const;

    int m_nMethod = 0;
    std::array<double, 6> m_adValues{};
    bool m_bChanged = false;
};

}  // namespace ashvale
