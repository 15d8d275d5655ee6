// Ashvale - application shell: the project's text form (JSON) of the Fire growth module
#include "app/projecttext/ProjectTextBuilder.h"

#include "conditions/CuringDialog.h"
#include "conditions/DistributionInfoDlg.h"
#include "conditions/GreenupRules.h"
#include "conditions/GreenupRulesDialog.h"

namespace ashvale::project_text {

// Writes the fire growth settings (burn hours, grass curing, fuel load and green-up rules) as JSON
// and reads them back. Reading changes the document's module in place and passes the values
// through the same dialog classes that a user's entries would meet, mostly on copies so that a
// check does not alter what was read. Without a module the writer returns an empty object, whereas
// the reader needs both the module and its green-up rules to exist.
Json FireGrowthJson(const CASHVALEDoc& doc) {
    Json growth = Json::object();
    if (const CFireGrowthModule* g = doc.m_pFireGrowth.get()) {
        growth["stop_at_landscape_edge"] = g->m_bStopAtPlotEdge != 0;
        growth["same_hours_all_seasons"] = g->m_bSameHoursAllSeasons != 0;
        Json hours = Json::array();
        for (const CBurnHoursInfo& h : g->m_aBurnHours) hours.push_back(DistributionJson("season", h.m_nSeason, h));
        growth["burn_hours"] = hours;
        Json curing = Json::array();
        for (const _tag_seasonvalue_Struct& c : g->m_aCuring) curing.push_back({{"season", c.m_nSeason}, {"percent", c.m_nValue}});
        growth["grass_curing"] = curing;
        growth["grass_fuel_load"] = g->m_dGrassFuelLoad;
        Json greenup = Json::array();
        if (g->m_pGreenupRules)
            for (const auto& [key, rule] : g->m_pGreenupRules->m_mapRules) {
                Json r = {{"season", rule.m_nSeason}, {"fire_zone", rule.m_nZone}, {"green_up", rule.m_bGreenupOff ? "off" : "on"}};
                // The three extra keys appear only when a rule departs from 1, -1, -1. The reader
                // falls back to the same three numbers, so an ordinary rule survives the round
                // trip without them.
                if (rule.m_nKind != 1 || rule.m_nReserved1 != -1 || rule.m_nReserved2 != -1) {
                    r["kind"] = rule.m_nKind;
                    r["reserved_1"] = rule.m_nReserved1;
                    r["reserved_2"] = rule.m_nReserved2;
                }
                greenup.push_back(r);
            }
        growth["green_up_rules"] = greenup;
        growth["scenario_option_9"] = g->m_nScenarioOption9;
    }
    return growth;
}

void Builder::FireGrowth(Reader r) {
    CFireGrowthModule& growth = *m_doc.m_pFireGrowth;
    // The module's current value is the fallback, so a key left out keeps the setting as it was.
    growth.m_bStopAtPlotEdge = r.Bool("stop_at_landscape_edge", growth.m_bStopAtPlotEdge != 0) ? 1 : 0;
    growth.m_bSameHoursAllSeasons = r.Bool("same_hours_all_seasons", growth.m_bSameHoursAllSeasons != 0) ? 1 : 0;
    if (r.Has("burn_hours")) {
        growth.m_aBurnHours.clear();
        r.Each("burn_hours", [&](Reader& e, size_t) {
            CBurnHoursInfo entry;
            entry.m_nSeason = e.Int("season", -1);
            ReadDistribution(e, entry);
            growth.m_aBurnHours.push_back(std::move(entry));
        });
        // A list that is given must hold at least one entry. Leaving the key out is different: the
        // hours already in the module stay.
        if (growth.m_aBurnHours.empty())
            r.Refuse(FormatMessage(ProjectTextText(IDS_PT_ARRAY_SIZE), {r.PathOf("burn_hours"), int64_t{1}}));
    }
    // Covers the hours in the module whether they were just read or were there before. The
    // dialog's OK gets a copy to write to, so the stored entry stays as read.
    for (const CBurnHoursInfo& entry : growth.m_aBurnHours) {
        CBurnHoursInfo copy = entry;
        CDistributionInfoDlg dialog;
        dialog.m_nRadio = entry.m_bUseDistribution ? 1 : 0;
        dialog.m_csHours = StringPrintf("%d", entry.m_nConstant);
        Check(dialog.OnOK(copy, m_reporter));
        CheckPercentRows(entry, m_reporter);
    }

    if (r.Has("grass_curing")) {
        growth.m_aCuring.clear();
        r.Each("grass_curing", [&](Reader& c, size_t) {
            growth.m_aCuring.push_back({c.Int("season", 0), c.Int("percent", 60)});
        });
    }
    growth.m_dGrassFuelLoad = r.Double("grass_fuel_load", growth.m_dGrassFuelLoad);
    {
        // Copies again, so that nothing the dialog does to the curing rows or the load reaches the
        // module.
        std::vector<_tag_seasonvalue_Struct> curing = growth.m_aCuring;
        double load = growth.m_dGrassFuelLoad;
        CCuringDialog dialog(curing, load, m_doc.m_seasons);
        dialog.Open();
        // Seventeen significant digits bring a double back exactly from its text: 0.35 becomes
        // 0.34999999999999998, which parses to the same value.
        dialog.m_csFuelLoad = StringPrintf("%.17g", growth.m_dGrassFuelLoad);
        Check(dialog.OnOK(m_reporter));
    }

    CGreenupRules& rules = *growth.m_pGreenupRules;
    CGreenupRulesDialog dialog(rules);
    r.Each("green_up_rules", [&](Reader& g, size_t) {
        const int season = g.Int("season", -1), zone = g.Int("fire_zone", -1);
        const int off = g.Word("green_up", kOnOff, 0);
        const int kind = g.Int("kind", 1), reserved1 = g.Int("reserved_1", -1), reserved2 = g.Int("reserved_2", -1);
        // Ordinary rules go through the dialog's checked AddRule. A rule with another kind or
        // reserved value has no place in that call's arguments, so it is put straight into the
        // dialog's working set under a key built from all six values.
        if (kind == 1 && reserved1 == -1 && reserved2 == -1)
            Check(dialog.AddRule(season, zone, off, m_reporter));
        else
            dialog.m_working.AddRule(CGreenupRules::MakeKey(kind, season, reserved1, reserved2, zone, off), kind,
                                     season, reserved1, reserved2, zone, off);
    });
    // Called once, after the whole list has been added to the dialog.
    dialog.OnOK();
    growth.m_nScenarioOption9 = r.Int("scenario_option_9", growth.m_nScenarioOption9);
    r.Done();
}

}  // namespace ashvale::project_text
