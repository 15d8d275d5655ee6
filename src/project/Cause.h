// Ashvale - project model: dictionary
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "project/ZoneLookup.h"

namespace ashvale {

class CArchive;

/// The causes of the project (`m_causes`): named codes in the order they were entered; codes need not
/// be unique and lookups by code take the first match.
class CCause {
public:
    CCause() = default;
    virtual ~CCause() = default;

    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    /// The code of entry i. Throws std::invalid_argument when i is outside the list.
    int32_t CodeAt(int i) const;
    /// True and the name of the first entry with this code; false when there is none.
    bool NameOfCode(int32_t code, std::string& name) const;
    void Add(const std::string& name, int32_t code) { m_entries.push_back({name, code}); }
    void Clear() { m_entries.clear(); }
    const std::vector<CodeEntry>& Entries() const { return m_entries; }

    /// Record: int32 count; per entry name (string), code (int32).
    void Serialize(CArchive& ar);

private:
    std::vector<CodeEntry> m_entries;
};

}  // namespace ashvale
