// Ashvale - outputs
#include "outputs/AnonymousTempFile.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/TempFiles.h"

namespace ashvale {

int OpenAnonymousTempFile(const std::string& prefix)
{
    const std::string path = MakeTempFile(prefix);
    if (path.empty())
        return -1;
    // The name is removed whether or not the open succeeded; an open descriptor keeps the data
    // reachable until it is closed.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    ::unlink(path.c_str());
    return fd;
}

}  // namespace ashvale
