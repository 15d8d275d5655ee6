// Ashvale - project model: dictionary
#include "project/ZoneLookup.h"

#include "platform/Archive.h"

namespace ashvale {

// Looks up named codes by position or code and transfers them to and from an archive. CodeAt
// reports failure through its bool because -1 is a real code here, that of the default entry; on
// false, the caller's code is unchanged.
bool CZoneLookup::CodeAt(int i, int32_t& code) const
{
    if (i < 0 || i >= Count())
        return false;
    code = m_entries[static_cast<size_t>(i)].code;
    return true;
}

std::string CZoneLookup::NameAt(int i) const
{
    if (i < 0 || i >= Count())
        return {};
    return m_entries[static_cast<size_t>(i)].name;
}

int CZoneLookup::IndexOfCode(int32_t code) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].code == code)
            return static_cast<int>(i);
    return -1;
}

bool CZoneLookup::HasOnlyDefault() const
{
    // The code decides, not the name: a single entry "North" with code -1 counts as default, but
    // with code 1 it doesn't, nor does a list of two entries that includes -1.
    return m_entries.empty() || (m_entries.size() == 1 && m_entries[0].code == -1);
}

void CZoneLookup::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt32(static_cast<int32_t>(m_entries.size()));
        for (const CodeEntry& e : m_entries) {
            ar.WriteString(e.name);
            ar.WriteInt32(e.code);
        }
    } else {
        // Without this, loading into a filled list would append to the old entries.
        m_entries.clear();
        const int32_t n = ar.ReadInt32();
        for (int32_t i = 0; i < n; ++i) {
            CodeEntry e;
            e.name = ar.ReadString();
            e.code = ar.ReadInt32();
            m_entries.push_back(std::move(e));
        }
    }
}

}  // namespace ashvale
