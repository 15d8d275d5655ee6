// Ashvale - outputs
#pragma once

#include <string>

namespace ashvale {

/// A temporary file for values that do not fit in memory, opened for reading and writing and removed
/// from its folder at once, so that it disappears with the process however that ends; -1 when it
/// cannot be made.
int OpenAnonymousTempFile(const std::string& prefix);

}  // namespace ashvale
