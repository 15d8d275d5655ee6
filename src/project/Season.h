// Ashvale - project model: dictionary
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ashvale {

class CArchive;

/// One season of the dictionary: its name, code and median date ("mm/dd").
struct SeasonEntry {
    std::string name;
    int32_t code = 0;
    std::string medianDate;
};

/// The seasons of the project (`m_seasons`) and the dictionary file they were last imported from or
/// exported to (empty when entered by hand). Entries keep the order in which they were entered; codes
/// need not be unique and lookups by code take the first match.
class CSeason {
public:
    CSeason() = default;
    virtual ~CSeason() = default;

    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    /// The code of entry i; -1 outside the list.
    int32_t CodeAt(int i) const;
    /// True and the name of the first entry with this code; false when there is none.
    bool NameOfCode(int32_t code, std::string& name) const;
    /// True and the median date text of the first entry with this code; false when there is none.
    bool MedianDateOfCode(int32_t code, std::string& date) const;
    /// The code of the first entry whose name is equal (letter case counts), else -1.
    int32_t CodeOfName(const std::string& name) const;
    void Add(const std::string& name, int32_t code, const std::string& medianDate)
    {
        m_entries.push_back({name, code, medianDate});
    }
    /// Deletes all entries; the path stays.
    void Clear() { m_entries.clear(); }
    /// A deep copy of another list, path included.
    void Copy(const CSeason& other)
    {
        m_entries = other.m_entries;
        m_path = other.m_path;
    }
    void SetPath(const std::string& path) { m_path = path; }
    const std::string& Path() const { return m_path; }
    const std::vector<SeasonEntry>& Entries() const { return m_entries; }

    /// Record: int32 count; per entry name (string), code (int32), median date (string). The path is
    /// not part of it.
    void Serialize(CArchive& ar);

private:
    std::vector<SeasonEntry> m_entries;
    std::string m_path;
};

}  // namespace ashvale
