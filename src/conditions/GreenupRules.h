// Ashvale - burning conditions
#pragma once

#include <map>
#include <string>

namespace ashvale {

class CArchive;
class CSeason;
class CZoneLookup;

/// One green-up rule: whether the deciduous and mixedwood fuels of a season and a fire zone are green
/// (green-up on) or leafless (green-up off).
struct GreenupRule {
    int m_nKind = 1;
    int m_nSeason = -1;     ///< -1 = not tied to a season
    int m_nReserved1 = -1;
    int m_nReserved2 = -1;
    int m_nZone = -1;       ///< -1 = all fire zones
    int m_bGreenupOff = 0;  ///< 0 = green, 1 = leafless
};

/// The green-up rules of the fire growth module, keyed by their six fields "%d,%d,%d,%d,%d,%d". The
/// dictionary lists (not owned, may be null) only give names to the texts.
class CGreenupRules {
public:
    CGreenupRules() = default;
    CGreenupRules(const CSeason* seasons, const CZoneLookup* fireZones) : m_pSeasons(seasons), m_pFireZones(fireZones) {}

    void Bind(const CSeason* seasons, const CZoneLookup* fireZones) {
        m_pSeasons = seasons;
        m_pFireZones = fireZones;
    }

    static std::string MakeKey(int kind, int season, int reserved1, int reserved2, int zone, int off);
    /// Stores a rule under the key, replacing one with the same key.
    GreenupRule& AddRule(const std::string& key, int kind, int season, int reserved1, int reserved2, int zone, int off);
    void RemoveRule(const std::string& key) { m_mapRules.erase(key); }
    bool HasKey(const std::string& key) const { return m_mapRules.count(key) != 0; }
    void ClearRules() { m_mapRules.clear(); }
    int Count() const { return static_cast<int>(m_mapRules.size()); }
    bool IsEmpty() const { return m_mapRules.empty(); }

    /// Green-up for a season and fire zone: an exact green rule, else an exact leafless rule, else the
    /// first rule (map order) tied to the zone with season -1 or to the season with zone -1. False
    /// when none applies (green-up then stays on, the default).
    bool FindGreenup(int season, int zone, bool& off) const;
    /// "Green-up on:" / "Green-up off:", then the season's name and the zone's name when known.
    std::string RuleText(const GreenupRule& rule) const;
    /// Every rule's text on a line "\t\t%s\n"; empty without rules.
    std::string ReportText() const;

    /// Count (32-bit), then per rule its key, reserved 1, reserved 2, off flag, season, kind, zone.
    void Serialize(CArchive& ar);
    /// A copy through an in-memory archive, bound to the same dictionary lists.
    void CopyFrom(const CGreenupRules& other);

    std::map<std::string, GreenupRule> m_mapRules;
    const CSeason* m_pSeasons = nullptr;
    const CZoneLookup* m_pFireZones = nullptr;
};

}  // namespace ashvale
