// Ashvale - platform: the program's own version
#pragma once

#include <string>

namespace ashvale {

/// The program's version ("0.1.0", the project's version in the build): the one text that
/// `ashvale --version`, the run log's "Ashvale version:" line and the About box show.
std::string ProgramVersion();
/// The date of this version, shown beside it in the run log and the About box.
std::string ProgramReleaseDate();

}  // namespace ashvale
