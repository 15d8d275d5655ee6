// Ashvale - platform layer
#pragma once

#include <string>
#include <string_view>

namespace ashvale {

/// The system temporary folder: TMPDIR when set and a folder, else /tmp. Ends without a separator.
std::string TempFolder();

/// Makes a new, unique file in the temporary folder whose name starts with the prefix ("ASV",
/// "wx_", "ASV_Error") and returns its path; the file exists, empty, so no other process can take the
/// name. Empty on failure. The caller may add an extension to the returned base name: that file is not
/// reserved, but no other caller of this function can produce the same base.
std::string MakeTempFile(const std::string& prefix);

/// Creates the file at `path` exclusively (never when the name exists, a symbolic link included; owner
/// read and write only) and writes `bytes` into it: for the companions ("base.PRJ", "base.ASC") of a
/// name from MakeTempFile, which another user of the temporary folder could otherwise plant first.
/// False when the file exists or cannot be written completely.
bool WriteNewFile(const std::string& path, std::string_view bytes);

/// Deletes a temporary copy ("<reserved name><extension>") and then the empty file that reserved its
/// name, once no companion of that name is left (only names of the temporary folder with the "ASV"
/// prefix are touched: a path of the user's is never deleted this way).
void DeleteTemporaryCopy(const std::string& path);

}  // namespace ashvale
