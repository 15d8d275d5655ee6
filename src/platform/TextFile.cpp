// Ashvale - platform layer
#include "platform/TextFile.h"

#include <cstdio>

#include "platform/Paths.h"

namespace ashvale {

bool WriteTextFile(const std::string& path, std::string_view text)
{
    std::FILE* f = std::fopen(NativePath(path).c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace ashvale
