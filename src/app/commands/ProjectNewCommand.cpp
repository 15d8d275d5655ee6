// Ashvale - command line: `ashvale project new`, the text form of a first project on a new landscape.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ProjectText.h"
#include "app/ProjectTextStrings.h"
#include "app/Startup.h"
#include "app/commands/Command.h"
#include "conditions/DelimitedTextReader.h"
#include "landscape/ProjectionText.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/TextFile.h"
#include "document/ASHVALEDoc.h"

namespace ashvale::app {

namespace {

// Writes a complete starter project as JSON from a fuel grid and a weather list. WriteNewProject
// takes the JSON of a blank document, overwrites the entries that depend on the inputs, then loads
// the result into a second document so that it is checked like any project text. The time zone is
// worked out from the loaded grid, so the text finally written comes from that second document and
// not from the edited JSON. SeasonCodesOf supplies the codes that the season, burning hours and
// curing tables share. The command fills this struct during parsing and its callback passes it on.
struct NewProject {
    std::string fuel, elevation, weather, projection, output;
    bool force = false;
    bool ignoreUnusedColumns = false;
};

/// The season codes of a fire weather list's "season" ("saison") column, in order of appearance;
/// empty when the list has no such column.
std::vector<int> SeasonCodesOf(const std::string& list) {
    CDelimitedTextReader reader(true);
    std::string line;
    if (!reader.Open(list) || !reader.ReadLine(line)) return {};
    const std::vector<std::string> headers = CDelimitedTextReader::ParseHeader(line);
    // One past the last index stands for "no such column". When several headers match, the last
    // one wins.
    size_t column = headers.size();
    for (size_t i = 0; i < headers.size(); ++i)
        if (EqualsNoCase(headers[i], "season") || EqualsNoCase(headers[i], "saison")) column = i;
    if (column == headers.size()) return {};
    std::vector<int> codes;
    std::set<int> seen;
    while (reader.ReadLine(line)) {
        const std::vector<std::string> fields = CDelimitedTextReader::SplitFields(CDelimitedTextReader::TrimTrailing(line));
        long long code = 0;
        // Rows that are too short or hold no integer there are skipped, and the set lets only the
        // first sight of a code through: 2, 1, 2, 3 gives 2, 1, 3.
        if (column < fields.size() && CDelimitedTextReader::ReadInteger(fields[column], code) && seen.insert(int(code)).second)
            codes.push_back(static_cast<int>(code));
    }
    return codes;
}

// An empty path means an input that was not given, so it stays empty instead of turning into a
// folder. The normalising works on the text alone: /a/b/../x.asc becomes /a/x.asc without a look
// at the disk.
std::string Absolute(const std::string& path) {
    return path.empty() ? path : std::filesystem::absolute(path).lexically_normal().string();
}

// A complete project: the landscape and weather given, one fire zone and one weather zone standing for
// the whole landscape, a season for every season code of the weather list, one cause, the default fuel
// lookup table, one fire a year burning one day of 4 hours, and every other setting a new project's.
int WriteNewProject(const NewProject& a) {
    std::error_code ec;
    if (!a.force && std::filesystem::exists(a.output, ec)) {
        std::cerr << "ashvale project new: " << FormatMessage(ProjectTextText(IDS_PT_OUTPUT_EXISTS), {a.output}) << "\n";
        return 1;
    }
    CCommandLineReporter reporter;
    CASHVALEDoc blank(reporter);
    ApplyStartup(Startup(reporter), blank);
    // The blank document supplies the defaults: each entry not overwritten below keeps the value a
    // new project has.
    blank.OnNewDocument();
    ProjectJson j = ProjectToJson(blank);

    std::vector<int> seasons = SeasonCodesOf(a.weather);
    // A list without a season column, or without one readable code, still gets one season, with
    // code 1.
    if (seasons.empty()) seasons.push_back(1);
    ProjectJson seasonList = ProjectJson::array(), hours = ProjectJson::array(), curing = ProjectJson::array();
    // The three tables are built in one loop so that they hold the same codes in the same order; a
    // code added to one alone would leave the others without its row.
    for (int code : seasons) {
        seasonList.push_back({{"name", "Season " + std::to_string(code)}, {"code", code}, {"median_date", "07/15"}});
        hours.push_back({{"season", code}, {"use_distribution", false}, {"constant", 4}});
        curing.push_back({{"season", code}, {"percent", 60}});
    }
    j["dictionary"]["seasons"] = seasonList;
    j["dictionary"]["causes"] = ProjectJson::array({{{"name", "All causes"}, {"code", 1}}});
    j["dictionary"]["fire_zones"] = ProjectJson::array({{{"name", "All"}, {"code", -1}}});
    j["dictionary"]["weather_zones"] = ProjectJson::array({{{"name", "All"}, {"code", -1}}});
    j["landscape"]["fuel_grid"] = Absolute(a.fuel);
    j["landscape"]["elevation_grid"] = Absolute(a.elevation);
    // the projection file given, else the grid's companion ".prj", else the grid's own system
    std::filesystem::path companion(Absolute(a.fuel));
    // Replaces the last extension only: /data/fuel.tif looks for /data/fuel.prj.
    companion.replace_extension(".prj");
    j["landscape"]["projection"] = !a.projection.empty()                 ? Absolute(a.projection)
                                   : std::filesystem::exists(companion, ec) ? companion.string()
                                                                            : std::string();
    // The list is named after its file without folder or extension, so wx/daily.csv is called
    // "daily".
    j["burning_conditions"]["weather_lists"] =
        ProjectJson::array({{{"path", Absolute(a.weather)}, {"name", std::filesystem::path(a.weather).stem().string()}}});
    // The key is written only when the flag is given; otherwise the blank project's options stand.
    if (a.ignoreUnusedColumns) j["burning_conditions"]["weather_list_options"] = {{"ignore_unused_columns", true}};
    j["fire_growth"]["burn_hours"] = hours;
    j["fire_growth"]["grass_curing"] = curing;
    j["simulation"]["iterations"] = 100;
    // Made absolute before the parent is taken, as a bare -o p.json has no parent. With -o
    // /work/p.json the map goes to /work/outputs/bp.asc.
    const std::filesystem::path folder = std::filesystem::absolute(a.output).parent_path();
    j["outputs"]["bp_map"] = (folder / "outputs" / "bp.asc").string();
    j["outputs"]["bp_map_title"] = "bp";
    j["outputs"]["statistics"] = (folder / "outputs" / "statistics.csv").string();
    j["outputs"]["statistics_title"] = "statistics";

    // read back as project create reads it: every grid and table checked as the dialogs check them
    std::vector<std::string> messages;
    // A second document, so that what is checked and written comes from the JSON alone and not
    // from what the blank one already held.
    CASHVALEDoc doc(reporter);
    ApplyStartup(Startup(reporter), doc);
    const bool accepted = ProjectFromJson(j, doc, messages, folder.string());
    // Printed before the verdict is looked at, so messages about an accepted project are shown
    // too.
    for (const std::string& m : messages) std::cerr << m << "\n";
    if (!accepted) return 1;
    // the time zone of the sun at the landscape's middle
    if (const CAsciiGrid* grid = doc.m_landscape.m_fuelGrid.m_pRaster.get()) {
        // The middle is the lower left corner plus half the extent: a corner at x 500000 with 1000
        // columns of 100 gives 550000.
        double latitude = 0.0, longitude = 0.0;
        if (GeographicPoint(doc.m_landscape.ProjectionText(), grid->m_xllcorner + grid->m_ncols * grid->m_cellsize / 2,
                            grid->m_yllcorner + grid->m_nrows * grid->m_cellsize / 2, latitude, longitude)) {
            int best = 0;
            // The sun moves one degree in 240 seconds (86400 / 360), so longitude -105 asks for an
            // offset of -25200, seven hours behind. The nearest table entry wins, and on a tie the
            // earlier one, because the comparison is strict.
            for (int k = 1; k < CASHVALEDoc::kTimeZoneCount; ++k)
                if (std::fabs(doc.m_aTimeZoneOffsets[k] - longitude * 240.0) <
                    std::fabs(doc.m_aTimeZoneOffsets[best] - longitude * 240.0))
                    best = k;
            doc.m_nTimeZone = doc.m_aTimeZoneOffsets[best];
        }
    }
    std::string why;
    // The text is made from the document after the time zone was set; writing j here would lose
    // it.
    if (!WriteTextFile(a.output, ProjectTextOf(ProjectToJsonBeside(doc, a.output)), &why)) {
        std::cerr << FormatMessage(ProjectTextText(IDS_PT_CANNOT_WRITE), {a.output}) << " (" << why << ")\n";
        return 1;
    }
    for (const std::string& warning : doc.ProjectWarnings()) std::cerr << "warning: " << warning << "\n";
    return 0;
}

}  // namespace

void AddProjectNewCommand(CLI::App& project, CommandContext& context) {
    // Held by a shared pointer because the options fill it, and the callback reads it, after this
    // function has returned.
    auto args = std::make_shared<NewProject>();
    CLI::App* command = project.add_subcommand(
        "new", "Write the text form (JSON) of a complete first project on a landscape and a fire weather list");
    command->add_option("--fuel", args->fuel, "FBP System fuel grid")->required()->check(CLI::ExistingFile);
    command->add_option("--elevation", args->elevation, "Elevation grid")->check(CLI::ExistingFile);
    command->add_option("--weather", args->weather, "Fire weather list")->required()->check(CLI::ExistingFile);
    command->add_option("--prj", args->projection,
                        "Projection file (default: the fuel grid's own .prj, or the system a GeoTIFF carries)")
        ->check(CLI::ExistingFile);
    command->add_option("-o,--output", args->output, "JSON file to write")->required();
    command->add_flag("--force", args->force, "Overwrite the JSON file when it exists");
    command->add_flag("--ignore-unused-columns", args->ignoreUnusedColumns,
                      "Read the weather list with the columns it does not use skipped (a date, a station...)");
    command->footer("Then: ashvale project create P.json -o PROJECT.asv && ashvale run PROJECT.asv");
    // The context is captured by reference, so it must outlive the parsing that triggers this
    // callback.
    command->callback([&context, args] { context.exitCode = WriteNewProject(*args); });
}

}  // namespace ashvale::app
