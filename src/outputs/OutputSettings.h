// Ashvale - outputs
#pragma once

#include <array>
#include <string>

#include "outputs/RunOutputs.h"

namespace ashvale {

class CAdvFileCollection;
class CModelSetting;

// Default names of the output files, all made by appending a fixed text to a base path.

/// The BP map path without its extension: the text after the last "." is cut, with the dot, only when
/// that dot comes after the last folder separator.
std::string SpecialisedBase(const std::string& bpMapPath);
std::string DefaultBurnIterationFile(const std::string& base);  ///< base + "BI.csv"
std::string DefaultPerimeterFile(const std::string& base);      ///< base + "FF.shp"
std::string DefaultReplayFile(const std::string& base);         ///< base + "_Replay.csv"

/// "FI", "ROS", "SFC", "CFC", "TFC", "CFB".
const char* VariableAbbreviation(FbpVariable v);
/// The variable's name in titles ("fire intensity", ...), in the user's language.
std::string VariableName(FbpVariable v);
/// base + abbreviation.
std::string VariableBase(const std::string& base, FbpVariable v);
/// The variable's collection in the settings.
CAdvFileCollection& VariableFiles(CModelSetting& settings, FbpVariable v);
const CAdvFileCollection& VariableFiles(const CModelSetting& settings, FbpVariable v);

/// The statistic files of one variable.
enum class Statistic { Average = 0, Minimum, Maximum, Median, Percentile1, Percentile2, Percentile3, Raw };
constexpr int kStatisticCount = 8;
/// The default path of a statistic: variable base + "Avg.asc", "Min.asc", "Max.asc", "Med.asc",
/// "Per1.asc", "Per2.asc", "Per3.asc" or "Raw.csv".
std::string DefaultStatisticFile(const std::string& variableBase, Statistic s);
/// The name a file field receives when its box is ticked while empty: variable base + "Avg", ...,
/// without extension.
std::string TickedStatisticFile(const std::string& variableBase, Statistic s);

/// Caption of the Outputs dialog's button: "Specialized outputs (FBP, Perim., Burn, Replay)" with the
/// items that apply, or "Specialized outputs (none)".
std::string SpecializedOutputsCaption(const CModelSetting& settings);

/// Outputs dialog OK: checks both main paths (not empty, can be opened for appending, which creates an
/// empty file) and stores the paths, titles and the map form. Returns the message that keeps the
/// dialog open, or "" when the settings were stored.
std::string AcceptOutputDialog(const std::string& bpMapPath, const std::string& statisticsPath, bool asCount,
                               CModelSetting& settings);

/// The Run command's check of the two main output names ("" when both are set).
std::string CheckOutputNames(const CModelSetting& settings);

/// What the specialised outputs dialog shows and stores, without its window.
struct AdvOutputState {
    std::array<bool, kFbpVariableCount> variables{};  ///< in FbpVariable order
    bool perimeters = false;
    std::string perimeterFile;
    bool burnIterations = false;
    std::string burnIterationFile;
    bool replay = false;
    std::string replayFile;
};
/// On opening: boxes ticked for set paths and for variables with a selection; empty paths get their
/// defaults from `base`.
AdvOutputState OpenAdvOutput(const CModelSetting& settings, const std::string& base);
/// OK: each path is stored when its box is ticked, otherwise emptied; every variable whose box is not
/// ticked gets ClearSelection.
void AcceptAdvOutput(const AdvOutputState& state, CModelSetting& settings);

/// What the statistic file selection dialog of one variable shows and stores, without its window.
struct AdvFileState {
    std::array<bool, kStatisticCount> ticked{};          ///< in Statistic order
    std::array<std::string, kStatisticCount> files;      ///< file fields
    std::array<std::string, 3> percentileTexts;          ///< value fields of percentiles 1-3
};
/// Window title: "%1 statistic selection" with the name's first letter in upper case.
std::string AdvFileDialogTitle(FbpVariable v);
/// On opening: boxes from the flags, fields from the paths or the defaults, values as "%d".
AdvFileState OpenAdvFileDialog(const CAdvFileCollection& files, const std::string& variableBase);
/// OK: stores flags and paths and the percent values, checking each ticked percentile's value field; an
/// unticked percentile is switched off and keeps its path and value.
/// Returns the first failure's message ("" = accepted). Values stored before a failure stay stored.
std::string AcceptAdvFileDialog(const AdvFileState& state, CAdvFileCollection& files);

}  // namespace ashvale
