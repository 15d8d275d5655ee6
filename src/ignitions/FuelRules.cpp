// Ashvale - ignitions
#include "ignitions/FuelRules.h"

#include "ignitions/IgnitionsStrings.h"
#include "landscape/FuelLookup.h"
#include "platform/Archive.h"
#include "platform/MessageFormat.h"
#include "project/Cause.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

namespace ashvale {

namespace {
// Keeps the rules that forbid ignitions in a map whose text key is built from a rule's six fields,
// and answers whether a season, cause, fuel and zone are restricted. A -1 in a rule covers every
// value of that part, but a -1 in the question meets only rules that also hold -1 there. The bound
// dictionary lists and fuel table serve Describe and Validate; matching works on the codes alone.
bool Part(int ruleValue, int value) { return ruleValue == value || ruleValue == -1; }
}  // namespace

std::string CFuelRules::MakeKey(int kind, int season, int cause, int fuel, int zone, int extra) {
    return StringPrintf("%d,%d,%d,%d,%d,%d", kind, season, cause, fuel, zone, extra);
}

// The key is taken as given and not compared with the fields, so build it with MakeKey from the
// same values. An existing rule under that key is overwritten. The returned reference stays valid
// while other rules are added or removed, until this rule is erased or the map is replaced.
IgnitionRule& CFuelRules::AddRule(const std::string& key, int kind, int season, int cause, int fuel, int zone,
                                  int extra) {
    IgnitionRule& r = m_mapRules[key];
    r = IgnitionRule{kind, season, cause, fuel, zone, extra};
    return r;
}

// A rule for season 1 and fuel 5 with -1 elsewhere matches (1, 2, 5, 3) but not (2, 2, 5, 3). The
// extra field plays no part either.
bool CFuelRules::Matches(int season, int cause, int fuel, int zone) const {
    for (const auto& [key, r] : m_mapRules)
        if (Part(r.m_nSeason, season) && Part(r.m_nCause, cause) && Part(r.m_nFuel, fuel) && Part(r.m_nZone, zone))
            return true;
    return false;
}

// The key lookup spares the walk over the rules when one names exactly these values; broader rules
// with -1 parts are left to Matches.
bool CFuelRules::IsRestricted(int season, int cause, int fuel, int zone) const {
    return HasKey(MakeKey(0, season, cause, fuel, zone, -1)) || Matches(season, cause, fuel, zone);
}

// A part whose code has no name, or whose list is not bound, is left out just like a part that is
// -1.
std::string CFuelRules::Describe(const IgnitionRule& r) const {
    if (r.m_nKind != 0) return {};
    std::string text = IgnitionsText(IDS_IGN_NO_IGNITIONS);
    std::string name;
    if (r.m_nFuel != -1 && m_pLookup && m_pLookup->FuelTypeOf(r.m_nFuel, name)) text += name + " ";
    text += ": ";
    if (r.m_nSeason != -1 && m_pSeasons && m_pSeasons->NameOfCode(r.m_nSeason, name)) text += name + " ";
    if (r.m_nCause != -1 && m_pCauses && m_pCauses->NameOfCode(r.m_nCause, name))
        text += IgnitionsText(IDS_IGN_CAUSE_PREFIX) + name + " ";
    if (r.m_nZone != -1 && m_pFireZones) {
        int i = m_pFireZones->IndexOfCode(r.m_nZone);
        if (i >= 0) text += IgnitionsText(IDS_IGN_ZONE_PREFIX) + m_pFireZones->NameAt(i);
    }
    return text;
}

std::string CFuelRules::ReportText() const {
    std::string text;
    // Lines follow the text order of the keys, not numeric order: "0,10,..." comes before
    // "0,2,...".
    for (const auto& [key, r] : m_mapRules) text += StringPrintf("\t\t%s\n", Describe(r).c_str());
    return text;
}

// An unbound list accepts only -1 in its part, and an empty rule set is valid.
bool CFuelRules::Validate() const {
    for (const auto& [key, r] : m_mapRules) {
        std::string name;
        if (r.m_nSeason != -1 && !(m_pSeasons && m_pSeasons->NameOfCode(r.m_nSeason, name))) return false;
        if (r.m_nCause != -1 && !(m_pCauses && m_pCauses->NameOfCode(r.m_nCause, name))) return false;
        if (r.m_nZone != -1 && !(m_pFireZones && m_pFireZones->HasCode(r.m_nZone))) return false;
        if (r.m_nFuel != -1 && !(m_pLookup && m_pLookup->Find(r.m_nFuel))) return false;
    }
    return true;
}

void CFuelRules::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt32(static_cast<int32_t>(m_mapRules.size()));
        for (const auto& [key, r] : m_mapRules) {
            ar.WriteString(key);
            ar.WriteInt32(r.m_nKind);
            ar.WriteInt32(r.m_nSeason);
            ar.WriteInt32(r.m_nCause);
            ar.WriteInt32(r.m_nFuel);
            ar.WriteInt32(r.m_nZone);
            ar.WriteInt32(r.m_nExtra);
        }
        return;
    }
    int32_t n = ar.ReadInt32();
    if (n < 0) ar.ThrowBadSchema("ignition rule count");
    for (int32_t i = 0; i < n; ++i) {
        std::string key = ar.ReadString();
        IgnitionRule r;
        r.m_nKind = ar.ReadInt32();
        r.m_nSeason = ar.ReadInt32();
        r.m_nCause = ar.ReadInt32();
        r.m_nFuel = ar.ReadInt32();
        r.m_nZone = ar.ReadInt32();
        r.m_nExtra = ar.ReadInt32();
        m_mapRules[key] = r;
    }
}

}  // namespace ashvale
