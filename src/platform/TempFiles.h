// Ashvale - platform layer
#pragma once

#include <string>

namespace ashvale {

/// The system temporary folder: TMPDIR when set and a folder, else /tmp. Ends without a separator.
std::string TempFolder();

/// Makes a new, unique file in the temporary folder whose name starts with the prefix ("ASV",
/// "wx_", "ASV_Error") and returns its path; the file exists, empty, so no other process can take the
/// name. Empty on failure. The caller may add an extension to the returned base name: that file is not
/// reserved, but no other caller of this function can produce the same base.
std::string MakeTempFile(const std::string& prefix);

}  // namespace ashvale
