// Ashvale - platform: the known name nearest to a mistyped one
#pragma once

#include <string>
#include <vector>

namespace ashvale {

/// The name of `known` nearest to `name` by edit distance (letter case ignored), for messages such as
/// "did you mean ...". Empty when none is close enough to be a likely typo (at most a third of the
/// letters differ) or `known` is empty.
std::string NearestName(const std::string& name, const std::vector<std::string>& known);

}  // namespace ashvale
