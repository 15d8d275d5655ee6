// The program's settings (recent files, throttle) of the tests live in a folder of their own, set
// before anything reads them.
#include <cstdlib>
#include <string>

namespace {

const bool s_configHome = [] {
    char pattern[] = "/tmp/ashvale-gui-config-XXXXXX";
    if (const char* folder = mkdtemp(pattern)) setenv("XDG_CONFIG_HOME", folder, 1);
    return true;
}();

}  // namespace
