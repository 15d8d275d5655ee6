// Ashvale - caldrix fire-growth engine
#pragma once

#include <string>

namespace caldrix {

/// Engine version text (text attribute 205), e.g. "Caldrix 1.0.0".
std::string VersionText();
/// Build details (text attribute 206): build date, compiler and library versions.
std::string BuildText();

}  // namespace caldrix
