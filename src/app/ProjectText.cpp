// Ashvale - application shell: the project's text form (JSON)
#include "app/ProjectText.h"

#include <filesystem>
#include <functional>
#include <set>

#include "app/projecttext/ProjectTextBuilder.h"
#include "landscape/ProjectionText.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace ashvale {

namespace project_text {

void Builder::Build(Reader& root) {
    const Json* version = root.Find("format_version");
    const int32_t v = version ? root.IntOf(*version, "format_version") : 0;
    if (v != kProjectTextFormatVersion)
        root.Refuse(FormatMessage(ProjectTextText(IDS_PT_FORMAT_VERSION),
                                  {std::string("format_version"), version ? version->dump() : std::string("-"),
                                   int64_t{kProjectTextFormatVersion}}));
    // The messages of each part's checks are headed by the part's key.
    m_reporter.SetContext("dictionary");
    Dictionary(root.Object("dictionary"));
    m_reporter.SetContext("landscape");
    Landscape(root.Object("landscape"));
    m_reporter.SetContext("ignitions");
    Ignitions(root.Object("ignitions"));
    m_reporter.SetContext("burning_conditions");
    BurningConditions(root.Object("burning_conditions"));
    m_reporter.SetContext("fire_growth");
    FireGrowth(root.Object("fire_growth"));
    m_reporter.SetContext("simulation");
    Simulation(root.Object("simulation"));
    m_reporter.SetContext("outputs");
    Outputs(root.Object("outputs"));
    m_reporter.SetContext({});
    Reader reserved = root.Object("reserved");
    m_doc.m_selections.m_nReservedA = reserved.Int("selections_a", m_doc.m_selections.m_nReservedA);
    m_doc.m_selections.m_nReservedB = reserved.Int("selections_b", m_doc.m_selections.m_nReservedB);
    reserved.Done();
    m_reporter.SetContext("ignitions");
    IgnitionModule();
    m_reporter.SetContext({});
    root.Done();
}


}  // namespace project_text

using namespace project_text;

ProjectJson ProjectToJson(const CASHVALEDoc& doc) {
    Json j;
    j["format_version"] = kProjectTextFormatVersion;
    j["dictionary"] = DictionaryJson(doc);
    j["landscape"] = LandscapeJson(doc);
    j["ignitions"] = IgnitionsJson(doc);
    j["burning_conditions"] = BurningConditionsJson(doc);
    j["fire_growth"] = FireGrowthJson(doc);
    j["simulation"] = SimulationJson(doc);
    j["outputs"] = OutputsJson(doc);
    const CSelectListInfo& sel = doc.m_selections;
    j["reserved"] = {{"selections_a", sel.m_nReservedA}, {"selections_b", sel.m_nReservedB}};
    return j;
}

namespace {

// The keys that name files, wherever they stand.
const std::set<std::string> kPathKeys = {"file", "path", "distribution_file", "fuel_grid", "projection",
                                         "elevation_grid", "ignition_table_file", "ignition_list_file", "bp_map",
                                         "statistics", "burn_iterations", "perimeters", "replay_list",
                                         "bp_precision"};

// An empty path counts as absolute so that it stays empty: joined to the folder it would become
// the folder itself and look like a file that was given. The drive test looks just at the second
// character, so "C:grid" is left alone too.
bool IsAbsolutePath(const std::string& p) {
    // "/..." here; "C:\..." or "\\server\..." as made on Windows
    return p.empty() || p[0] == '/' || p[0] == '\\' || (p.size() > 1 && p[1] == ':');
}

// Calls `change` with every path of a text form: the string values of the keys that name files.
void ForEachPath(Json& j, const std::function<void(Json&)>& change) {
    if (j.is_array()) {
        for (Json& e : j) ForEachPath(e, change);
        return;
    }
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.value().is_string() && kPathKeys.count(it.key())) change(it.value());
        else ForEachPath(it.value(), change);
    }
}

// Relative paths are the JSON file's: each becomes `folder`/path.
void ResolvePaths(Json& j, const std::string& folder) {
    ForEachPath(j, [&folder](Json& v) {
        const std::string p = v.get<std::string>();
        if (!IsAbsolutePath(p)) v = (std::filesystem::path(folder) / p).lexically_normal().string();
    });
}

// Paths that lie below `folder` become relative to it, so that the text moves with its folder.
void RelativePaths(Json& j, const std::filesystem::path& folder) {
    ForEachPath(j, [&folder](Json& v) {
        const std::filesystem::path p = std::filesystem::path(NativePath(v.get<std::string>())).lexically_normal();
        if (!p.is_absolute()) return;
        const std::filesystem::path relative = p.lexically_relative(folder);
        if (!relative.empty() && *relative.begin() != "..") v = relative.string();
    });
}

