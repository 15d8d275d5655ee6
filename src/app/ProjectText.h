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

/// Every setting, path and table that the project file holds, as JSON.
ProjectJson ProjectToJson(const CASHVALEDoc& doc);
/// Fills the document from its text form with the checks and messages of the dialogs; false, with
/// the messages, when a part is refused.
bool ProjectFromJson(const ProjectJson& json, CASHVALEDoc& doc, std::vector<std::string>& messages);
/// Parses a text; false with a message naming `name` when it is not JSON.
bool ParseProjectText(const std::string& text, const std::string& name, ProjectJson& json,
                      std::vector<std::string>& messages);
/// The text of a JSON value (indented, with a final line break).
std::string ProjectTextOf(const ProjectJson& json);

}  // namespace ashvale
