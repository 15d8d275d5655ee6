// Ashvale - burning conditions
#pragma once

#include <string>

namespace ashvale {

class CSelectListInfo;

/// The rules of the "Specialized fire weather" dialog without its window: the wind grid button
/// captions and the diurnal switch (whose controls stay hidden, so it keeps the loaded value).
class COptBurningCondDialog {
public:
    /// "Wind direction grids (%1!d!)" or "Wind direction grids (none)"; likewise for speed grids.
    static std::string WindDirectionCaption(int count);
    static std::string WindSpeedCaption(int count);
    /// "Adjust diurnal fire weather" with the switch on, "Use diurnal fire weather" with it off.
    static std::string DiurnalButtonCaption(bool on);

    /// Takes the switch; when it is off the adjusted flag is cleared.
    void Open(CSelectListInfo& selections);
    /// A click on the check box.
    void SetDiurnal(bool on, CSelectListInfo& selections);
    /// OK stores the switch.
    void OnOK(CSelectListInfo& selections) const;

    bool m_bDiurnal = false;
};

}  // namespace ashvale
