// Ashvale - platform layer
#pragma once

#include <string>
#include <string_view>

namespace ashvale {

/// Writes `text` as the whole content of the file at `path` ("\\" separates folders as "/" does),
/// through a temporary file renamed over the old one when complete (see AtomicFile). False when the file
/// cannot be created or written completely; the old file is then intact and `error`, when given, says
/// "<path>: <reason>".
bool WriteTextFile(const std::string& path, std::string_view text, std::string* error = nullptr);

}  // namespace ashvale
