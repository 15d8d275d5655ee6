// Ashvale - ignitions
#pragma once

#include <map>
#include <string>

namespace ashvale {

class CArchive;
class CCause;
class CFuelLookup;
class CSeason;
class CZoneLookup;

/// One ignition restriction: no ignitions for this season, cause, fuel (grid value) and fire zone,
/// -1 standing for "all" in each.
struct IgnitionRule {
    int m_nKind = 0;  ///< 0 = a rule that forbids ignitions
    int m_nSeason = -1;
    int m_nCause = -1;
    int m_nFuel = -1;
    int m_nZone = -1;
    int m_nExtra = -1;
};

/// The ignition restrictions of the project (`m_pIgnitionRules`), keyed by their six fields
/// "%d,%d,%d,%d,%d,%d". The dictionary lists and the fuel lookup table (not owned, may be null) give
/// names and the codes Validate accepts. Read-only during a run.
class CFuelRules {
public:
    CFuelRules() = default;
    CFuelRules(const CSeason* seasons, const CCause* causes, const CFuelLookup* lookup, const CZoneLookup* fireZones)
        : m_pSeasons(seasons), m_pCauses(causes), m_pLookup(lookup), m_pFireZones(fireZones) {}
    void Bind(const CSeason* seasons, const CCause* causes, const CFuelLookup* lookup, const CZoneLookup* fireZones) {
        m_pSeasons = seasons;
        m_pCauses = causes;
        m_pLookup = lookup;
        m_pFireZones = fireZones;
    }

    static std::string MakeKey(int kind, int season, int cause, int fuel, int zone, int extra);
    IgnitionRule& AddRule(const std::string& key, int kind, int season, int cause, int fuel, int zone, int extra);
    void RemoveRule(const std::string& key) { m_mapRules.erase(key); }
    bool HasKey(const std::string& key) const { return m_mapRules.count(key) != 0; }
    /// Some rule matches: each of its parts equals the given one or is -1 (the kind is not looked at).
    bool Matches(int season, int cause, int fuel, int zone) const;
    /// The exact rule exists or some rule matches.
    bool IsRestricted(int season, int cause, int fuel, int zone) const;
    void ClearRules() { m_mapRules.clear(); }
    int Count() const { return static_cast<int>(m_mapRules.size()); }
    bool IsEmpty() const { return m_mapRules.empty(); }
    /// "No ignitions " [fuel type " "] ": " [season " "] ["cause - " cause " "] ["zone - " zone]; empty
    /// for a rule of another kind.
    std::string Describe(const IgnitionRule& rule) const;
    /// One line "\t\t%s\n" per rule.
    std::string ReportText() const;
    /// Every rule refers to -1 or known codes (seasons, causes, fire zones, fuel grid values).
    bool Validate() const;
    /// int32 count; per rule its key and the six int32 fields. Loading adds the rules under their keys.
    void Serialize(CArchive& ar);

    std::map<std::string, IgnitionRule> m_mapRules;
    std::string m_csFileName;
    const CSeason* m_pSeasons = nullptr;
    const CCause* m_pCauses = nullptr;
    const CFuelLookup* m_pLookup = nullptr;
    const CZoneLookup* m_pFireZones = nullptr;
};

}  // namespace ashvale
