// Ashvale - fire-growth engine interface
#include "engine/FireGrowthModule.h"

#include <vector>

#include "conditions/ConditionsStrings.h"
#include "conditions/GreenupRules.h"
#include "engine/EngineStrings.h"
#include "platform/Archive.h"
#include "platform/MessageFormat.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

namespace ashvale {

namespace {

// Keeps the fire growth settings (burning hours, curing, greenup rules and the plot edge flag),
// stores and reads them, answers lookups by season and zone, and writes them as report text.
// CopyFrom sends the settings through the same Serialize that the project record uses, so a new
// stored field has to be added to both of its branches. The dialog rules edit a private working
// copy made with CopyFrom, and Accept copies it back to the target once the input has passed its
// checks.
constexpr int kDefaultCuring = 60;
constexpr int kDefaultHours = 6;

// A season of -1 marks an entry that belongs to no single season.
CBurnHoursInfo ConstantHours(int hours, int season)
{
    CBurnHoursInfo entry;
    entry.m_bUseDistribution = 0;
    entry.m_nConstant = hours;
    entry.m_nSeason = season;
    return entry;
}

std::string SeasonName(const CSeason* seasons, int code)
{
    std::string name;
    if (seasons)
        seasons->NameOfCode(code, name);
    return name;
}

}  // namespace

// The module keeps the addresses of the seasons and fire zones and uses them again when rules are
// read, so both must outlive it.
CFireGrowthModule::CFireGrowthModule(const CSeason& seasons, const CZoneLookup& fireZones)
    : m_pSeasons(&seasons),
      m_pFireZones(&fireZones),
      m_pGreenupRules(std::make_unique<CGreenupRules>(&seasons, &fireZones))
{
    ResetCuring(seasons);
    ResetBurnHours();
}

CFireGrowthModule::~CFireGrowthModule() = default;

// The first entry of the season wins; -1 says that the season has no curing value.
int CFireGrowthModule::CuringOfSeason(int32_t season) const
{
    for (const auto& entry : m_aCuring)
        if (entry.m_nSeason == season)
            return entry.m_nValue;
    return -1;
}

// Drops the present values and gives each listed season the default of 60.
void CFireGrowthModule::ResetCuring(const CSeason& seasons)
{
    m_aCuring.clear();
    for (const SeasonEntry& s : seasons.Entries())
        m_aCuring.push_back({s.code, kDefaultCuring});
}

void CFireGrowthModule::ResetBurnHours()
{
    m_aBurnHours.clear();
    m_aBurnHours.push_back(ConstantHours(kDefaultHours, -1));
    m_bSameHoursAllSeasons = 1;
}

// With the same hours for all seasons the season is ignored and the first entry answers. Null
// means that there are no entries, or none for this season. The pointer goes into m_aBurnHours and
// dies when that list changes.
const CBurnHoursInfo* CFireGrowthModule::BurnHoursFor(int32_t season) const
{
    if (m_aBurnHours.empty())
        return nullptr;
    if (m_bSameHoursAllSeasons)
        return &m_aBurnHours.front();
    for (const CBurnHoursInfo& entry : m_aBurnHours)
        if (entry.m_nSeason == season)
            return &entry;
    return nullptr;
}

// Returns 1 for green and 0 for not green. A rule reports "off", hence the inversion at the end;
// without rules, or without a matching one, the answer is 1.
int CFireGrowthModule::GreenupOption(int32_t season, int32_t fireZone) const
{
    if (!m_pGreenupRules || m_pGreenupRules->IsEmpty())
        return 1;
    bool off = false;
    if (!m_pGreenupRules->FindGreenup(season, fireZone, off))
        return 1;  // no rule applies: green
    return off ? 0 : 1;
}

// Storing always writes the current schema; reading accepts 1 up to kSchema, and each step below
// picks the layout by the schema number. The read order must match the byte order of that schema
// exactly.
void CFireGrowthModule::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt32(kSchema);
        ar.WriteInt32(m_bStopAtPlotEdge);
        CBurnHoursInfo::SerializeArray(ar, m_aBurnHours);
        ar.WriteInt32(m_bSameHoursAllSeasons);
        ar.WriteInt32(m_nScenarioOption9);
        ar.WriteInt32(static_cast<int32_t>(m_aCuring.size()));
        for (const auto& entry : m_aCuring) {
            ar.WriteInt32(entry.m_nValue);
            ar.WriteInt32(entry.m_nSeason);
        }
        m_pGreenupRules->Serialize(ar);
        ar.WriteDouble(m_dGrassFuelLoad);
        return;
    }

    // Everything is read into locals first, so that a truncated record leaves the module as it was.
    const int32_t s = ar.ReadInt32();
    if (s < 1 || s > kSchema)
        ar.ThrowBadSchema(StringPrintf("fire growth module schema %d", s));
    int32_t stopAtPlotEdge = 0;
    // Older records hold further integers around the flag. They are read and dropped to keep the
    // position right for what follows.
    if (s <= 3) {
        ar.ReadInt32();
        stopAtPlotEdge = ar.ReadInt32();
        ar.ReadInt32();
        ar.ReadInt32();
    } else if (s <= 5) {
        ar.ReadInt32();
        stopAtPlotEdge = ar.ReadInt32();
        ar.ReadInt32();
    } else {
        stopAtPlotEdge = ar.ReadInt32();
    }

    std::vector<CBurnHoursInfo> hours;
    int32_t sameHours = 1;
    if (s <= 2) {
        hours.push_back(ConstantHours(ar.ReadInt32(), -1));
    } else if (s <= 4) {
        const int32_t n = ar.ReadInt32();
        // An entry takes 8 bytes, so a count that the rest of the record cannot hold is refused
        // before the loop: with 80 bytes left, 10 entries pass and 11 do not.
        if (n < 0 || static_cast<uint64_t>(n) > ar.Remaining() / 8)
            ar.ThrowBadSchema(StringPrintf("fire growth module: %d hours entries", n));
        for (int32_t k = 0; k < n; ++k) {
            const int32_t h = ar.ReadInt32();
            const int32_t season = ar.ReadInt32();
            hours.push_back(ConstantHours(h, season));
        }
        // These schemas store no flag, so it is worked out: 6, 6, 6 becomes one entry for all
        // seasons, while 6, 8, 6 keeps its three entries and clears sameHours.
        for (const CBurnHoursInfo& entry : hours)
            if (entry.m_nConstant != hours.front().m_nConstant)
                sameHours = 0;
        if (sameHours && hours.size() > 1)
            hours.resize(1);
    } else if (s <= 7) {
        const uint64_t n = ar.ReadCount();
        if (n > ar.Remaining() / 12)
            ar.ThrowBadSchema("fire growth module: hours entry count");
        for (uint64_t k = 0; k < n; ++k) {
            CBurnHoursInfo entry;
            entry.ReadOldRecord(ar);
            hours.push_back(std::move(entry));
        }
        sameHours = ar.ReadInt32();
    } else {
        CBurnHoursInfo::SerializeArray(ar, hours);
        sameHours = ar.ReadInt32();
    }

    // The legacy values start from the module's own, so schemas without them change nothing.
    // option9 starts at 0 instead, which is what schemas 1, 5 and 6 end up with.
    int32_t legacyA = m_nLegacyA, legacyB = m_nLegacyB, option9 = 0;
    double oldLatitude = m_dOldLatitude, oldLongitude = m_dOldLongitude;
    if (s <= 3) {
        legacyA = ar.ReadInt32();
        oldLatitude = ar.ReadDouble();
        oldLongitude = ar.ReadDouble();
        legacyB = ar.ReadInt32();
        option9 = s >= 2 ? ar.ReadInt32() : 0;
    } else if (s == 4) {
        legacyA = ar.ReadInt32();
        legacyB = ar.ReadInt32();
        option9 = ar.ReadInt32();
    } else if (s >= 7) {
        option9 = ar.ReadInt32();
    }

    const int32_t curingCount = ar.ReadInt32();
    if (curingCount < 0 || static_cast<uint64_t>(curingCount) > ar.Remaining() / 8)
        ar.ThrowBadSchema(StringPrintf("fire growth module: %d curing entries", curingCount));
    std::vector<_tag_seasonvalue_Struct> curing;
    for (int32_t k = 0; k < curingCount; ++k) {
        _tag_seasonvalue_Struct entry;
        entry.m_nValue = ar.ReadInt32();
        entry.m_nSeason = ar.ReadInt32();
        curing.push_back(entry);
    }
    // The rules are read into a new object bound to this module's seasons and zones, so a failure
    // here leaves the old rules in place.
    auto rules = std::make_unique<CGreenupRules>(m_pSeasons, m_pFireZones);
    rules->Serialize(ar);
    // Records before schema 9 carry no fuel load; the present value stays.
    double fuelLoad = m_dGrassFuelLoad;
    if (s >= 9)
        fuelLoad = ar.ReadDouble();

    // The whole record has been read by now, and only assignments and moves follow.
    m_bStopAtPlotEdge = stopAtPlotEdge;
    m_aBurnHours = std::move(hours);
    m_bSameHoursAllSeasons = sameHours;
    m_nLegacyA = legacyA;
    m_nLegacyB = legacyB;
    m_dOldLatitude = oldLatitude;
    m_dOldLongitude = oldLongitude;
    m_nScenarioOption9 = option9;
    m_aCuring = std::move(curing);
    m_pGreenupRules = std::move(rules);
    m_dGrassFuelLoad = fuelLoad;
}

