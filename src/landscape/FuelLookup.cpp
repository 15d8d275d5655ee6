// Ashvale - landscape
#include "landscape/FuelLookup.h"

#include <algorithm>

#include "landscape/LandscapeStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"

namespace ashvale {

// A new table has the standard columns and the two special colours but no entries; LoadDefaults or
// AddEntry supplies those.
CFuelLookup::CFuelLookup()
    : m_aColumns(DefaultColumns()), m_waterColour(RGB(115, 223, 255)), m_nonFuelColour(RGB(130, 130, 130))
{
}

CFuelLookup::~CFuelLookup() = default;

CFuelLookup::CFuelLookup(const CFuelLookup& other)
{
    *this = other;
}

CFuelLookup& CFuelLookup::operator=(const CFuelLookup& other)
{
    // Needed because clearing m_entries below would destroy the source's own entries.
    if (this == &other)
        return *this;
    m_csFileName = other.m_csFileName;
    m_aColumns = other.m_aColumns;
    m_nO1aValue = other.m_nO1aValue;
    m_nO1bValue = other.m_nO1bValue;
    m_nWaterValue = other.m_nWaterValue;
    m_waterColour = other.m_waterColour;
    m_nNonFuelValue = other.m_nNonFuelValue;
    m_nonFuelColour = other.m_nonFuelColour;
    m_nEntryCounter = other.m_nEntryCounter;
    m_mapO1aVariants = other.m_mapO1aVariants;
    m_mapO1bVariants = other.m_mapO1bVariants;
    m_csLastError = other.m_csLastError;
    m_entries.clear();
    // Each entry is cloned, so the two tables share nothing and pointers from Find stay tied to
    // the table they came from.
    for (const auto& [key, entry] : other.m_entries)
        m_entries.emplace(key, std::make_unique<_tag_fuel_Struct>(*entry));
    return *this;
}

const std::vector<std::string>& CFuelLookup::DefaultColumns()
{
    static const std::vector<std::string> columns = {"grid_value", "export_value", "descriptive_name", "fuel_type",
                                                     "r",          "g",            "b",
                                                     "h",          "s",            "l"};
    return columns;
}

// The names are in upper case because IsValidFuelType converts its argument before searching.
// There are 22 plain names and 114 with a percentage, 136 in all.
const std::set<std::string>& CFuelLookup::ValidFuelTypes()
{
    static const std::set<std::string> names = [] {
        std::set<std::string> n = {"C-1", "C-2", "C-3", "C-4", "C-5",     "C-6", "C-7", "D-1",     "D-2",
                                   "D-1/D-2", "S-1", "S-2", "S-3", "O-1A", "O-1B", "M-1", "M-2", "M-1/M-2",
                                   "M-3", "M-4", "M-3/M-4", "NON-FUEL"};
        // Each base gets 19 names, from "M-1 (05 PC)" to "M-1 (95 PC)". The padding and spelling
        // must match what LoadDefaults builds, or AddEntry would refuse those entries.
        for (const char* base : {"M-1", "M-2", "M-1/M-2"})
            for (int p = 5; p <= 95; p += 5)
                n.insert(StringPrintf("%s (%02d PC)", base, p));
        for (const char* base : {"M-3", "M-4", "M-3/M-4"})
            for (int p = 5; p <= 95; p += 5)
                n.insert(StringPrintf("%s (%02d PDF)", base, p));
        return n;
    }();
    return names;
}

// Maps a column heading to its canonical name, so "red" gives "r". The keys are lower case and
// compared exactly, so a heading has to be in lower case before it is looked up.
const std::map<std::string, std::string>& CFuelLookup::ColumnSynonyms()
{
    static const std::map<std::string, std::string> synonyms = [] {
        std::map<std::string, std::string> m;
        const std::pair<const char*, std::vector<const char*>> table[] = {
            {"grid_value", {"grid_value", "grid value", "val_grille"}},
            {"export_value",
             {"export_value", "export value", "export grid_value", "export_grid_value", "export grid value",
              "val_grille_exp", "exporter_val_grille"}},
            {"descriptive_name",
             {"descriptive_name", "descriptive name", "agency fuel type", "agency_fuel_type", "agency", "comb_agence",
              "type_comb_agence"}},
            {"fuel_type",
             {"fuel_type", "fuel type", "fbp fuel type", "fbp_fuel_type", "fbp", "comb_pci", "type_com_pci"}},
            {"r", {"r", "red"}},
            {"g", {"g", "green"}},
            {"b", {"b", "blue"}},
            {"h", {"h", "hue"}},
            {"s", {"s", "sat", "saturation"}},
            {"l", {"l", "lum", "luminence", "luminance"}},
        };
        // The table lists the texts under each canonical name for easy editing; this turns it
        // round. A text listed twice would keep its first meaning, since emplace does not
        // overwrite.
        for (const auto& [canonical, texts] : table)
            for (const char* text : texts)
                m.emplace(text, canonical);
        return m;
    }();
    return synonyms;
}

bool CFuelLookup::IsValidFuelType(const std::string& fuelType)
{
    return ValidFuelTypes().count(ToUpper(fuelType)) != 0;
}

// Refuses a grid value that is already there or an unknown fuel type, and then leaves the table as
// it was. The fuel type is stored with the letter case given, so "O-1a" is accepted and stays
// "O-1a".
bool CFuelLookup::AddEntry(int32_t gridValue, int32_t exportValue, const std::string& descriptiveName,
                           const std::string& fuelType, COLORREF colour, int32_t hue, int32_t saturation,
                           int32_t luminance, int32_t order)
{
    if (m_entries.count(gridValue) || !IsValidFuelType(fuelType))
        return false;
    auto entry = std::make_unique<_tag_fuel_Struct>();
    entry->m_nGridValue = gridValue;
    entry->m_nExportValue = exportValue;
    entry->m_nOrder = order;
    entry->m_csDescriptiveName = descriptiveName;
    entry->m_csFuelType = fuelType;
    entry->m_colour = colour;
    entry->m_nHue = hue;
    entry->m_nSaturation = saturation;
    entry->m_nLuminance = luminance;
    m_entries.emplace(gridValue, std::move(entry));
    // Keeps the counter above the highest order so far: after orders 0 to 4 it is 5, and adding an
    // entry with order 2 leaves it at 5.
    m_nEntryCounter = std::max(m_nEntryCounter, order + 1);
    return true;
}

// Destroys all entries, so pointers obtained from Find or EntriesInOrder are no longer valid. The
// special values go back to the codes the default table uses, but the column list is left empty
// rather than standard.
void CFuelLookup::Clear()
{
    m_entries.clear();
    m_aColumns.clear();
    m_csFileName.clear();
    m_nO1aValue = 31;
    m_nO1bValue = 32;
    m_nWaterValue = 102;
    m_nNonFuelValue = 101;
    m_nEntryCounter = 0;
}

void CFuelLookup::LoadDefaults()
{
    // The h, s and l numbers are stored as given and not calculated from r, g and b.
    struct Base {
        int value;
        const char* fuelType;
        int nameId;
        int r, g, b, h, s, l;
    };
    static const Base bases[] = {
        {1, "C-1", IDS_FUEL_C1, 209, 255, 115, 57, 255, 185},
        {2, "C-2", IDS_FUEL_C2, 34, 102, 51, 95, 128, 68},
        {3, "C-3", IDS_FUEL_C3, 131, 199, 149, 96, 96, 165},
        {4, "C-4", IDS_FUEL_C4, 112, 168, 0, 57, 255, 84},
        {5, "C-5", IDS_FUEL_C5, 223, 184, 230, 206, 122, 207},
        {6, "C-6", IDS_FUEL_C6, 172, 102, 237, 192, 201, 170},
        {7, "C-7", IDS_FUEL_C7, 112, 12, 242, 188, 231, 127},
        {11, "D-1", IDS_FUEL_D1, 196, 189, 151, 35, 70, 174},
        {12, "D-2", IDS_FUEL_D2, 137, 112, 68, 27, 86, 103},
        {13, "D-1/D-2", IDS_FUEL_D1D2, 196, 189, 151, 35, 70, 174},
        {21, "S-1", IDS_FUEL_S1, 251, 190, 185, 3, 227, 218},
        {22, "S-2", IDS_FUEL_S2, 247, 104, 161, -272, 229, 176},
        {23, "S-3", IDS_FUEL_S3, 174, 1, 126, -285, 252, 88},
        {31, "O-1a", IDS_FUEL_O1A, 255, 255, 190, 42, 255, 223},
        {32, "O-1b", IDS_FUEL_O1B, 230, 230, 0, 42, 255, 115},
        {40, "M-1", IDS_FUEL_M1, 255, 211, 127, 28, 255, 191},
        {50, "M-2", IDS_FUEL_M2, 255, 170, 0, 28, 255, 128},
        {60, "M-1/M-2", IDS_FUEL_M1M2, 255, 211, 127, 28, 255, 191},
        {70, "M-3", IDS_FUEL_M3, 99, 0, 0, 0, 255, 50},
        {80, "M-4", IDS_FUEL_M4, 170, 0, 0, 0, 255, 85},
        {90, "M-3/M-4", IDS_FUEL_M3M4, 99, 0, 0, 0, 255, 50},
        {100, "Non-fuel", IDS_FUEL_NOT_AVAILABLE, 255, 255, 255, 170, 0, 255},
        {101, "Non-fuel", IDS_FUEL_NON_FUEL, 130, 130, 130, 170, 0, 130},
        {102, "Non-fuel", IDS_FUEL_WATER, 115, 223, 255, 138, 255, 185},
        {103, "Non-fuel", IDS_FUEL_UNKNOWN, 0, 0, 0, 170, 0, 0},
        {104, "Non-fuel", IDS_FUEL_UNCLASSIFIED, 166, 166, 166, 170, 0, 166},
        {105, "Non-fuel", IDS_FUEL_VEGETATED_NON_FUEL, 204, 204, 204, 170, 0, 204},
    };
    struct Mixed {
        const char* base;
        // The percentage is added to this number times 100, so 4 covers the values 405 to 495.
        int hundreds;
        const char* suffix;
        int nameId;
        int r, g, b, h, s, l;
    };
    static const Mixed mixed[] = {
        {"M-1", 4, "PC", IDS_FUEL_M1_PC, 255, 211, 127, 28, 255, 191},
        {"M-2", 5, "PC", IDS_FUEL_M2_PC, 255, 170, 0, 28, 255, 128},
        {"M-1/M-2", 6, "PC", IDS_FUEL_M1M2_PC, 255, 211, 127, 28, 255, 191},
        {"M-3", 7, "PDF", IDS_FUEL_M3_PDF, 99, 0, 0, 0, 255, 50},
        {"M-4", 8, "PDF", IDS_FUEL_M4_PDF, 170, 0, 0, 0, 255, 85},
        {"M-3/M-4", 9, "PDF", IDS_FUEL_M3M4_PDF, 99, 0, 0, 0, 255, 50},
    };

    // AddEntry refuses values already present, so old entries would otherwise win over the
    // defaults.
    if (!IsEmpty())
        Clear();
    // One running order covers both tables: the 27 base entries take 0 to 26, the mixed ones 27 to
    // 140.
    int order = 0;
    for (const Base& b : bases) {
        AddEntry(b.value, b.value, LandscapeText(b.nameId), b.fuelType, RGB(b.r, b.g, b.b), b.h, b.s, b.l, order);
        ++order;
    }
    for (const Mixed& m : mixed) {
        const std::string text = LandscapeText(m.nameId);
        for (int p = 5; p <= 95; p += 5) {
            const std::string percent = StringPrintf("%02d", p);
            // For "M-1/M-2" at 5 percent this is 6 * 100 + 5 = 605, with the fuel type "M-1/M-2
            // (05 PC)".
            const int value = m.hundreds * 100 + p;
            const std::string fuelType = StringPrintf("%s (%s %s)", m.base, percent.c_str(), m.suffix);
            AddEntry(value, value, FormatMessage(text, {percent}), fuelType, RGB(m.r, m.g, m.b), m.h, m.s, m.l,
                     order);
            ++order;
        }
    }
    // Clear may have emptied the columns, and AddEntry does not touch them.
    m_aColumns = DefaultColumns();
    // These repeat the codes and colours of entries 102 and 101 above, because AddEntry does not
    // call NoteSpecialEntry. Change both places together.
    m_nWaterValue = 102;
    m_waterColour = RGB(115, 223, 255);
    m_nNonFuelValue = 101;
    m_nonFuelColour = RGB(130, 130, 130);
}

// The entry stays owned by the table; the pointer is good until Clear, ReplaceEntries or an
// assignment to this table destroys it.
const _tag_fuel_Struct* CFuelLookup::Find(int32_t gridValue) const
{
    const auto it = m_entries.find(gridValue);
    return it == m_entries.end() ? nullptr : it->second.get();
}

// When the value is unknown the result is false and `fuelType` keeps what it held; DescriptionOf
// and ColourOf work the same way.
bool CFuelLookup::FuelTypeOf(int32_t gridValue, std::string& fuelType) const
{
    const _tag_fuel_Struct* e = Find(gridValue);
    if (!e)
        return false;
    fuelType = e->m_csFuelType;
    return true;
}

bool CFuelLookup::DescriptionOf(int32_t gridValue, std::string& description) const
{
    const _tag_fuel_Struct* e = Find(gridValue);
    if (!e)
        return false;
    description = e->m_csDescriptiveName;
    return true;
}

bool CFuelLookup::ColourOf(int32_t gridValue, COLORREF& colour) const
{
    const _tag_fuel_Struct* e = Find(gridValue);
    if (!e)
        return false;
    colour = e->m_colour;
    return true;
}

// False for a value missing from the table as well as for a non-fuel entry, so a caller that must
// tell them apart needs Find.
bool CFuelLookup::IsFuel(int32_t gridValue) const
{
    const _tag_fuel_Struct* e = Find(gridValue);
    return e && !EqualsNoCase(e->m_csFuelType, "non-fuel");
}

std::vector<const _tag_fuel_Struct*> CFuelLookup::EntriesInOrder() const
{
    std::vector<const _tag_fuel_Struct*> list;
    list.reserve(m_entries.size());
    for (const auto& [key, entry] : m_entries)
        list.push_back(entry.get());
    // Entries with equal order numbers keep the sequence in which the map lists them.
    std::stable_sort(list.begin(), list.end(),
                     [](const _tag_fuel_Struct* a, const _tag_fuel_Struct* b) { return a->m_nOrder < b->m_nOrder; });
    return list;
}

// Unlike AddEntry, this checks no fuel type, and of two entries with the same grid value the later
// one stays. The counter starts again from 0 and ends one above the highest order.
void CFuelLookup::ReplaceEntries(std::vector<_tag_fuel_Struct> entries)
{
    m_entries.clear();
    m_nEntryCounter = 0;
    for (_tag_fuel_Struct& e : entries) {
        m_nEntryCounter = std::max(m_nEntryCounter, e.m_nOrder + 1);
        // Taken before the entry is moved from, so the key does not depend on the order of
        // evaluation in the next line.
        const int32_t key = e.m_nGridValue;
        m_entries[key] = std::make_unique<_tag_fuel_Struct>(std::move(e));
    }
}

// Updates the special values from one entry. The description is tested before the fuel type, so an
// entry named "Water" is never taken for grass, and when several entries match, the last one
// passed in stays.
void CFuelLookup::NoteSpecialEntry(const _tag_fuel_Struct& e, bool substringGrassTest)
{
    const std::string fuelType = ToLower(e.m_csFuelType);
    if (EqualsNoCase(e.m_csDescriptiveName, "Water")) {
        m_nWaterValue = e.m_nGridValue;
        m_waterColour = e.m_colour;
    } else if (EqualsNoCase(e.m_csDescriptiveName, "Non-fuel")) {
        m_nNonFuelValue = e.m_nGridValue;
        // With `substringGrassTest` the fuel type need only contain the code, so "O-1a grass"
        // counts; without it the whole text must be "o-1a", in any letter case.
        m_nonFuelColour = e.m_colour;
    } else if (substringGrassTest ? fuelType.find("o-1a") != std::string::npos : fuelType == "o-1a") {
        m_nO1aValue = e.m_nGridValue;
    } else if (substringGrassTest ? fuelType.find("o-1b") != std::string::npos : fuelType == "o-1b") {
        m_nO1bValue = e.m_nGridValue;
    }
}

}  // namespace ashvale
