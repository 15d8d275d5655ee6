// Ashvale - burning conditions
#pragma once

#include <array>

namespace ashvale {

class CArchive;
class CSelectListInfo;

/// The diurnal fire weather parameters kept in the module option selections: the hourly FFMC method
/// (0 Van Wagner, 1 Lawson) and the alpha, beta, gamma coefficients of the temperature and wind curves.
class CDiurnalParameters {
public:
    /// Temperature alpha, beta, gamma; wind alpha, beta, gamma.
    static constexpr std::array<double, 6> kDefaults{-0.77, 2.8, -2.2, 1.0, 1.24, -3.59};

    /// The block at the end of the selections record (schema 5 and later): the adjusted flag as one
    /// byte; only when it is 1, the method (32-bit) and the six doubles.
    static void SerializeBlock(CArchive& ar, CSelectListInfo& selections);
    /// The method and values in force: the stored ones when adjusted, else Van Wagner and the defaults.
    static void Effective(const CSelectListInfo& selections, int& method, std::array<double, 6>& params);
};

}  // namespace ashvale
