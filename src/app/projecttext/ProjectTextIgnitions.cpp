// Ashvale - application shell: the project's text form (JSON) of the Ignitions module
#include "app/projecttext/ProjectTextBuilder.h"

#include "ignitions/EscFireDistDlg.h"
#include "ignitions/IgGridDialog.h"
#include "ignitions/IgRulesDialog.h"
#include "ignitions/IgnitionGridsDialog.h"
#include "ignitions/IgnitionModDialog.h"
#include "platform/Paths.h"

namespace ashvale::project_text {

// Writes the ignition settings as JSON, reads them back, and checks the module's main choices.
// Reading takes the number of ignitions, the ignition grids, the restrictions and the escaped fire
// percentages in turn, sending them through the matching dialogs. Grids are imported by native
// path and then given back the path text of the project. IgnitionModule reads the selections,
// grids and settings already in the document and works on local copies, so it has to run after
// those are filled.
Json IgnitionsJson(const CASHVALEDoc& doc) {
    const CSelectListInfo& sel = doc.m_selections;
    const CIgnitionLocation& table = doc.m_ignitionTable;
    Json ignitions;
    ignitions["number_of_ignitions"] = {{"by_distribution", sel.m_bIgnitionsByDistribution != 0},
                                        {"constant", sel.m_nIgnitionsConstant},
                                        {"distribution", PercentTableJson(doc.m_fireNumTable)}};
    Json grids = Json::array();
    for (int i = 0; i < doc.m_ignitionGrids.Count(); ++i) {
        const CIgnitionGrid& g = doc.m_ignitionGrids.Grid(i);
        // Automatic grids are left out of the text, so the array can be shorter than the manager's
        // count.
        if (g.m_nKind == CIgnitionGrid::kAutomatic) continue;
        grids.push_back({{"path", g.m_csPath}, {"name", g.m_csName}, {"season", g.m_nSeason}, {"cause", g.m_nCause}});
    }
    ignitions["grids"] = grids;
    Json restrictions = Json::array();
    if (doc.m_pIgnitionRules)
        for (const auto& [key, rule] : doc.m_pIgnitionRules->m_mapRules) {
            Json r = {{"season", rule.m_nSeason}, {"cause", rule.m_nCause}, {"fuel", rule.m_nFuel}, {"fire_zone", rule.m_nZone}};
            // Kind and extra are written only when they differ from 0 and -1, the values the
            // reader assumes when the keys are missing.
            if (rule.m_nKind != 0 || rule.m_nExtra != -1) {
                r["kind"] = rule.m_nKind;
                r["extra"] = rule.m_nExtra;
            }
            restrictions.push_back(r);
        }
    ignitions["restrictions"] = restrictions;
    ignitions["ignition_table_file"] = table.m_csTableFile;
    Json entries = Json::array();
    for (const EscapedFireEntry& e : doc.m_escapedFire.m_aEntries)
        entries.push_back({{"season", e.m_nSeason}, {"cause", e.m_nCause}, {"fire_zone", e.m_nZone}, {"percent", e.m_dPercent}});
    ignitions["by_season_cause_zone"] = {{"on", table.m_bUseEscapedFires != 0},
                                         {"file", table.m_csEscapedFiresFile},
                                         {"distribution_file", doc.m_escapedFire.m_csFileName},
                                         {"entries", entries}};
    return ignitions;
}

void Builder::Ignitions(Reader r) {
    CSelectListInfo& sel = m_doc.m_selections;
    Reader number = r.Object("number_of_ignitions");
    sel.m_bIgnitionsByDistribution = number.Bool("by_distribution", sel.m_bIgnitionsByDistribution != 0) ? 1 : 0;
    sel.m_nIgnitionsConstant = number.Int("constant", sel.m_nIgnitionsConstant);
    ReadPercentTable(number.Object("distribution"), m_doc.m_fireNumTable);
    number.Done();
    // Run on the table whether or not the constant is the chosen form, so a distribution that is
    // switched off must still pass.
    CheckPercentRows(m_doc.m_fireNumTable, m_reporter);

    // Ignition grids, through the grid list dialog (duplicates, dictionary codes, grid checks).
    if (r.Has("grids") && !r.Array("grids").empty()) {
        // The grid dialog's OK below dereferences the fuel raster, so the need for a fuel grid is
        // settled before any grid is read.
        NeedFuelGrid(r, "grids");
        CIgnitionGridsDialog dialog(m_doc.m_ignitionGrids, m_doc.m_seasons, m_doc.m_causes);
        std::vector<std::string> stored;
        r.Each("grids", [&](Reader& g, size_t) {
            CIgGridDialog entry;
            entry.m_csFileName = g.String("path");
            entry.m_csName = g.String("name");
            // The project stores codes but the entry dialog works with list positions, hence the
            // lookup. After its OK the entry's m_nSeason and m_nCause are what AddGrid receives.
            entry.m_nSeasonIndex = IndexOfSeason(g.Int("season", 0));
            entry.m_nCauseIndex = IndexOfCause(g.Int("cause", 0));
            Check(entry.OnOK(m_doc.m_seasons, m_doc.m_causes), m_reporter);
            Check(dialog.AddGrid(NativePath(entry.m_csFileName), entry.m_csName, entry.m_nSeason, entry.m_nCause,
                                 m_reporter));
            // Keeps the path text as the project gave it, since AddGrid is handed the native form.
            stored.push_back(entry.m_csFileName);
        });
        Check(dialog.OnOK(*FuelRaster(), m_reporter));
        // Back to the paths as written.
        for (int i = 0; i < m_doc.m_ignitionGrids.Count(); ++i) {
            // Finds the project's text for this grid by converting each stored path again and
            // comparing it with the path the grid now holds. A grid that matches none keeps its
            // path.
            CIgnitionGrid& grid = m_doc.m_ignitionGrids.Grid(i);
            for (const std::string& path : stored)
                if (NativePath(path) == grid.m_csPath) grid.m_csPath = path;
            // Set after the loop so that the file name follows the restored path.
            grid.m_fileName = grid.m_csPath;
        }
    } else {
        // Reached when the key is missing or its array is empty. The grids already in the document
        // are left alone.
        r.Array("grids");
    }

    CFuelRules& rules = *m_doc.m_pIgnitionRules;
    CIgRulesDialog rulesDialog(rules);
    r.Each("restrictions", [&](Reader& rule, size_t) {
        const int season = rule.Int("season", -1), cause = rule.Int("cause", -1), fuel = rule.Int("fuel", -1),
                  zone = rule.Int("fire_zone", -1);
        const int kind = rule.Int("kind", 0), extra = rule.Int("extra", -1);
        // A plain restriction is checked by the dialog. One with its own kind or extra value
        // cannot be expressed in that call, so it goes directly into the document's rules with a
        // key made from all six values.
        if (kind == 0 && extra == -1) {
            Check(rulesDialog.AddRule(season, cause, fuel, zone, m_reporter));
        } else {
            rules.AddRule(CFuelRules::MakeKey(kind, season, cause, fuel, zone, extra), kind, season, cause, fuel,
                          zone, extra);
        }
    });
    // Runs after the loop so that it also covers the rules added directly, which did not go
    // through the dialog's AddRule.
    if (!rules.Validate()) r.Refuse(FormatMessage(ProjectTextText(IDS_PT_RESTRICTION_CODES), {r.PathOf("restrictions")}));

    CIgnitionLocation& table = m_doc.m_ignitionTable;
    table.m_csTableFile = r.String("ignition_table_file", table.m_csTableFile);
    Reader bySeason = r.Object("by_season_cause_zone");
    // Here a missing key means off or empty, unlike the number of ignitions above, where a missing
    // key keeps the current value.
    table.m_bUseEscapedFires = bySeason.Bool("on", false) ? 1 : 0;
    table.m_csEscapedFiresFile = bySeason.String("file");
    CEscapedFire& dist = m_doc.m_escapedFire;
    dist.m_csFileName = bySeason.String("distribution_file");
    bySeason.Each("entries", [&](Reader& e, size_t) {
        EscapedFireEntry entry;
        entry.m_nSeason = e.Int("season", 0);
        entry.m_nCause = e.Int("cause", 0);
        entry.m_nZone = e.Int("fire_zone", -1);
        entry.m_dPercent = e.Double("percent", 0.0);
        // Entries are appended; nothing in this method empties the list beforehand.
        dist.m_aEntries.push_back(entry);
    });
    bySeason.Done();
    if (!dist.IsEmpty()) {
        // The dialog's check runs on a copy, so the stored percentages stay as read. An empty
        // distribution skips the check altogether.
        CEscapedFire copy;
        copy.CopyFrom(dist);
        CEscFireDistDlg dialog(copy, m_doc.m_seasons, m_doc.m_causes, m_doc.m_fireZones);
        Check(dialog.OnOK(m_reporter));
    }
    r.Done();
}

// The Ignitions module's OK on copies: the constant, the location choice, the list of locations.
void Builder::IgnitionModule() {
    CIgnitionModDialog dialog;
    const bool list = m_doc.m_settings.m_nRunMode == 2;
    // The list of locations wins over grids: with run mode 2 the choice is the list even if grids
    // exist. Otherwise any grid selects grids, and none selects random locations.
    dialog.m_nLocation = list ? CIgnitionModDialog::kList
                              : (m_doc.m_ignitionGrids.IsEmpty() ? CIgnitionModDialog::kRandom : CIgnitionModDialog::kGrids);
    dialog.m_nNumberChoice = m_doc.m_selections.m_bIgnitionsByDistribution ? 1 : 0;
    dialog.m_csConstant = StringPrintf("%d", m_doc.m_selections.m_nIgnitionsConstant);
    dialog.m_bUseEscapedFires = m_doc.m_ignitionTable.m_bUseEscapedFires != 0;
    dialog.m_csListFile = m_doc.m_settings.IgnitionListFile();
    CIgnitionManager grids;  // geometry is not looked at; only whether there are grids
    for (int i = 0; i < m_doc.m_ignitionGrids.Count(); ++i) {
        // Automatic grids are counted here too, although IgnitionsJson does not write them.
        const CIgnitionGrid& g = m_doc.m_ignitionGrids.Grid(i);
        grids.InsertGrid(g.m_csPath, g.m_csName, g.m_nSeason, g.m_nCause);
    }
    // These locals receive whatever the dialog's OK produces and are then dropped. What matters is
    // whether Check accepts the result; the document is not written to.
    CSelectListInfo selections = m_doc.m_selections;
    CEscapedFire escaped;
    int useEscaped = 0;
    std::string replay;
    // The stored path may be in the project's own form, so it is converted before the disk is
    // asked.
    auto readable = [](const std::string& path) { return FileExists(NativePath(path)); };
    Check(dialog.OnOK(grids, selections, escaped, useEscaped, replay, readable, m_reporter));
}

}  // namespace ashvale::project_text
