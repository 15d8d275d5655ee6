// Ashvale - landscape: the rules of the "Edit FBP System fuel lookup table" dialog
#include "landscape/FuelLookupEditor.h"

#include <cstdlib>
#include <set>

#include "landscape/LandscapeStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"

namespace ashvale {

// Turns the fuel lookup table into rows of editable cells and builds the table back from them.
// Each row carries a full copy of its entry, so fields without a cell of their own, such as hue or
// order, come through the edit unchanged. The rebuild checks the codes of the rows before it
// touches the table, so a duplicate leaves everything as it was.
std::vector<FuelEditorRow> FuelEditorRowsOf(const CFuelLookup& lookup)
{
    std::vector<FuelEditorRow> rows;
    for (const _tag_fuel_Struct* e : lookup.EntriesInOrder())
        rows.push_back({*e, StringPrintf("%6d", e->m_nGridValue), e->m_colour});
    return rows;
}

std::string RebuildFuelLookup(const std::vector<FuelEditorRow>& rows, CFuelLookup& lookup)
{
    std::vector<_tag_fuel_Struct> entries;
    std::set<int32_t> seen;
    for (const FuelEditorRow& row : rows) {
        _tag_fuel_Struct e = row.entry;
        // strtol skips the blanks that the padded format puts in front, so "    31" gives 31
        // again.
        e.m_nGridValue = static_cast<int32_t>(std::strtol(row.code.c_str(), nullptr, 10));
        e.m_colour = row.colour;
        // The set holds converted numbers, not text, so "31" and "031" count as the same grid
        // value.
        if (!seen.insert(e.m_nGridValue).second)
            return StringPrintf(LandscapeText(IDS_LUT_DUPLICATE_GRID_NUMBER).c_str(), e.m_nGridValue);
        entries.push_back(std::move(e));
    }
    for (const _tag_fuel_Struct& e : entries) {
        // The description picks water and non-fuel, the fuel type picks the grass values, so one
        // entry can match in both chains. With several matches the last row wins.
        if (EqualsNoCase(e.m_csDescriptiveName, "Water")) {
            lookup.m_nWaterValue = e.m_nGridValue;
            lookup.m_waterColour = e.m_colour;
        } else if (EqualsNoCase(e.m_csDescriptiveName, "non-fuel")) {
            lookup.m_nNonFuelValue = e.m_nGridValue;
            lookup.m_nonFuelColour = e.m_colour;
        }
        if (EqualsNoCase(e.m_csFuelType, "O-1a"))
            lookup.m_nO1aValue = e.m_nGridValue;
        else if (EqualsNoCase(e.m_csFuelType, "O-1b"))
            lookup.m_nO1bValue = e.m_nGridValue;
    }
    // Comes last because it moves the entries away, and the loop above still reads them.
    lookup.ReplaceEntries(std::move(entries));
    return {};
}

}  // namespace ashvale
