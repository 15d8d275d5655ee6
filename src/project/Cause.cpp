// Ashvale - project model: dictionary
#include "project/Cause.h"

#include <stdexcept>

#include "platform/Archive.h"

namespace ashvale {

// Looks up causes by position or by code and moves the list through an archive. Serialize writes
// the count first, which tells the loading half how many pairs of name and code to read back.
int32_t CCause::CodeAt(int i) const
{
    if (i < 0 || i >= Count())
        throw std::invalid_argument("cause index " + std::to_string(i) + " outside the list of " +
                                    std::to_string(Count()));
    return m_entries[static_cast<size_t>(i)].code;
}

bool CCause::NameOfCode(int32_t code, std::string& name) const
{
    for (const CodeEntry& e : m_entries)
        if (e.code == code) {
            // name is written only on a match, so a failed lookup leaves the caller's text as it
            // was.
            name = e.name;
            return true;
        }
    return false;
}

void CCause::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt32(static_cast<int32_t>(m_entries.size()));
        for (const CodeEntry& e : m_entries) {
            ar.WriteString(e.name);
            ar.WriteInt32(e.code);
        }
        return;
    }
    // Loading replaces the list rather than adding to it.
    m_entries.clear();
    const int32_t n = ar.ReadInt32();
    for (int32_t i = 0; i < n; ++i) {
        CodeEntry e;
        e.name = ar.ReadString();
        e.code = ar.ReadInt32();
        m_entries.push_back(std::move(e));
    }
}

}  // namespace ashvale
