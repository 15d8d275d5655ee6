// Ashvale - caldrix fire-growth engine
#include "caldrix/FuelCode.h"

#include <array>
#include <cctype>
#include <charconv>

namespace caldrix {

namespace {

// Converts between fuel names and FuelCode values. Parsing compacts the text, splits off a
// bracketed percentage and matches the rest against this table, which is indexed by the enum
// value, so its order must follow FuelCode. The combined seasonal names parse to codes of their
// own, which ResolveGreenUp later turns into a single fuel.
constexpr std::array<std::string_view, kFuelCodeCount> kNames{
    "C-1", "C-2", "C-3", "C-4", "C-5", "C-6", "C-7", "D-1", "D-2", "M-1", "M-2", "M-3", "M-4",
    "O-1a", "O-1b", "S-1", "S-2", "S-3", "Non-fuel", "D-1/D-2", "M-1/M-2", "M-3/M-4"};

/// Upper case, with hyphens and blanks removed: "m-1/m-2" -> "M1/M2".
std::string Compact(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Underscores go too, so "c_2" and "C 2" both become "C2".
        if (ch == '-' || ch == '_' || std::isspace(static_cast<unsigned char>(ch))) continue;
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
    }
    return out;
}

std::optional<FuelCode> BaseCode(const std::string& compact) {
    for (int i = 0; i < kFuelCodeCount; ++i) {
        // Table names are compacted as well, so "O-1a" is compared as "O1A".
        if (Compact(kNames[static_cast<std::size_t>(i)]) == compact) return static_cast<FuelCode>(i);
    }
    if (compact == "NONFUEL" || compact == "NF" || compact == "WATER" || compact == "WA") return FuelCode::NonFuel;
    return std::nullopt;
}

}  // namespace

std::string_view FuelCodeName(FuelCode code) {
    return kNames[static_cast<std::size_t>(code)];
}

bool IsSeasonal(FuelCode code) {
    return code == FuelCode::D1D2 || code == FuelCode::M1M2 || code == FuelCode::M3M4;
}

std::optional<FuelType> ParseFuelType(std::string_view name) {
    std::string compact = Compact(name);
    std::optional<double> percent;
    std::string suffix;
    if (auto open = compact.find('('); open != std::string::npos) {
        // "(25PC)" or "(60PDF)" once the blanks are gone.
        if (compact.back() != ')') return std::nullopt;
        // The length drops both brackets: "M2(25PC)" has open = 2 and size 8, giving the 4
        // characters "25PC".
        std::string inside = compact.substr(open + 1, compact.size() - open - 2);
        compact.resize(open);
        double value = 0.0;
        auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), value);
        if (error != std::errc() || end == inside.data()) return std::nullopt;
        // Parsing stops at the first character outside the number, so the unit is whatever
        // remains.
        suffix.assign(end, static_cast<std::size_t>(inside.data() + inside.size() - end));
        if (suffix != "PC" && suffix != "PDF") return std::nullopt;
        // Written as a negated range so that NaN, which from_chars accepts, is rejected too.
        if (!(value >= 0.0 && value <= 100.0)) return std::nullopt;
        percent = value;
    }
    auto code = BaseCode(compact);
    if (!code) return std::nullopt;
    FuelType fuel;
    fuel.code = *code;
    if (percent) {
        const bool conifer = *code == FuelCode::M1 || *code == FuelCode::M2 || *code == FuelCode::M1M2;
        const bool deadFir = *code == FuelCode::M3 || *code == FuelCode::M4 || *code == FuelCode::M3M4;
        if (conifer && suffix == "PC") {
            fuel.percentConifer = *percent;
        } else if (deadFir && suffix == "PDF") {
            fuel.percentDeadFir = *percent;
        } else {
            // A percentage on the wrong fuel fails the whole parse, as in "C-2(25PC)" or
            // "M-1(30PDF)".
            return std::nullopt;
        }
    }
    return fuel;
}

// Only the code changes; percentages are carried over, and non-seasonal fuels come back as they
// were.
FuelType ResolveGreenUp(const FuelType& fuel, bool green) {
    FuelType resolved = fuel;
    switch (fuel.code) {
    case FuelCode::D1D2: resolved.code = green ? FuelCode::D2 : FuelCode::D1; break;
    case FuelCode::M1M2: resolved.code = green ? FuelCode::M2 : FuelCode::M1; break;
    case FuelCode::M3M4: resolved.code = green ? FuelCode::M4 : FuelCode::M3; break;
    default: break;
    }
    return resolved;
}

}  // namespace caldrix