// Copies by storing the other module to memory and reading it back. The greenup rules are thereby
// rebuilt on this module's seasons and zones, not on the other's.
void CFireGrowthModule::CopyFrom(const CFireGrowthModule& other)
{
    if (this == &other)
        return;
    std::vector<uint8_t> buffer;
    {
        CArchive out = CArchive::ToMemory(buffer);
        // Storing only reads the module; the array writer wants a mutable vector.
        CFireGrowthModule& source = const_cast<CFireGrowthModule&>(other);
        source.Serialize(out);
        out.Close();
    }
    CArchive in = CArchive::FromMemory(buffer.data(), buffer.size());
    Serialize(in);
    // Fields the record does not carry in its current schema.
    m_dOldLatitude = other.m_dOldLatitude;
    m_dOldLongitude = other.m_dOldLongitude;
    m_nLegacyA = other.m_nLegacyA;
    m_nLegacyB = other.m_nLegacyB;
}

std::string CFireGrowthModule::HoursReportText(const CSeason& seasons) const
{
    std::string text;
    if (m_aBurnHours.empty())
        return text;
    // The first entry speaks for all seasons here, as in BurnHoursFor; any others are not
    // reported.
    if (m_bSameHoursAllSeasons) {
        const CBurnHoursInfo& entry = m_aBurnHours.front();
        if (entry.m_bUseDistribution)
            text += StringPrintf(EngineSetupText(IDS_FG_HOURS_ALL_DISTRIBUTION).c_str(), entry.ReportText("\t\t\t").c_str());
        else
            text += StringPrintf(EngineSetupText(IDS_FG_HOURS_ALL_CONSTANT).c_str(), entry.m_nConstant);
        return text;
    }
    for (const CBurnHoursInfo& entry : m_aBurnHours) {
        const std::string name = SeasonName(&seasons, entry.m_nSeason);
        if (entry.m_bUseDistribution)
            text += StringPrintf(EngineSetupText(IDS_FG_HOURS_SEASON_DISTRIBUTION).c_str(), name.c_str(), entry.m_nSeason,
                                 entry.ReportText("\t\t\t").c_str());
        else
            text += StringPrintf(EngineSetupText(IDS_FG_HOURS_SEASON_CONSTANT).c_str(), name.c_str(), entry.m_nSeason,
                                 entry.m_nConstant);
    }
    return text;
}

