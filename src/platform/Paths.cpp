// Ashvale - platform layer
#include "platform/Paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sys/stat.h>

namespace ashvale {

// Takes paths apart as plain text, compares names without regard to letter case, and does two
// small file operations. Both "\\" and "/" separate folders, and the splitting functions keep
// whichever the path uses. Only the functions that reach the file system convert the path, through
// NativePath.
size_t LastSeparator(const std::string& path) {
    return path.find_last_of("\\/");
}

std::string FileNameOf(const std::string& path) {
    size_t s = LastSeparator(path);
    return s == std::string::npos ? path : path.substr(s + 1);
}

// Keeps the separator, so FolderOf plus FileNameOf gives the path back: "a/b.shp" splits into "a/"
// and "b.shp".
std::string FolderOf(const std::string& path) {
    size_t s = LastSeparator(path);
    return s == std::string::npos ? std::string() : path.substr(0, s + 1);
}

// Searches the file name alone, so the dot in "run.1/out" is no extension; "a.tar.gz" gives ".gz",
// and ".profile" is all extension.
std::string ExtensionOf(const std::string& path) {
    std::string name = FileNameOf(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string WithoutExtension(const std::string& path) {
    return path.substr(0, path.size() - ExtensionOf(path).size());
}

std::string FileTitleOf(const std::string& path) {
    return WithoutExtension(FileNameOf(path));
}

// `extension` brings its own dot; a path without an extension simply gets it appended.
std::string ReplaceExtension(const std::string& path, const std::string& extension) {
    return WithoutExtension(path) + extension;
}

std::string ToLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ToUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // (letter by letter, without copies: the weather import asks this for every field of every day)
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    // Equal sizes are checked first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
    // The size check comes first, as the subtraction would wrap around for a longer suffix.
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string NativePath(const std::string& path) {
    std::string out = path;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// True for regular files only, also when reached through a symbolic link, which stat follows; a
// folder gives false.
bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The result of remove is dropped, so a file that is absent or cannot be deleted goes unreported.
void DeleteFileQuietly(const std::string& path) {
    if (!path.empty()) std::remove(NativePath(path).c_str());
}

}  // namespace ashvale
