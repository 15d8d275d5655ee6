// Ashvale - caldrix fire-growth engine
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace caldrix {

/// The fuel types of the Canadian Forest Fire Behavior Prediction (FBP) System, plus the three
/// seasonal types that green-up switches between a leafless and a green base type.
enum class FuelCode : unsigned char {
    C1, C2, C3, C4, C5, C6, C7,
    D1, D2,
    M1, M2, M3, M4,
    O1a, O1b,
    S1, S2, S3,
    NonFuel,
    // Seasonal: leafless before green-up, green after (ResolveGreenUp).
    D1D2,  ///< D-1 (leafless) / D-2 (green)
    M1M2,  ///< M-1 (leafless) / M-2 (green), with percent conifer
    M3M4,  ///< M-3 (leafless) / M-4 (green), with percent dead fir
};

/// Number of FuelCode values (for tables indexed by the code).
inline constexpr int kFuelCodeCount = static_cast<int>(FuelCode::M3M4) + 1;

/// One fuel as the engine stores it per lookup entry: the base type and the inputs that modify it.
/// A plain value; copy it freely. Zero in crownBaseHeight / crownFuelLoad means "the fuel's default".
struct FuelType {
    FuelCode code = FuelCode::NonFuel;
    double percentConifer = 50.0;    ///< PC, percent (M-1, M-2, M-1/M-2)
    double percentDeadFir = 35.0;    ///< PDF, percent (M-3, M-4, M-3/M-4)
    double curing = 60.0;            ///< CC, degree of grass curing, percent (O-1a, O-1b)
    double grassFuelLoad = 0.35;     ///< GFL, kg/m² (O-1a, O-1b); 3.5 t/ha = 0.35 kg/m²
    double crownBaseHeight = 0.0;    ///< CBH override, m; 0 = the fuel's default (or the C-6 stand formula)
    double crownFuelLoad = 0.0;      ///< CFL override, kg/m²; 0 = the fuel's default
    double standDensity = 0.0;       ///< SD, stems/ha (C-6 crown base height); 0 = not given
    double standHeight = 0.0;        ///< SH, m (C-6 crown base height); 0 = not given
};

/// The name of a code as the fuel lookup table writes it: "C-1", "O-1a", "D-1/D-2", "Non-fuel".
std::string_view FuelCodeName(FuelCode code);

/// True for the three seasonal codes (D1D2, M1M2, M3M4).
bool IsSeasonal(FuelCode code);

/// Parses a fuel_type text of the fuel lookup table, compared without regard to letter case and
/// surrounding blanks: "C-2", "c2", "O-1a", "M-1 (25 PC)", "M-3/M-4 (60 PDF)", "D-1/D-2", "Non-fuel"
/// (also "NF", "Water", "WA"). A mixedwood name without a percent takes 50 % conifer (M-1, M-2) or
/// 35 % dead fir (M-3, M-4). Returns nothing for a name that is not an FBP fuel type.
std::optional<FuelType> ParseFuelType(std::string_view name);

/// The fuel with a seasonal code replaced by its base type: green = true gives the green type
/// (D-2, M-2, M-4), false the leafless one (D-1, M-1, M-3). Other fuels are returned unchanged.
FuelType ResolveGreenUp(const FuelType& fuel, bool green);

}  // namespace caldrix
