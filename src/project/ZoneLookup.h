// Ashvale - project model: dictionary
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ashvale {

class CArchive;

/// One named code of a dictionary list (cause, fire zone or weather zone).
struct CodeEntry {
    std::string name;
    int32_t code = 0;
};

/// A zone list of the dictionary: the fire zones or the weather zones of the project. A list whose
/// only entry has the code -1 holds the default entry ("DEFZONE" / "DEFWEATHER"): the project has no
/// zones of that kind. Entries keep the order in which they were entered; codes need not be unique
/// and lookups by code take the first match.
class CZoneLookup {
public:
    static constexpr const char* kDefaultFireZone = "DEFZONE";
    static constexpr const char* kDefaultWeatherZone = "DEFWEATHER";

    CZoneLookup() = default;
    virtual ~CZoneLookup() = default;

    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    /// False when i is outside the list; otherwise true and the code of entry i.
    bool CodeAt(int i, int32_t& code) const;
    /// The name of entry i (empty outside the list).
    std::string NameAt(int i) const;
    /// Position of the first entry with this code, or -1.
    int IndexOfCode(int32_t code) const;
    /// True when some entry has this code.
    bool HasCode(int32_t code) const { return IndexOfCode(code) >= 0; }
    /// True when the list is empty or holds exactly one entry whose code is -1.
    bool HasOnlyDefault() const;
    void Add(const std::string& name, int32_t code) { m_entries.push_back({name, code}); }
    void Clear() { m_entries.clear(); }
    /// A deep copy of another list.
    void Copy(const CZoneLookup& other) { m_entries = other.m_entries; }
    const std::vector<CodeEntry>& Entries() const { return m_entries; }

    /// Record: int32 count; per entry name (string), code (int32).
    void Serialize(CArchive& ar);

private:
    std::vector<CodeEntry> m_entries;
};

}  // namespace ashvale