std::string CFireGrowthModule::CuringReportText(const CSeason& seasons) const
{
    if (m_aCuring.empty())
        return EngineSetupText(IDS_FG_CURING_NONE);
    std::string text;
    for (const auto& entry : m_aCuring)
        text += StringPrintf(EngineSetupText(IDS_FG_CURING_LINE).c_str(), SeasonName(&seasons, entry.m_nSeason).c_str(),
                             entry.m_nSeason, entry.m_nValue);
    return text;
}

// ---- dialog rules ----

CFireGrowthDialogRules::CFireGrowthDialogRules(const CFireGrowthModule& module, const CSeason& seasons,
                                               const CZoneLookup& fireZones)
    : m_seasons(seasons), m_working(seasons, fireZones)
{
    // Edits go to this copy, so the module passed in stays untouched if the dialog is given up.
    m_working.CopyFrom(module);
}

// The by-season flag is tested first, because the first entry's distribution flag describes all
// seasons only when it is not set.
CFireGrowthDialogRules::Choice CFireGrowthDialogRules::InitialChoice() const
{
    if (!m_working.m_bSameHoursAllSeasons)
        return kBySeason;
    if (!m_working.m_aBurnHours.empty() && m_working.m_aBurnHours.front().m_bUseDistribution)
        return kDistribution;
    return kConstant;
}

