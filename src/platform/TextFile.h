// Ashvale - platform layer
#pragma once

#include <string>
#include <string_view>

namespace ashvale {

/// Writes `text` as the whole content of the file at `path` (created or overwritten; "\\" separates
/// folders as "/" does). False when the file cannot be created or written completely.
bool WriteTextFile(const std::string& path, std::string_view text);

}  // namespace ashvale