// A projection given as a reference system ("EPSG:3978", a PROJ string, WKT) rather than a file: the
// project keeps its projection in a file, so the system is written to the fuel grid's companion
// ".prj", or that file is used when it already says the same. False, with the message, when the
// companion holds another system.
bool ProjectionTextAsFile(const ProjectJson& given, ProjectJson& json, const std::string& folder,
                          std::vector<std::string>& messages) {
    const auto land = given.find("landscape");
    if (land == given.end() || !land->is_object()) return true;
    const auto projection = land->find("projection");
    const auto fuel = json["landscape"].find("fuel_grid");
    if (projection == land->end() || !projection->is_string() || fuel == json["landscape"].end() ||
        !fuel->is_string())
        return true;
    const std::string text = projection->get<std::string>();
    const std::string resolved = json["landscape"]["projection"].get<std::string>();
    std::error_code ec;
    if (text.empty() || std::filesystem::exists(NativePath(resolved), ec) || NormalisedProjection(text).empty())
        return true;
    std::filesystem::path companion(NativePath(fuel->get<std::string>()));
    if (companion.is_relative() && !folder.empty()) companion = std::filesystem::path(folder) / companion;
    companion.replace_extension(".prj");
    if (std::filesystem::exists(companion, ec)) {
        const std::vector<uint8_t> bytes = ReadFileBytes(companion.string());
        const std::string held(bytes.begin(), bytes.end());
        if (!SameProjection(held, text)) {
            messages.push_back(FormatMessage(ProjectTextText(IDS_PT_PROJECTION_TEXT_CLASH),
                                             {text, companion.string(), ProjectionName(held)}));
            return false;
        }
    } else {
        std::string why;
        if (!WriteTextFile(companion.string(), NormalisedProjection(text) + "\n", &why)) {
            messages.push_back(FormatMessage(ProjectTextText(IDS_PT_CANNOT_WRITE), {companion.string()}) + " (" +
                               why + ")");
            return false;
        }
        messages.push_back(FormatMessage(ProjectTextText(IDS_PT_PROJECTION_TEXT_KEPT), {text, companion.string()}));
    }
    json["landscape"]["projection"] = companion.string();
    return true;
}

// Every key of `given` that `known` (the text form of a new project, which writes every key) does not
// have at the same place, with its nearest known key. Elements of arrays are compared with the known
// array's first element; arrays a new project leaves empty are left to the reading to judge.
void UnknownKeys(const Json& given, const Json& known, const std::string& path, std::vector<std::string>& out) {
    // Collects the unknown keys instead of stopping at the first, so that all misspellings it can
    // see are reported in one go. The first element of the known array serves as the pattern for
    // all given ones.
    if (given.is_array() && known.is_array() && !known.empty()) {
        for (size_t i = 0; i < given.size(); ++i)
            UnknownKeys(given[i], known[0], path + "[" + std::to_string(i) + "]", out);
        return;
    }
    // Where the two sides differ in kind, or the known side is null, there is nothing to compare
    // and the reader decides on the type later.
    if (!given.is_object() || !known.is_object()) return;
    std::vector<std::string> names;
    for (auto it = known.begin(); it != known.end(); ++it) names.push_back(it.key());
    for (auto it = given.begin(); it != given.end(); ++it) {
        const std::string where = path.empty() ? it.key() : path + "." + it.key();
        auto k = known.find(it.key());
        if (k == known.end())
            out.push_back(UnknownKeyText(where, NearestName(it.key(), names)));
        else
            UnknownKeys(it.value(), *k, where, out);
    }
}

}  // namespace

ProjectJson ProjectToJsonBeside(const CASHVALEDoc& doc, const std::string& jsonPath) {
    ProjectJson j = ProjectToJson(doc);
    const std::filesystem::path folder =
        std::filesystem::absolute(std::filesystem::path(jsonPath)).parent_path().lexically_normal();
    RelativePaths(j, folder);
    return j;
}

bool ProjectFromJson(const ProjectJson& given, CASHVALEDoc& doc, std::vector<std::string>& messages,
                     const std::string& folder) {
    CollectingReporter reporter(messages);
    doc.DeleteContents();
    doc.OnNewDocument();
    std::vector<std::string> unknown;
    Json known = ProjectToJson(doc);
    known["landscape"]["fuel_lookup"] = FuelLookupJson(doc.m_fuelLookup);  // written only when not the default
    known["outputs"]["run_report"] = false;  // written only when on
    known["outputs"]["fire_behaviour_table"] = false;
    known["outputs"]["intensity_classes"] = {{"form", "geotiff"}, {"limits", Json::array()}};
    known["simulation"]["until_precision_pp"] = 0.0;  // options written only when set
    known["outputs"]["bp_precision"] = "";
    known["burning_conditions"]["weather_list_options"] = {{"ignore_unused_columns", false}};
    known["outputs"]["tidy_tables"] = false;
    known["outputs"]["run_log_for_any_map_extension"] = false;
    UnknownKeys(given, known, "", unknown);
    if (!unknown.empty()) {
        messages.insert(messages.end(), unknown.begin(), unknown.end());
        return false;
    }
    ProjectJson json = given;
    if (!folder.empty()) ResolvePaths(json, folder);
    if (!ProjectionTextAsFile(given, json, folder, messages)) return false;
    try {
        Reader root(json, "", reporter);
        Builder builder(doc, reporter);
        builder.Build(root);
    } catch (const Refused&) {
        return false;
    }
    doc.SetModifiedFlag(true);
    return true;
}

bool ParseProjectText(const std::string& text, const std::string& name, ProjectJson& json,
                      std::vector<std::string>& messages) {
    try {
        // The parser's own text, which tells where it stopped, is put into the message together
        // with the name. A refusal here leaves the document alone, since none is involved yet.
        json = ProjectJson::parse(text);
    } catch (const ProjectJson::parse_error& e) {
        messages.push_back(FormatMessage(ProjectTextText(IDS_PT_NOT_JSON), {name, std::string(e.what())}));
        return false;
    }
    // An empty object gets its own message; otherwise it would be refused later for lacking a
    // format version. Other values, such as [] or a number, pass here and are refused by Reader as
    // not being an object at the top level.
    if (json.is_object() && json.empty()) {
        messages.push_back(FormatMessage(ProjectTextText(IDS_PT_EMPTY_PROJECT), {name}));
        return false;
    }
    return true;
}

std::string ProjectTextOf(const ProjectJson& json) {
    // Texts of projects made elsewhere may hold 8-bit characters that are not UTF-8: those bytes are
    // written as U+FFFD rather than failing the whole dump.
    return json.dump(2, ' ', false, ProjectJson::error_handler_t::replace) + "\n";
}

}  // namespace ashvale