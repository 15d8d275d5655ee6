// Ashvale - caldrix fire-growth engine
#include "landscape/FuelTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

#include "caldrix/IEngine.h"

namespace caldrix::landscape {
namespace {

// Reads the table that maps grid values to fuel types, and manages those types afterwards by
// index. ReadLookup() splits each line into trimmed fields, finds its two columns by their header
// names and gives rows with the same fuel name one shared type. Lookups by name go through Find(),
// which ignores case and surrounding blanks in the name asked for. An index stays valid for as
// long as its type exists, because types are appended or flagged as deleted but not removed from
// the list, and the changing methods check the index through Type() first.
std::string Trim(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    std::string out = text.substr(first, last - first);
    if (out.size() >= 2 && out.front() == '"' && out.back() == '"') out = out.substr(1, out.size() - 2);
    return out;
}

// Splits one line at its commas; a field in double quotes may hold commas ("" is one quote).
std::vector<std::string> SplitCommas(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (ch == '"') {
            // Inside quotes a doubled quote adds one quote and skips the second; any other quote
            // just switches the quoted state and is not kept. So "a, b",5 gives the two fields a,
            // b and 5.
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (ch == ',' && !quoted) {
            fields.push_back(Trim(field));
            field.clear();
        } else if (ch != '\r' && ch != '\n') {
            field += ch;
        }
    }
    // A blank last field is dropped: a blank line gives no fields at all and "1,C-2," gives two.
    // Blank fields before a comma are kept, so the later columns do not shift.
    if (!Trim(field).empty()) fields.push_back(Trim(field));
    return fields;
}

}  // namespace

std::string LowerCase(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char may hold for bytes above 127.
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

FuelTable FuelTable::ReadLookup(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw Error(E_INVALIDARG_CODE, "Cannot open the fuel lookup table \"" + path + "\"");
    }
    std::string line;
    if (!std::getline(in, line)) {
        throw Error(E_INVALIDARG_CODE, "The fuel lookup table \"" + path + "\" is empty");
    }
    const std::vector<std::string> header = SplitCommas(line);
    int gridColumn = -1, fuelColumn = -1;
    // The columns may stand in any order and among others, which are ignored. If a name is
    // repeated, the last such column is used.
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = LowerCase(header[i]);
        if (name == "grid_value") gridColumn = static_cast<int>(i);
        if (name == "fuel_type") fuelColumn = static_cast<int>(i);
    }
    if (gridColumn < 0 || fuelColumn < 0) {
        throw Error(E_INVALIDARG_CODE, "The fuel lookup table \"" + path +
                                           "\" has no grid_value and fuel_type columns in line 1");
    }
    FuelTable table;
    std::map<std::string, int> byName;
    int lineNumber = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::vector<std::string> fields = SplitCommas(line);
        if (fields.empty()) continue;
        const std::string where = "fuel lookup table \"" + path + "\" line " + std::to_string(lineNumber);
        // A row must reach the further of the two columns: with indexes 0 and 3 it needs at least
        // four fields. This also protects the two field accesses below.
        if (static_cast<int>(fields.size()) <= std::max(gridColumn, fuelColumn)) {
            throw Error(E_INVALIDARG_CODE, "Too few fields in " + where);
        }
        const std::string& gridText = fields[gridColumn];
        int gridValue = 0;
        const auto [end, status] = std::from_chars(gridText.data(), gridText.data() + gridText.size(), gridValue);
        // The whole field must be an integer. Checking the end pointer refuses "12a" and "3.0",
        // which std::from_chars would otherwise accept as 12 and 3.
        if (status != std::errc() || end != gridText.data() + gridText.size()) {
            throw Error(E_INVALIDARG_CODE, "Bad grid value \"" + gridText + "\" in " + where);
        }
        const std::string& fuelName = fields[fuelColumn];
        const auto fuel = ParseFuelType(fuelName);
        if (!fuel) {
            throw Error(E_INVALIDARG_CODE, "Unknown fuel type \"" + fuelName + "\" in " + where);
        }
        // A repeated grid value is an error even when both rows name the same fuel, so no row
        // silently overrides another.
        if (table.m_byGridValue.count(gridValue)) {
            throw Error(E_INVALIDARG_CODE, "Grid value " + gridText + " appears twice, " + where);
        }
        const std::string key = LowerCase(fuelName);
        // Rows 1 = "C-2" and 7 = "c-2" share one entry, spelled as in the first of them. A later
        // SetAttribute() on that index therefore applies to both grid values.
        auto found = byName.find(key);
        if (found == byName.end()) {
            found = byName.emplace(key, static_cast<int>(table.m_types.size())).first;
            table.m_types.push_back({fuelName, *fuel, false, false});
        }
        table.m_byGridValue[gridValue] = found->second;
    }
    if (table.m_types.empty()) {
        throw Error(E_INVALIDARG_CODE, "The fuel lookup table \"" + path + "\" has no entries");
    }
    return table;
}

