// Ashvale - outputs
#include "outputs/OutputSettings.h"

#include <unistd.h>

#include <filesystem>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "landscape/LocaleScope.h"
#include "outputs/OutputsStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "project/ModelSetting.h"

namespace ashvale {

// Turns the model settings into what the output dialogs show and writes accepted dialog states
// back, and builds the default output file names. The names grow in steps: SpecialisedBase strips
// the extension from a map path, VariableBase adds a variable's abbreviation, and
// DefaultStatisticFile adds the statistic and an extension. The Open functions only read the
// settings, while the Accept functions change them. Perimeter, burn iteration and replay outputs
// are on exactly when their path is not empty, whereas each statistic has a flag beside its path.
// Functions that check input return an empty string for success and otherwise the message to show.
std::string SpecialisedBase(const std::string& bpMapPath)
{
    const size_t dot = bpMapPath.rfind('.');
    const size_t separator = LastSeparator(bpMapPath);
    // A dot before the last separator belongs to a folder name: /runs.v2/map comes back whole,
    // while /runs/map.asc becomes /runs/map.
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return bpMapPath;
    return bpMapPath.substr(0, dot);
}

std::string DefaultBurnIterationFile(const std::string& base) { return base + "BI.csv"; }
std::string DefaultPerimeterFile(const std::string& base) { return base + "FF.shp"; }
std::string DefaultReplayFile(const std::string& base) { return base + "_Replay.csv"; }

// Goes into file names through VariableBase, so it is fixed text here, whereas VariableName takes
// its text from OutputsText.
const char* VariableAbbreviation(FbpVariable v)
{
    switch (v) {
    case FbpVariable::FI: return "FI";
    case FbpVariable::ROS: return "ROS";
    case FbpVariable::SFC: return "SFC";
    case FbpVariable::CFC: return "CFC";
    case FbpVariable::TFC: return "TFC";
    case FbpVariable::CFB: return "CFB";
    }
    return "";
}

std::string VariableName(FbpVariable v)
{
    switch (v) {
    case FbpVariable::FI: return OutputsText(IDS_NAME_FI);
    case FbpVariable::ROS: return OutputsText(IDS_NAME_ROS);
    case FbpVariable::SFC: return OutputsText(IDS_NAME_SFC);
    case FbpVariable::CFC: return OutputsText(IDS_NAME_CFC);
    case FbpVariable::TFC: return OutputsText(IDS_NAME_TFC);
    case FbpVariable::CFB: return OutputsText(IDS_NAME_CFB);
    }
    return "";
}

std::string VariableBase(const std::string& base, FbpVariable v) { return base + VariableAbbreviation(v); }

CAdvFileCollection& VariableFiles(CModelSetting& s, FbpVariable v)
{
    // Casting the const away is sound because s came in as a non-const reference; it keeps the
    // choice of collection in a single switch.
    return const_cast<CAdvFileCollection&>(VariableFiles(static_cast<const CModelSetting&>(s), v));
}

const CAdvFileCollection& VariableFiles(const CModelSetting& s, FbpVariable v)
{
    switch (v) {
    case FbpVariable::FI: return s.m_advFI;
    case FbpVariable::ROS: return s.m_advROS;
    case FbpVariable::CFC: return s.m_advCFC;
    case FbpVariable::SFC: return s.m_advSFC;
    case FbpVariable::CFB: return s.m_advCFB;
    case FbpVariable::TFC: return s.m_advTFC;
    }
    // A reference has to be returned even for a value outside the enumeration, so FI's collection
    // stands in.
    return s.m_advFI;
}

namespace {

// Indexed by the numeric value of Statistic, so the order has to follow that enumeration and match
// Fields below.
const char* const kStatisticSuffix[kStatisticCount] = {"Avg", "Min", "Max", "Med", "Per1", "Per2", "Per3", "Raw"};

// Points into a CAdvFileCollection without owning anything, so it must not outlive the collection
// given to Fields.
struct Field {
    int32_t* flag;
    std::string* path;
};

std::array<Field, kStatisticCount> Fields(CAdvFileCollection& c)
{
    return {{{&c.m_bAverage, &c.m_csAverageFile},
             {&c.m_bMinimum, &c.m_csMinimumFile},
             {&c.m_bMaximum, &c.m_csMaximumFile},
             {&c.m_bMedian, &c.m_csMedianFile},
             {&c.m_bPercentile1, &c.m_csPercentile1File},
             {&c.m_bPercentile2, &c.m_csPercentile2File},
             {&c.m_bPercentile3, &c.m_csPercentile3File},
             {&c.m_bRaw, &c.m_csRawFile}}};
}

// True when the run will be able to write the file: an existing file that may be written, or a new one
// in a folder that may be written to (folders that do not exist yet are made by the run, so the
// nearest existing one counts). Nothing is created: choosing a name leaves no empty output behind.
bool CanCreate(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // Made absolute so that a bare name such as map.asc has a parent folder to test below.
    fs::path p = fs::absolute(fs::path(NativePath(path)), ec);
    // A path that ends in a separator has no file name and so cannot name an output.
    if (ec || p.filename().empty())
        return false;
    if (fs::exists(p, ec))
        return !fs::is_directory(p, ec) && ::access(p.c_str(), W_OK) == 0;
    // Climbs towards the root until a folder exists: for /data/new/run/map.asc with only /data
    // present, it tries /data/new/run, /data/new and then /data.
    for (fs::path folder = p.parent_path();; folder = folder.parent_path()) {
        // Making an entry in a folder takes search permission as well as write permission. An
        // ordinary file in the place of a folder fails here.
        if (fs::exists(folder, ec))
            return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
        // The root is its own parent, so this ends a climb that finds nothing.
        if (folder == folder.parent_path())
            return false;
    }
}

}  // namespace

// For the base /out/mapROS, Median gives /out/mapROSMed.asc and Raw gives /out/mapROSRaw.csv: the
// raw output is a text table, the others are grids.
std::string DefaultStatisticFile(const std::string& variableBase, Statistic s)
{
    const int k = static_cast<int>(s);
    return variableBase + kStatisticSuffix[k] + (s == Statistic::Raw ? ".csv" : ".asc");
}

std::string TickedStatisticFile(const std::string& variableBase, Statistic s)
{
    return variableBase + kStatisticSuffix[static_cast<int>(s)];
}

std::string SpecializedOutputsCaption(const CModelSetting& settings)
{
    std::string items;
    auto add = [&](int id) {
        if (!items.empty())
            items += ", ";
        items += OutputsText(id);
    };
    bool fbp = false;
    // However many variables have a selection, they add one item to the caption between them.
    for (const CAdvFileCollection* c : settings.Collections())
        fbp = fbp || c->HasSelection();
    if (fbp)
        add(IDS_SPECIALIZED_FBP);
    if (!settings.m_csPerimeterFile.empty())
        add(IDS_SPECIALIZED_PERIM);
    if (!settings.m_csBurnIterationFile.empty())
        add(IDS_SPECIALIZED_BURN);
    if (!settings.m_csReplayListFile.empty())
        add(IDS_SPECIALIZED_REPLAY);
    if (items.empty())
        items = OutputsText(IDS_SPECIALIZED_NONE);
    // Only the closing bracket is added here, so the text of IDS_SPECIALIZED_CAPTION has to bring
    // the opening one.
    return OutputsText(IDS_SPECIALIZED_CAPTION) + items + ")";
}

// Makes every check before the first assignment, so a refused dialog leaves the settings as they
// were.
std::string AcceptOutputDialog(const std::string& bpMapPath, const std::string& statisticsPath, bool asCount,
                               CModelSetting& settings)
{
    if (bpMapPath.empty())
        return OutputsText(IDS_NO_BPMAP_NAME);
    if (statisticsPath.empty())
        return OutputsText(IDS_NO_STATISTICS_NAME);
    // Stops at the first path that cannot be written and names it in the message.
    for (const std::string* path : {&bpMapPath, &statisticsPath})
        if (!CanCreate(*path))
            return FormatMessage(OutputsText(IDS_CANNOT_CREATE_FILE), {*path});
    settings.m_csBPMapFile = bpMapPath;
    settings.m_csBPMapTitle = FileTitleOf(bpMapPath);
    settings.m_csStatisticsFile = statisticsPath;
    settings.m_csStatisticsTitle = FileTitleOf(statisticsPath);
    settings.m_bBPMapAsCount = asCount ? 1 : 0;
    return {};
}

std::string CheckOutputNames(const CModelSetting& settings)
{
    if (settings.m_csBPMapFile.empty())
        return OutputsText(IDS_BPMAP_BLANK);
    if (settings.m_csStatisticsFile.empty())
        return OutputsText(IDS_STATISTICS_BLANK);
    return {};
}

AdvOutputState OpenAdvOutput(const CModelSetting& settings, const std::string& base)
{
    AdvOutputState s;
    // The cast needs the FbpVariable values to run from 0 without gaps, as does the loop in
    // AcceptAdvOutput.
    for (int k = 0; k < kFbpVariableCount; ++k)
        s.variables[k] = VariableFiles(settings, static_cast<FbpVariable>(k)).HasSelection();
    s.perimeters = !settings.m_csPerimeterFile.empty();
    // An output that is off still gets a default name, ready to be offered when the user ticks it.
    s.perimeterFile = s.perimeters ? settings.m_csPerimeterFile : DefaultPerimeterFile(base);
    s.burnIterations = !settings.m_csBurnIterationFile.empty();
    s.burnIterationFile = s.burnIterations ? settings.m_csBurnIterationFile : DefaultBurnIterationFile(base);
    s.replay = !settings.m_csReplayListFile.empty();
    s.replayFile = s.replay ? settings.m_csReplayListFile : DefaultReplayFile(base);
    return s;
}

void AcceptAdvOutput(const AdvOutputState& state, CModelSetting& settings)
{
    // Emptying the path is what switches the output off, since no separate flag exists;
    // OpenAdvOutput then shows it unticked with the default name.
    settings.m_csPerimeterFile = state.perimeters ? state.perimeterFile : std::string();
    settings.m_csBurnIterationFile = state.burnIterations ? state.burnIterationFile : std::string();
    settings.m_csReplayListFile = state.replay ? state.replayFile : std::string();
    // Only unticked variables are touched. A tick alone selects nothing here: the statistics of a
    // variable are set by AcceptAdvFileDialog.
    for (int k = 0; k < kFbpVariableCount; ++k)
        if (!state.variables[k])
            VariableFiles(settings, static_cast<FbpVariable>(k)).ClearSelection();
}

std::string AdvFileDialogTitle(FbpVariable v)
{
    std::string name = VariableName(v);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return FormatMessage(OutputsText(IDS_STATISTIC_SELECTION), {name});
}

AdvFileState OpenAdvFileDialog(const CAdvFileCollection& files, const std::string& variableBase)
{
    AdvFileState s;
    // Fields wants a collection it may modify, so it gets a copy. The pointers refer to that copy,
    // which must stay alive through the loop.
    CAdvFileCollection copy = files;
    const auto fields = Fields(copy);
    for (int k = 0; k < kStatisticCount; ++k) {
        s.ticked[k] = *fields[k].flag != 0;
        s.files[k] = fields[k].path->empty() ? DefaultStatisticFile(variableBase, static_cast<Statistic>(k))
                                             : *fields[k].path;
    }
    s.percentileTexts = {StringPrintf("%d", files.m_nPercentile1), StringPrintf("%d", files.m_nPercentile2),
                         StringPrintf("%d", files.m_nPercentile3)};
    return s;
}

std::string AcceptAdvFileDialog(const AdvFileState& state, CAdvFileCollection& files)
{
    const auto fields = Fields(files);
    // The percentiles are left out because they follow another rule: when unticked, these five
    // lose their path, while a percentile keeps its own.
    for (Statistic s : {Statistic::Average, Statistic::Median, Statistic::Minimum, Statistic::Maximum, Statistic::Raw}) {
        const int k = static_cast<int>(s);
        *fields[k].flag = state.ticked[k] ? 1 : 0;
        *fields[k].path = state.ticked[k] ? state.files[k] : std::string();
    }
    int32_t* percents[3] = {&files.m_nPercentile1, &files.m_nPercentile2, &files.m_nPercentile3};
    for (int p = 0; p < 3; ++p) {
        // Relies on the three percentile enumerators being consecutive, in the order of the
        // percents array.
        const int k = static_cast<int>(Statistic::Percentile1) + p;
        if (!state.ticked[k]) {
            *fields[k].flag = 0;  // switched off; its path and value stay for the next time it is ticked
            continue;
        }
        *fields[k].flag = 1;
        *fields[k].path = state.files[k];
        const std::string& text = state.percentileTexts[p];
        char* end = nullptr;
        CLocaleScope cLocale;  // a decimal point whatever the desktop's locale
        const double value = std::strtod(text.c_str(), &end);
        *percents[p] = static_cast<int32_t>(value);
        // Holds whatever strtod could not read: 50x leaves x, which the message quotes along with
        // the percentile's number counted from 1.
        const std::string rest(end ? end : "");
        if (!rest.empty())
            return FormatMessage(OutputsText(IDS_PERCENTILE_INVALID), {static_cast<int64_t>(p + 1), rest});
        // Tests the number as typed, not the truncated one: 100.5 is refused although it would be
        // stored as 100, while 99.9 passes and is stored as 99.
        if (value < 0.0 || value > 100.0)
            return FormatMessage(OutputsText(IDS_PERCENTILE_RANGE), {static_cast<int64_t>(p + 1)});
    }
    return {};
}

}  // namespace ashvale
