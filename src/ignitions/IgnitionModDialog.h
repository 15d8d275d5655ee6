// Ashvale - ignitions
#pragma once

#include <functional>
#include <string>

namespace ashvale {

class CEscapedFire;
class CIgnitionManager;
class CSelectListInfo;
class IReporter;

/// The rules of the Ignitions module dialog without its window: where ignitions come from (random,
/// ignition grids, a list of locations) and how many there are per iteration.
class CIgnitionModDialog {
public:
    enum Location { kRandom = 0, kGrids = 1, kList = 2 };

    /// The choice shown when the module opens.
    static int InitialLocation(bool replayMode, const CIgnitionManager& grids);
    /// "Ignition grids (none)" or "Ignition grids (%1!d!)".
    static std::string GridsButtonCaption(const CIgnitionManager& grids);
    /// The run mode a location choice sets: 2 (one fire per listed location) for the list, else 0.
    static int RunModeOf(int location) { return location == kList ? 2 : 0; }
    /// The number-of-ignitions constant: digits only and greater than 0.
    static bool ConstantIsValid(const std::string& text);

    /// OK: checks the constant (when chosen), applies the location choice and the use flag of the
    /// distribution by season, cause and fire zone. `loadList` loads the location list (replay) and
    /// reports whether it could. False keeps the module open.
    bool OnOK(CIgnitionManager& grids, CSelectListInfo& selections, CEscapedFire& escapedFire, int& useEscapedFires,
              std::string& replayFile, const std::function<bool(const std::string&)>& loadList, IReporter& reporter);

    int m_nLocation = kRandom;
    int m_nNumberChoice = 0;  ///< 0 constant, 1 distribution
    std::string m_csConstant;
    bool m_bUseEscapedFires = false;
    std::string m_csListFile;
};

}  // namespace ashvale
