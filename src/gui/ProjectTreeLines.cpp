// Ashvale - desktop front end: the summary lines of the project tree
#include "gui/ProjectTreeLines.h"

#include "gui/FrameStrings.h"
#include "conditions/GreenupRules.h"
#include "document/ASHVALEDoc.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "project/DictionaryFile.h"

namespace ashvale::gui {

namespace {

// Builds the text lines that the project tree shows under its nodes, read from the document's
// current state. Each builder starts with an empty list, appends lines in display order and
// returns the list by value, so calls are independent and can come in any order. The helpers in
// the unnamed namespace turn a string id, often with a file name, into text, and Add stores it as
// a line without children. The prefix functions read the same string ids as the builders, so that
// a caller can recognise a line by its beginning.
std::string Text(int id) {
    return LoadString(id);
}

// For texts with FormatMessage placeholders. Texts that go to StringPrintf need printf conversions
// instead, so moving an id from one call to the other means rewriting its text in each language.
std::string Format(int id, std::vector<MessageArgument> args) {
    return FormatMessage(Text(id), args);
}

// The label comes first and unchanged, which is what lets ZonePrefix and FirebreakPrefix match a
// line with the label alone.
std::string Named(int id, const std::string& path) {
    return Text(id) + Text(IDS_TREE_EQUALS) + FileNameOf(path);
}

// The module lines describe settings that only mean something once the dictionary names the seasons,
// causes and zones they refer to (a new project shows none).
bool ModulesDescribed(const CASHVALEDoc& doc) {
    return CheckDictionaryComplete(doc.m_seasons, doc.m_causes, doc.m_fireZones, doc.m_weatherZones, nullptr);
}

// Takes the text by value and moves it into the new line; the empty braces are its child list.
void Add(TreeLines& lines, std::string text) {
    lines.push_back({std::move(text), {}});
}

}  // namespace

// Returns the bare label, without the equals text that Named puts after it: "Fire zones" for a
// line "Fire zones = ...".
std::string ZonePrefix(bool fireZones) {
    return Text(fireZones ? IDS_TREE_FIRE_ZONES : IDS_TREE_WEATHER_ZONES);
}

std::string ElevationPrefix() {
    const std::string text = Text(IDS_TREE_ELEVATION);
    // This id holds a whole line pattern, so the part before " = " is cut out. If a translation
    // lacks that exact separator, find gives npos and substr returns the full pattern, which then
    // no longer matches a filled-in line.
    return text.substr(0, text.find(" = "));
}

// The same for each slot's line, so it tells the kind of line but not which firebreak it stands
// for.
std::string FirebreakPrefix() {
    return Text(IDS_TREE_FIREBREAK);
}

std::string ProjectionPrefix() {
    const std::string text = Text(IDS_TREE_PROJECTION);
    // Relies on " = " in the pattern, just as ElevationPrefix does.
    return text.substr(0, text.find(" = "));
}

// Returned whole, separator included, because OutputsLines appends the file name directly to this
// text.
std::string BPMapPrefix() {
    return Text(IDS_TREE_BP_MAP);
}

TreeLines MappedInputsLines(const CASHVALEDoc& doc) {
    TreeLines lines;
    const CLandscapeGrids& l = doc.m_landscape;
    if (!l.m_fuelGrid.m_csPath.empty()) Add(lines, Format(IDS_TREE_FUELS, {FileNameOf(l.m_fuelGrid.m_csPath)}));
    if (!l.m_csProjectionPath.empty()) Add(lines, Format(IDS_TREE_PROJECTION, {FileNameOf(l.m_csProjectionPath)}));
    if (!l.m_csElevationPath.empty()) Add(lines, Format(IDS_TREE_ELEVATION, {FileNameOf(l.m_csElevationPath)}));
    return lines;
}

TreeLines ZoneLines(const CASHVALEDoc& doc) {
    TreeLines lines;
    const CIgnitionLocation& t = doc.m_ignitionTable;
    // The flag alone decides whether a line appears; the path is not tested, unlike in
    // MappedInputsLines.
    if (t.m_bFireZoneGrid) Add(lines, Named(IDS_TREE_FIRE_ZONES, t.m_csFireZoneGridFile));
    if (t.m_bWeatherZoneGrid) Add(lines, Named(IDS_TREE_WEATHER_ZONES, t.m_csWeatherZoneGridFile));
    return lines;
}

TreeLines FirebreakLines(const CASHVALEDoc& doc) {
    TreeLines lines;
    for (const CFirebreakSlot& slot : doc.m_landscape.m_aFirebreaks) {
        if (!slot.IsUsed()) continue;
        // The width text follows the file name directly, so any spacing or punctuation between
        // them has to be in the width string. Its conversion must take a double.
        Add(lines, Named(IDS_TREE_FIREBREAK, slot.m_csPath) +
                       StringPrintf(Text(IDS_TREE_FIREBREAK_WIDTH).c_str(), static_cast<double>(slot.m_fWidth)));
    }
    return lines;
}

TreeLines PropertiesLines(const CASHVALEDoc& doc) {
    TreeLines lines;
    const CLandscapeGrids& l = doc.m_landscape;
    Add(lines, StringPrintf(Text(IDS_TREE_LAT_LONG).c_str(), l.m_dLatitude, l.m_dLongitude));
    // The cast drops the fraction towards zero, so 349.9 shows as 349, and the text's conversion
    // must be one for long.
    Add(lines, StringPrintf(Text(IDS_TREE_DEFAULT_ELEVATION).c_str(), static_cast<long>(l.m_dDefaultElevation)));
    // -1 marks a time zone that is not set. Other values are seconds, and the floating-point
    // division keeps half hours: -12600 gives -3.5.
    if (doc.m_nTimeZone == -1)
        Add(lines, Text(IDS_TREE_TIME_ZONE_NONE));
    else
        Add(lines, StringPrintf(Text(IDS_TREE_TIME_ZONE).c_str(), doc.m_nTimeZone / 3600.0));
    return lines;
}

TreeLines IgnitionsLines(const CASHVALEDoc& doc) {
    TreeLines lines;
    if (!ModulesDescribed(doc)) return lines;
    const int runMode = doc.m_settings.m_nRunMode;
    const CIgnitionManager& grids = doc.m_ignitionGrids;
    // The count is tested first so that Grid(0) is not asked of an empty list. The first grid
    // alone decides between the imported and the random heading.
    const bool firstImported = grids.Count() > 0 && grids.Grid(0).m_nKind != CIgnitionGrid::kAutomatic;
    TreeLine first;
    // Run mode 2 takes its fires from a list file, so the grids play no part in the heading.
    if (runMode == 2) {
        first.text = Text(IDS_TREE_FIRE_LOCATIONS);
        if (!doc.m_settings.IgnitionListFile().empty())
            first.children.push_back(FileNameOf(doc.m_settings.IgnitionListFile()));
    } else {
        first.text = Text(firstImported ? IDS_TREE_IMPORTED_GRIDS : IDS_TREE_RANDOM_IGNITIONS);
        // The heading for imported grids can appear in other run modes too, but the file names are
        // listed under it in mode 1 only.
        if (runMode == 1 && firstImported) {
            // Automatic grids that come after an imported one are skipped.
            for (int i = 0; i < grids.Count(); ++i)
                if (grids.Grid(i).m_nKind != CIgnitionGrid::kAutomatic)
                    first.children.push_back(FileNameOf(grids.Grid(i).m_csPath));
        }
    }
    // push_back copies the line, so its children have to be complete by now.
    lines.push_back(first);
    // In mode 2 the fire locations line stands alone: restrictions, ignition counts and escaped
    // fires are left out.
    if (runMode == 2) return lines;
    // A null rules pointer and an empty rule list both give no line.
    if (doc.m_pIgnitionRules && doc.m_pIgnitionRules->Count() > 0)
        Add(lines, Format(IDS_TREE_RESTRICTIONS, {int64_t{doc.m_pIgnitionRules->Count()}}));
    if (doc.m_selections.m_bIgnitionsByDistribution)
        Add(lines, Text(IDS_TREE_IGNITIONS_DISTRIBUTION));
    else
        Add(lines, Format(IDS_TREE_IGNITIONS_CONSTANT, {int64_t{doc.m_selections.m_nIgnitionsConstant}}));
    if (doc.m_ignitionTable.m_bUseEscapedFires) Add(lines, Text(IDS_TREE_ESCAPED_FIRES));
    return lines;
}

TreeLines BurningConditionsLines(const CASHVALEDoc& doc) {
    TreeLines lines;
    if (!ModulesDescribed(doc)) return lines;
    // Only the first weather file is named, however many the document holds.
    if (!doc.m_aWeatherFiles.empty())
        Add(lines, Format(IDS_TREE_WEATHER_LIST, {FileNameOf(doc.m_aWeatherFiles.front()->m_csPath)}));
    Add(lines, Format(IDS_TREE_WEATHER_RECORDS,
                      {Text(doc.m_selections.m_nWeatherSelectionMethod != 0 ? IDS_TREE_SEQUENTIAL : IDS_TREE_RANDOM)}));
    // Spread days by zone take precedence over the document's own list. Without them the first
    // entry stands for the list, and an empty list gives no line.
    if (doc.m_selections.m_bSpreadDaysByZone) {
        Add(lines, Text(IDS_TREE_SPREAD_BY_ZONE));
    } else if (!doc.m_aSpreadDays.empty()) {
        const CSpreadDayInfo& days = doc.m_aSpreadDays.front();
        if (days.m_bUseDistribution)
            Add(lines, Format(IDS_TREE_SPREAD_DISTRIBUTION, {Text(IDS_TREE_TABLE)}));
        else
            Add(lines, Format(IDS_TREE_SPREAD_CONSTANT, {int64_t{days.m_nConstant}}));
    }
    if (doc.m_selections.m_bDiurnalWeather == 1) Add(lines, Text(IDS_TREE_DIURNAL));
    // A null pointer means there are no such grids; otherwise the line shows their number.
    if (doc.m_pWindDirGrids) Add(lines, Format(IDS_TREE_WIND_DIRECTION, {int64_t{doc.m_pWindDirGrids->m_nCount}}));
    if (doc.m_pWindSpeedGrids) Add(lines, Format(IDS_TREE_WIND_SPEED, {int64_t{doc.m_pWindSpeedGrids->m_nCount}}));
    return lines;
}

TreeLines FireGrowthLines(const CASHVALEDoc& doc) {
    TreeLines lines;
    if (!ModulesDescribed(doc)) return lines;
    const CFireGrowthModule* growth = doc.m_pFireGrowth.get();
    // Without a growth module the node stays empty, even when the dictionary is complete.
    if (!growth) return lines;
    // Shared by both branches below, so an entry reads the same with or without a season name
    // before it.
    auto hoursText = [](const CBurnHoursInfo& entry) {
        return entry.m_bUseDistribution ? Text(IDS_TREE_HOURS_DISTRIBUTION)
                                        : StringPrintf(Text(IDS_TREE_HOURS_CONSTANT).c_str(), entry.m_nConstant);
    };
    if (growth->m_bSameHoursAllSeasons) {
        // With the same hours for all seasons only the first entry counts; any further ones are
        // not shown.
        if (!growth->m_aBurnHours.empty()) Add(lines, hoursText(growth->m_aBurnHours.front()));
    } else {
        for (const CBurnHoursInfo& entry : growth->m_aBurnHours) {
            // Declared inside the loop, so a name found for one entry cannot carry over to the
            // next.
            std::string season;
            doc.m_seasons.NameOfCode(entry.m_nSeason, season);
            Add(lines, season + " " + hoursText(entry));
        }
    }
    if (growth->m_bStopAtPlotEdge) Add(lines, Text(IDS_TREE_PLOT_EDGE));
    for (const _tag_seasonvalue_Struct& curing : growth->m_aCuring) {
        std::string season;
        doc.m_seasons.NameOfCode(curing.m_nSeason, season);
        Add(lines, Format(IDS_TREE_CURING, {season, int64_t{curing.m_nValue}}));
    }
    if (growth->m_pGreenupRules)
        for (const auto& [key, rule] : growth->m_pGreenupRules->m_mapRules)
            Add(lines, growth->m_pGreenupRules->RuleText(rule));
    return lines;
}

TreeLines SimulationLines(const CASHVALEDoc& doc) {
    TreeLines lines;
    const CModelSetting& s = doc.m_settings;
    // The number of iterations is left out in mode 2, where IgnitionsLines shows a list of fire
    // locations instead.
    if (s.m_nRunMode != 2) Add(lines, Format(IDS_TREE_LENGTH_OF_RUN, {int64_t{s.m_nIterations}}));
    Add(lines, StringPrintf(Text(IDS_TREE_MIN_FIRE_SIZE).c_str(), s.m_dMinFireSize));
    // Zero or a negative interval gives no auto-save line.
    if (s.m_nAutoSaveInterval > 0) Add(lines, Format(IDS_TREE_AUTO_SAVE, {int64_t{s.m_nAutoSaveInterval}}));
    // 1 selects the new run text and 0 the redo text; any other value falls through to the streams
    // text.
    const int choice = s.m_nRandomChoice == 1 ? IDS_TREE_NEW_RUN : s.m_nRandomChoice == 0 ? IDS_TREE_REDO_RUN
                                                                                        : IDS_TREE_STREAMS;
    Add(lines, Text(IDS_TREE_RANDOM_CONTROL) + Text(choice));
    return lines;
}

TreeLines OutputsLines(const CASHVALEDoc& doc) {
    TreeLines lines;
    const CModelSetting& s = doc.m_settings;
    // The pairs point at the document's own strings instead of copying them, which is fine as the
    // array does not outlive this call. The order of the rows is the order of the lines.
    const std::pair<int, const std::string*> files[] = {
        {IDS_TREE_BP_MAP, &s.m_csBPMapFile},
        {IDS_TREE_STATISTICS, &s.m_csStatisticsFile},
        {IDS_TREE_PERIMETERS, &s.m_csPerimeterFile},
        {IDS_TREE_BURN_ITERATIONS, &s.m_csBurnIterationFile},
        {IDS_TREE_REPLAY_LIST, &s.m_csReplayListFile},
    };
    for (const auto& [id, path] : files)
        if (!path->empty()) Add(lines, Text(id) + FileNameOf(*path));
    const std::pair<int, const CAdvFileCollection*> tables[] = {
        {IDS_TREE_FI_TABLES, &s.m_advFI},   {IDS_TREE_ROS_TABLES, &s.m_advROS}, {IDS_TREE_CFB_TABLES, &s.m_advCFB},
        {IDS_TREE_CFC_TABLES, &s.m_advCFC}, {IDS_TREE_SFC_TABLES, &s.m_advSFC}, {IDS_TREE_TFC_TABLES, &s.m_advTFC},
    };
    // Only the label of a table kind is shown, once, when its collection has a selection.
    for (const auto& [id, collection] : tables)
        if (collection->HasSelection()) Add(lines, Text(id));
    return lines;
}

}  // namespace ashvale::gui
