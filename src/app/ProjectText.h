// Ashvale - application shell: the project's text form (JSON)
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ashvale {

class CASHVALEDoc;

/// The JSON value of a project's text form; keys keep the order they were written in.
using ProjectJson = nlohmann::ordered_json;

/// The version of the text form that this program writes and reads.
inline constexpr int kProjectTextFormatVersion = 1;

/// Every setting, path and table that the project file holds, as JSON: one object per module
/// (dictionary, landscape, ignitions, burning_conditions, fire_growth, simulation, outputs, and the
/// two reserved numbers of the module selections) with keys named after what they hold, enumerations
/// as words, paths exactly as stored and tables as arrays of objects. The fuel lookup table
/// ("landscape.fuel_lookup") is written only when it differs from the built-in default table of the
/// current language. What the program derives again from the inputs (rasters, the fuel value list,
/// projection and firebreak contents, the ignition table built for a run) is not part of it.
ProjectJson ProjectToJson(const CASHVALEDoc& doc);
/// As ProjectToJson, for a text kept at `jsonPath`: paths that lie below its folder are written
/// relative to it, so that the text moves with the folder.
ProjectJson ProjectToJsonBeside(const CASHVALEDoc& doc, const std::string& jsonPath);
/// Fills `doc` (emptied and made a new project first) from its text form. Missing keys keep a new
/// project's values; unknown keys, wrong types and unknown words are refused naming the key. The
/// grids the paths name are read as the module dialogs read them and each module's values pass its
/// dialog's checks, with the dialog's messages; the values are then stored as written, so that
/// ProjectToJson gives the text back. Every message shown (refusals and warnings) is appended to
/// `messages`; false at the first refusal. Keys that the text form does not have are refused before
/// anything is read, each with the nearest known key. Relative paths are taken from `folder` (the
/// JSON file's) when it is given.
bool ProjectFromJson(const ProjectJson& json, CASHVALEDoc& doc, std::vector<std::string>& messages,
                     const std::string& folder = {});
/// Parses a text; false with a message naming `name` when it is not JSON or is an empty object.
bool ParseProjectText(const std::string& text, const std::string& name, ProjectJson& json,
                      std::vector<std::string>& messages);
/// The text of a JSON value (indented, with a final line break).
std::string ProjectTextOf(const ProjectJson& json);

}  // namespace ashvale
