// Ashvale - fire-growth engine interface
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "conditions/BurnHoursInfo.h"
#include "conditions/SeasonValue.h"

namespace ashvale {

class CArchive;
class CGreenupRules;
class CSeason;
class CZoneLookup;

/// The settings that shape how the engine grows each fire: hours of burning per day (one setting for
/// all seasons or one per season), whether fires stop at the edge of the landscape, seasonal grass
/// curing and the grass fuel load of the O-1 fuel types, and the green-up rules. The project owns
/// one; the per-fire draw reads the hours, the per-fire scenario sends the rest to the engine and the
/// run log reports it. Read-only during a run.
class CFireGrowthModule {
public:
    static constexpr int32_t kSchema = 9;

    /// A new project's module on the dictionary's seasons (and fire zones for the green-up rules);
    /// both lists must outlive the module. Curing 60 % per season, grass fuel load 3.5 t/ha, one
    /// constant 6-hour entry for all seasons.
    CFireGrowthModule(const CSeason& seasons, const CZoneLookup& fireZones);
    ~CFireGrowthModule();
    CFireGrowthModule(const CFireGrowthModule&) = delete;
    CFireGrowthModule& operator=(const CFireGrowthModule&) = delete;

    /// The percent curing of the first entry of this season, or -1.
    int CuringOfSeason(int32_t season) const;
    /// One entry per season of the list, in list order, at 60 %.
    void ResetCuring(const CSeason& seasons);
    /// One constant 6-hour entry for every season.
    void ResetBurnHours();
    /// Deep copy of everything, made by writing the other module's record to memory and reading it
    /// back; the green-up rules become a new rule set on this module's dictionary lists.
    void CopyFrom(const CFireGrowthModule& other);
    /// The hours entry for fires of this season: the first entry when one entry serves all seasons,
    /// else the first entry of that season; null when there is none.
    const CBurnHoursInfo* BurnHoursFor(int32_t season) const;
    /// Green-up value sent as scenario option 4: 1 (green) unless the green-up rules say the season
    /// and fire zone are leafless (their answer non-zero), then 0.
    int GreenupOption(int32_t season, int32_t fireZone) const;

    /// Reads (schemas 1 to 9) or writes (schema 9) the module's record. A truncated record raises the
    /// archive's end-of-file error; an unknown schema its bad-schema error.
    void Serialize(CArchive& ar);

    /// The run log's hours-of-burning block (one line per season entry, or one for all seasons).
    std::string HoursReportText(const CSeason& seasons) const;
    /// The run log's curing block: one line per entry with the season's name and percent.
    std::string CuringReportText(const CSeason& seasons) const;

    const CSeason* m_pSeasons;                     ///< not owned
    const CZoneLookup* m_pFireZones;               ///< not owned
    std::unique_ptr<CGreenupRules> m_pGreenupRules;
    std::vector<_tag_seasonvalue_Struct> m_aCuring;
    double m_dGrassFuelLoad = 3.5;  ///< t/ha
    std::vector<CBurnHoursInfo> m_aBurnHours;
    int32_t m_bSameHoursAllSeasons = 1;
    int32_t m_bStopAtPlotEdge = 0;
    int32_t m_nScenarioOption9 = 0;
    double m_dOldLatitude = 0.0;
    double m_dOldLongitude = 0.0;
    int32_t m_nLegacyA = 5;
    int32_t m_nLegacyB = 0;
};

/// What the fire growth dialog shows and stores, without its window. It works on a copy of the
/// module (CopyFrom) and copies it back on OK.
class CFireGrowthDialogRules {
public:
    enum Choice { kConstant = 0, kDistribution = 1, kBySeason = 2 };

    /// Opens on a copy of `module`.
    CFireGrowthDialogRules(const CFireGrowthModule& module, const CSeason& seasons, const CZoneLookup& fireZones);

    /// Radio choice shown on opening.
    Choice InitialChoice() const;
    /// Hours shown in the edit on opening (the first entry's constant with the first choice, else 6).
    int InitialHours() const;
    /// Applies a change of the radio choice to the working copy.
    void ChangeChoice(Choice choice);
    /// Before the distribution editor opens: an empty table gets one row (hours, 100 %).
    void PrepareDistribution(int hours);
    /// OK, first the hours edit's text as the dialog framework reads an integer field: "Please enter an
    /// integer." when it is not a whole number (blanks around it allowed), else "".
    static std::string CheckHoursText(const std::string& text);
    /// OK: stores the switches; returns the message that keeps the dialog open ("" = accepted, and the
    /// working copy has been copied back into `target`).
    std::string Accept(Choice choice, int hours, bool stopAtPlotEdge, CFireGrowthModule& target);

    CFireGrowthModule& Working() { return m_working; }

private:
    const CSeason& m_seasons;
    CFireGrowthModule m_working;
};

}  // namespace ashvale
