// Ashvale - platform layer
#pragma once

#include <string>

namespace ashvale {

/// The debug trace file of runs whose BP map name starts with an underscore: "sim.log" in the user's
/// own folder for program state, $XDG_STATE_HOME/ashvale (by default ~/.local/state/ashvale).
std::string DebugTracePath();

/// Makes `folder` (and its missing parents) readable by its owner only (0700) and checks that it is
/// a real folder of this user that no one else may write to. False when it cannot be made or is not
/// such a folder; a file there is then not safe to write.
bool MakePrivateFolder(const std::string& folder);

}  // namespace ashvale
