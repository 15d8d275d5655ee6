// Ashvale - platform layer
#pragma once

#include <string>
#include <string_view>

namespace ashvale {

// Path helpers. Stored paths may come from Windows ("c:\\data\\fuel.asc") or from here
// ("/data/fuel.asc"): both "\\" and "/" separate folders everywhere.

/// Position of the last separator ("\\" or "/"), or npos.
size_t LastSeparator(const std::string& path);
/// The file name without its folder: "c:\\a\\b.asc" -> "b.asc".
std::string FileNameOf(const std::string& path);
/// The folder including its final separator: "c:\\a\\b.asc" -> "c:\\a\\"; "" without one.
std::string FolderOf(const std::string& path);
/// The file name without folder and extension: "c:\\a\\b.asc" -> "b".
std::string FileTitleOf(const std::string& path);
/// The extension with its dot, as written: "b.ASC" -> ".ASC"; "" when the file name has no dot.
std::string ExtensionOf(const std::string& path);
/// The path without the extension of its file name.
std::string WithoutExtension(const std::string& path);
/// The path with the extension of its file name replaced (extension given with its dot).
std::string ReplaceExtension(const std::string& path, const std::string& extension);
/// ASCII lower case.
std::string ToLower(std::string text);
/// ASCII upper case.
std::string ToUpper(std::string text);
/// True when text ends with suffix, ignoring ASCII letter case.
bool EndsWithNoCase(const std::string& text, const std::string& suffix);
/// True when the two texts are equal ignoring ASCII letter case.
bool EqualsNoCase(std::string_view a, std::string_view b);
/// A stored path as this system opens it: Windows separators become "/".
std::string NativePath(const std::string& path);
/// True when a file exists at the path.
bool FileExists(const std::string& path);
/// Removes a file, ignoring every error; an empty name is skipped.
void DeleteFileQuietly(const std::string& path);

}  // namespace ashvale
