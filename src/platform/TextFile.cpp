// Ashvale - platform layer
#include "platform/TextFile.h"

#include "platform/AtomicFile.h"

namespace ashvale {

bool WriteTextFile(const std::string& path, std::string_view text, std::string* error)
{
    return WriteFileAtomically(path, text, error);
}

}  // namespace ashvale