int CFireGrowthDialogRules::InitialHours() const
{
    if (InitialChoice() == kConstant && !m_working.m_aBurnHours.empty())
        return m_working.m_aBurnHours.front().m_nConstant;
    return kDefaultHours;
}

// Reshapes the list of entries for the choice but leaves m_bSameHoursAllSeasons alone; Accept sets
// that.
void CFireGrowthDialogRules::ChangeChoice(Choice choice)
{
    auto& hours = m_working.m_aBurnHours;
    if (hours.empty())
        hours.push_back(ConstantHours(kDefaultHours, -1));
    // Copied aside first, since the resize or clear below may move or destroy the entry.
    CBurnHoursInfo first;
    first.CopyEntry(hours.front());
    if (choice == kBySeason) {
        const auto& seasons = m_seasons.Entries();
        // At least one entry stays even without seasons. Going from one entry to three seasons,
        // entries 1 and 2 become copies of the first and all three get their season's code; later
        // entries that existed before are overwritten too.
        hours.resize(std::max<size_t>(seasons.size(), 1));
        for (size_t k = 0; k < hours.size(); ++k) {
            if (k > 0)
                hours[k].CopyEntry(first);
            if (k < seasons.size())
                hours[k].m_nSeason = seasons[k].code;
        }
    } else {
        hours.clear();
        hours.push_back(std::move(first));
    }
}

void CFireGrowthDialogRules::PrepareDistribution(int hours)
{
    auto& entries = m_working.m_aBurnHours;
    if (entries.empty())
        entries.push_back(ConstantHours(kDefaultHours, -1));
    // An empty table starts with one row that gives these hours 100 percent; existing rows are
    // kept.
    if (entries.front().IsEmpty())
        entries.front().AppendRow(hours, 100.0);
}

// Empty result means the text is an integer. " -12 " passes, "1 2" and a lone "+" do not; the
// range is left to Accept.
std::string CFireGrowthDialogRules::CheckHoursText(const std::string& text)
{
    size_t i = text.find_first_not_of(" \t");
    const size_t end = text.find_last_not_of(" \t");
    if (i != std::string::npos && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool digits = i != std::string::npos && i <= end;
    for (size_t k = i; digits && k <= end; ++k)
        digits = text[k] >= '0' && text[k] <= '9';
    return digits ? std::string() : EngineSetupText(IDS_FG_PARSE_INT);
}

// Returns an empty string on success, otherwise the message to show. The target changes only on
// success, though the working copy may already hold part of the new choice.
std::string CFireGrowthDialogRules::Accept(Choice choice, int hours, bool stopAtPlotEdge, CFireGrowthModule& target)
{
    auto& entries = m_working.m_aBurnHours;
    if (entries.empty())
        entries.push_back(ConstantHours(kDefaultHours, -1));
    // The hours field counts for the constant choice alone, so an odd value in it does not block
    // the other two.
    if (choice == kConstant && (hours < 1 || hours > 24))
        return EngineSetupText(IDS_FG_HOURS_RANGE);
    m_working.m_bStopAtPlotEdge = stopAtPlotEdge ? 1 : 0;
    switch (choice) {
    case kConstant:
        m_working.m_bSameHoursAllSeasons = 1;
        entries.front().m_nConstant = hours;
        entries.front().m_bUseDistribution = 0;
        break;
    case kDistribution:
        m_working.m_bSameHoursAllSeasons = 1;
        entries.front().m_bUseDistribution = 1;
        if (entries.front().IsEmpty())
            return ConditionsText(IDS_COND_TABLE_EMPTY);
        break;
    case kBySeason:
        m_working.m_bSameHoursAllSeasons = 0;
        break;
    }
    target.CopyFrom(m_working);
    return {};
}

}  // namespace ashvale
