// Ashvale - landscape: the fuel lookup table's project record
#include "landscape/FuelLookup.h"
#include "landscape/LandscapeStrings.h"
#include "platform/Archive.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"

namespace ashvale {

// Writes the fuel lookup table to a project archive or reads it back, as the archive's direction
// says. Both branches must handle the same fields in the same order under the same version tests,
// because the record has no field tags to find its place by. Loading passes each entry through
// NoteSpecialEntry and AddEntry, and turns to the default table when the entries cannot be used.
void CFuelLookup::SerializeVersioned(CArchive& ar, int version, IReporter* reporter)
{
    if (ar.IsStoring()) {
        ar.WriteString(m_csFileName);
        if (version > 20) {
            ar.WriteInt32(static_cast<int32_t>(m_aColumns.size()));
            for (const std::string& column : m_aColumns)
                ar.WriteString(column);
        }
        // Sorted by order because records up to version 25 do not store it: the reader takes the
        // position instead.
        const std::vector<const _tag_fuel_Struct*> entries = EntriesInOrder();
        ar.WriteInt32(static_cast<int32_t>(entries.size()));
        for (const _tag_fuel_Struct* e : entries) {
            ar.WriteInt32(e->m_nGridValue);
            ar.WriteInt32(e->m_nExportValue);
            ar.WriteString(e->m_csDescriptiveName);
            ar.WriteString(e->m_csFuelType);
            ar.WriteInt32(GetRValue(e->m_colour));
            ar.WriteInt32(GetGValue(e->m_colour));
            ar.WriteInt32(GetBValue(e->m_colour));
            ar.WriteInt32(e->m_nHue);
            ar.WriteInt32(e->m_nSaturation);
            ar.WriteInt32(e->m_nLuminance);
            if (version > 25)
                ar.WriteInt32(e->m_nOrder);
        }
        return;
    }

    m_csFileName = ar.ReadString();
    if (version > 20) {
        const int32_t columns = ar.ReadInt32();
        m_aColumns.clear();
        for (int32_t i = 0; i < columns; ++i)
            m_aColumns.push_back(ar.ReadString());
    } else {
        m_aColumns = DefaultColumns();
    }
    const int32_t n = ar.ReadInt32();
    bool refused = false;
    for (int32_t i = 0; i < n; ++i) {
        _tag_fuel_Struct e;
        e.m_nGridValue = ar.ReadInt32();
        e.m_nExportValue = ar.ReadInt32();
        e.m_csDescriptiveName = ar.ReadString();
        e.m_csFuelType = ar.ReadString();
        // Read into separate variables since C++ does not fix the order in which call arguments
        // are evaluated; reads inside the RGB call could swap the channels.
        const int32_t red = ar.ReadInt32();
        const int32_t green = ar.ReadInt32();
        const int32_t blue = ar.ReadInt32();
        e.m_nHue = ar.ReadInt32();
        e.m_nSaturation = ar.ReadInt32();
        e.m_nLuminance = ar.ReadInt32();
        // In a version 25 record the third entry gets order 2.
        e.m_nOrder = version > 25 ? ar.ReadInt32() : i;
        // RGB keeps the low byte of each channel, so a stored 300 becomes 44.
        e.m_colour = RGB(red, green, blue);
        const std::string& name = e.m_csDescriptiveName;
        // These names override the stored fuel type, and must do so before the two calls below use
        // it. Only "Water" matches in any letter case.
        if (EqualsNoCase(name, "Water") || name == "Not Available" || name == "Unknown" || name == "Unclassified" ||
            name == "Vegetated Non-Fuel")
            e.m_csFuelType = "Non-fuel";
        NoteSpecialEntry(e, true);
        // Every entry is read, even after a refusal, so that the records behind this one stay in place.
        if (!refused && !AddEntry(e.m_nGridValue, e.m_nExportValue, e.m_csDescriptiveName, e.m_csFuelType,
                                  e.m_colour, e.m_nHue, e.m_nSaturation, e.m_nLuminance, e.m_nOrder))
            refused = true;
    }
    // One refused entry is enough to give up the whole table; a zero or negative count ends here
    // too, as the loop never ran.
    if (n <= 0 || refused) {
        const std::string fileName = m_csFileName;
        LoadDefaults();
        if (reporter) {
            reporter->MessageBox(LandscapeText(IDS_LUT_RECORD_FALLBACK), IReporter::Kind::Warning);
            reporter->NoteSubstitution(LandscapeText(IDS_LAND_LUT_REPLACED));
        }
    }
}

}  // namespace ashvale
