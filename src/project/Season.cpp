// Ashvale - project model: dictionary
#include "project/Season.h"

#include "platform/Archive.h"

namespace ashvale {

// Finds seasons by position, code or name and transfers the list to and from an archive. Searches
// run from the front, so if two entries share code 3, NameOfCode and MedianDateOfCode both answer
// from the earlier one. When they return false, the caller's string is left unchanged.
int32_t CSeason::CodeAt(int i) const
{
    if (i < 0 || i >= Count())
        return -1;
    return m_entries[static_cast<size_t>(i)].code;
}

bool CSeason::NameOfCode(int32_t code, std::string& name) const
{
    for (const SeasonEntry& e : m_entries)
        if (e.code == code) {
            name = e.name;
            return true;
        }
    return false;
}

bool CSeason::MedianDateOfCode(int32_t code, std::string& date) const
{
    for (const SeasonEntry& e : m_entries)
        if (e.code == code) {
            date = e.medianDate;
            return true;
        }
    return false;
}

// Add accepts -1 as a code too, so a result of -1 alone doesn't prove that the name is absent.
int32_t CSeason::CodeOfName(const std::string& name) const
{
    for (const SeasonEntry& e : m_entries)
        if (e.name == name)
            return e.code;
    return -1;
}

void CSeason::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt32(static_cast<int32_t>(m_entries.size()));
        for (const SeasonEntry& e : m_entries) {
            // The fields carry no tags, so the loading branch must read them in exactly this
            // order.
            ar.WriteString(e.name);
            ar.WriteInt32(e.code);
            ar.WriteString(e.medianDate);
        }
        return;
    }
    // Loading replaces the entries but leaves m_path as it was.
    m_entries.clear();
    const int32_t n = ar.ReadInt32();
    for (int32_t i = 0; i < n; ++i) {
        SeasonEntry e;
        e.name = ar.ReadString();
        e.code = ar.ReadInt32();
        e.medianDate = ar.ReadString();
        m_entries.push_back(std::move(e));
    }
}

}  // namespace ashvale
