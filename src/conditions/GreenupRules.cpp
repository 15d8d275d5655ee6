// Ashvale - burning conditions
#include "conditions/GreenupRules.h"

#include <vector>

#include "conditions/ConditionsStrings.h"
#include "platform/Archive.h"
#include "platform/MessageFormat.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

namespace ashvale {

// Keeps green-up rules in a map under text keys, answers lookups for a season and zone, and turns
// the rules into text and archive records. Adding and looking up must both use the MakeKey format,
// because FindGreenup builds the key it expects and tests for it before it scans. CopyFrom reuses
// Serialize, so a field added to the rule has to go into both archive branches or it is lost in
// copies too.
std::string CGreenupRules::MakeKey(int kind, int season, int reserved1, int reserved2, int zone, int off) {
    return StringPrintf("%d,%d,%d,%d,%d,%d", kind, season, reserved1, reserved2, zone, off);
}

GreenupRule& CGreenupRules::AddRule(const std::string& key, int kind, int season, int reserved1, int reserved2,
                                    int zone, int off) {
    GreenupRule& r = m_mapRules[key];
    r = GreenupRule{kind, season, reserved1, reserved2, zone, off};
    return r;
}

bool CGreenupRules::FindGreenup(int season, int zone, bool& off) const {
    if (HasKey(MakeKey(1, season, -1, -1, zone, 0))) {
        off = false;
        return true;
    }
    if (HasKey(MakeKey(1, season, -1, -1, zone, 1))) {
        off = true;
        return true;
    }
    // Keys compare as text and "-" sorts before digits, so for kind 1 a rule for the zone alone
    // comes before one for the season alone. For season 2 and zone 5, "1,-1,-1,-1,5,1" is met
    // before "1,2,-1,-1,-1,0" and the result is leafless.
    for (const auto& [key, r] : m_mapRules) {
        if ((r.m_nSeason == -1 && r.m_nZone == zone) || (r.m_nZone == -1 && r.m_nSeason == season)) {
            off = r.m_bGreenupOff != 0;
            return true;
        }
    }
    // The caller's value of off is left as it was here, so the return value has to be tested or
    // off set beforehand.
    return false;
}

std::string CGreenupRules::RuleText(const GreenupRule& rule) const {
    std::string text = ConditionsText(rule.m_bGreenupOff ? IDS_COND_GREENUP_OFF : IDS_COND_GREENUP_ON);
    const std::string prefix = text;
    std::string name;
    if (rule.m_nSeason != -1 && m_pSeasons && m_pSeasons->NameOfCode(rule.m_nSeason, name)) text += " " + name;
    if (rule.m_nZone != -1 && m_pFireZones) {
        int i = m_pFireZones->IndexOfCode(rule.m_nZone);
        if (i >= 0) {
            // The comma only separates two names, so it is left out when no season name was added.
            if (text != prefix) text += ",";
            text += " " + m_pFireZones->NameAt(i);
        }
    }
    return text;
}

std::string CGreenupRules::ReportText() const {
    std::string text;
    for (const auto& [key, r] : m_mapRules) text += StringPrintf("\t\t%s\n", RuleText(r).c_str());
    return text;
}

void CGreenupRules::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt32(static_cast<int32_t>(m_mapRules.size()));
        for (const auto& [key, r] : m_mapRules) {
            // The key is written as it stands and is not rebuilt from the fields on loading, so
            // the two must already agree.
            ar.WriteString(key);
            ar.WriteInt32(r.m_nReserved1);
            ar.WriteInt32(r.m_nReserved2);
            ar.WriteInt32(r.m_bGreenupOff);
            ar.WriteInt32(r.m_nSeason);
            ar.WriteInt32(r.m_nKind);
            ar.WriteInt32(r.m_nZone);
        }
        return;
    }
    int32_t n = ar.ReadInt32();
    if (n < 0) ar.ThrowBadSchema("green-up rule count");
    m_mapRules.clear();
    for (int32_t i = 0; i < n; ++i) {
        std::string key = ar.ReadString();
        GreenupRule r;
        r.m_nReserved1 = ar.ReadInt32();
        r.m_nReserved2 = ar.ReadInt32();
        r.m_bGreenupOff = ar.ReadInt32();
        r.m_nSeason = ar.ReadInt32();
        r.m_nKind = ar.ReadInt32();
        r.m_nZone = ar.ReadInt32();
        m_mapRules[key] = r;
    }
}

void CGreenupRules::CopyFrom(const CGreenupRules& other) {
    if (&other == this) return;
    std::vector<uint8_t> bytes;
    {
        CArchive out = CArchive::ToMemory(bytes);
        // The storing branch only reads the rules, so the cast changes nothing in the other set.
        const_cast<CGreenupRules&>(other).Serialize(out);
        out.Close();
    }
    CArchive in = CArchive::FromMemory(bytes.data(), bytes.size());
    Serialize(in);
    m_pSeasons = other.m_pSeasons;
    m_pFireZones = other.m_pFireZones;
}

}  // namespace ashvale
