// Ashvale - platform layer
#pragma once

#include <string>

namespace ashvale {

/// The debug trace file of runs whose BP map name starts with an underscore. Its folder is not created:
/// when it is missing the trace stays off.
std::string DebugTracePath();

}  // namespace ashvale
