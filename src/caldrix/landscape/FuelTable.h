// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "caldrix/FuelCode.h"

namespace caldrix::landscape {

/// One engine fuel type: a name (the lookup table's fuel_type text, or a clone's name) and the
/// FBP fuel it stands for, with its curing and grass fuel load.
struct FuelTypeEntry {
    std::string name;
    FuelType fuel;
    bool clone = false;
    bool deleted = false;
};

/// The engine's fuel types and the map from fuel grid values to them, built from the fuel lookup
/// table. Not thread-safe by itself; the engine guards it.
class FuelTable {
public:
    /// Reads the comma-separated lookup table (header grid_value, export_value, descriptive_name,
    /// fuel_type, r, g, b, h, s, l; lines may end with a comma). Grid values that share a fuel_type
    /// text (compared without letter case) share one fuel type. Error E_INVALIDARG naming the file
    /// and line for a missing column, a bad number, an unknown fuel type or a repeated grid value.
    static FuelTable ReadLookup(const std::string& path);

    /// Fuel type index of a grid value, or -1.
    int TypeOfGridValue(int gridValue) const;
    /// Index of the type of this name (no letter case), or -1 (deleted types are not found).
    int Find(const std::string& name) const;
    int Clone(const std::string& name, const std::string& newName);
    void SetAttribute(int index, int id, double value);
    void Delete(int index);

    const std::vector<FuelTypeEntry>& Types() const { return m_types; }
    const FuelTypeEntry& Type(int index) const;
    std::size_t TypeCount() const { return m_types.size(); }
    bool Empty() const { return m_types.empty(); }

private:
    std::vector<FuelTypeEntry> m_types;
    std::map<int, int> m_byGridValue;
};

/// Lower-cased copy of a text (ASCII).
std::string LowerCase(std::string text);

}  // namespace caldrix::landscape