int FuelTable::TypeOfGridValue(int gridValue) const {
    const auto found = m_byGridValue.find(gridValue);
    return found == m_byGridValue.end() ? -1 : found->second;
}

// Returns -1 when nothing matches. Deleted types are passed over, so the name of a deleted clone
// can be used again.
int FuelTable::Find(const std::string& name) const {
    const std::string key = LowerCase(Trim(name));
    for (std::size_t i = 0; i < m_types.size(); ++i) {
        if (!m_types[i].deleted && LowerCase(m_types[i].name) == key) return static_cast<int>(i);
    }
    return -1;
}

const FuelTypeEntry& FuelTable::Type(int index) const {
    if (index < 0 || index >= static_cast<int>(m_types.size()) || m_types[index].deleted) {
        throw Error(E_INVALIDARG_CODE, "No fuel type of index " + std::to_string(index));
    }
    return m_types[index];
}

int FuelTable::Clone(const std::string& name, const std::string& newName) {
    const int source = Find(name);
    if (source < 0) {
        throw Error(E_INVALIDARG_CODE, "No fuel type named \"" + name + "\"");
    }
    if (Trim(newName).empty() || Find(newName) >= 0) {
        throw Error(E_INVALIDARG_CODE, "A fuel type named \"" + newName + "\" exists already");
    }
    // The copy takes the source's current settings, including attributes already set on it; later
    // changes to either do not reach the other. No grid value is assigned to the clone here.
    FuelTypeEntry copy = m_types[source];
    copy.name = newName;
    copy.clone = true;
    m_types.push_back(copy);
    return static_cast<int>(m_types.size()) - 1;
}

void FuelTable::SetAttribute(int index, int id, double value) {
    // Called for its exception alone: an index out of range or of a deleted type stops here,
    // before m_types is accessed.
    Type(index);  // checks the index
    FuelTypeEntry& entry = m_types[index];
    switch (id) {
    case 15511:
        // The negated range test refuses NaN as well. Each check comes before its assignment, so a
        // refused value leaves the entry as it was.
        if (!(value >= 0.0 && value <= 100.0)) {
            throw Error(E_INVALIDARG_CODE, "Degree of curing " + std::to_string(value) + " is not 0-100 %");
        }
        entry.fuel.curing = value;
        break;
    case 15590:
        if (!(value > 0.0)) {
            throw Error(E_INVALIDARG_CODE, "Grass fuel load " + std::to_string(value) + " t/ha is not positive");
        }
        // One t/ha is 0.1 kg/m², so 3 t/ha is stored as 0.3.
        entry.fuel.grassFuelLoad = value / 10.0;  // t/ha -> kg/m²
        break;
    default:
        throw Error(E_INVALIDARG_CODE, "Unknown fuel type attribute " + std::to_string(id));
    }
}

void FuelTable::Delete(int index) {
    Type(index);
    if (!m_types[index].clone) {
        throw Error(E_INVALIDARG_CODE, "Fuel type \"" + m_types[index].name + "\" of the lookup table cannot be deleted");
    }
    // Flagged rather than erased, so later indexes do not move: after deleting type 5, type 6 is
    // still 6. Deleting it a second time fails in Type().
    m_types[index].deleted = true;
}

}  // namespace caldrix::landscape
