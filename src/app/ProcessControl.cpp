// Ashvale - application shell: process control (the throttle)
#include "app/ProcessControl.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/TextFile.h"

namespace ashvale::app {

// Decides how many parallel fires and engine threads a run gets from the processors and memory of
// the machine, and keeps the user's integer settings in an INI file. The one-argument
// ApplyThrottle feeds the machine's own figures into this one. CAppSettings holds only a path:
// ReadInt and WriteInt each read the file anew and share the same line parsers, so a value written
// is seen by the next read.
CThrottle ApplyThrottle(int32_t level, int64_t processors, uint64_t memoryBytes) {
    const int64_t p = std::max<int64_t>(processors, 1);
    // Whole GiB plus one: a machine reporting 3.8 GiB counts as 4, and unknown memory (0) still
    // allows one worker.
    const int64_t m = static_cast<int64_t>(memoryBytes >> 30) + 1;
    int64_t w = std::min(p, m);
    if (w == 0) w = 1;
    CThrottle t;
    // Taken before level 1 halves the workers, so that level really uses less of the machine: 16
    // processors and 3.8 GiB give 4 workers of 4 threads, and level 1 leaves 2 workers of 4.
    t.m_nThreadsPerWorker = static_cast<int32_t>(p / w);
    if (level == 1) {
        w /= 2;
        if (w == 0) w = 1;
    } else if (level == 0) {
        w = 1;
        t.m_nThreadsPerWorker = 1;
    }
    t.m_nWorkers = static_cast<int32_t>(w);
    t.m_nThrottle = level;
    return t;
}

CThrottle ApplyThrottle(int32_t level) {
    return ApplyThrottle(level, LogicalProcessors(), PhysicalMemoryBytes());
}

int64_t LogicalProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts the processors this process may run on, which can be fewer than the
    // machine has. The call fails when the kernel's mask is larger than cpu_set_t, and then the
    // online count is used.
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? n : 1;
}

uint64_t OutputMemoryBudget(int megabytes) {
    // Widened before the shift, because 2048 MiB and more would not fit an int. A negative setting
    // acts like 0.
    return megabytes > 0 ? static_cast<uint64_t>(megabytes) << 20 : PhysicalMemoryBytes() / 4;
}

uint64_t PhysicalMemoryBytes() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
}

namespace {

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    // A file that cannot be opened gives no lines: ReadInt then returns its fallback, and WriteInt
    // starts a new file.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool IsSection(const std::string& line, std::string* name) {
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    if (name) *name = Trim(t.substr(1, t.size() - 2));
    return true;
}

bool KeyOf(const std::string& line, std::string* key, std::string* value) {
    std::string t = Trim(line);
    // A commented-out entry is no key, so ReadInt passes over it and WriteInt leaves it alone.
    if (t.empty() || t[0] == '#' || t[0] == ';') return false;
    // Splits at the first '=', so a value may contain more of them.
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    *key = Trim(t.substr(0, eq));
    if (value) *value = Trim(t.substr(eq + 1));
    return true;
}

}  // namespace

std::string CAppSettings::DefaultPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // A variable that is set but empty counts as unset.
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.config";
    }
    return base + "/Ashvale/ashvale.conf";
}

int CAppSettings::ReadInt(const std::string& section, const std::string& key, int fallback) const {
    std::string current;
    for (const std::string& line : ReadLines(m_path)) {
        std::string name, k, v;
        if (IsSection(line, &name)) {
            current = name;
            continue;
        }
        // The first match decides, even when its value is bad: "2x" or an empty value returns the
        // fallback without looking further.
        if (current == section && KeyOf(line, &k, &v) && k == key) {
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end != '\0') return fallback;
            return static_cast<int>(n);
        }
    }
    return fallback;
}

bool CAppSettings::WriteInt(const std::string& section, const std::string& key, int value) const {
    std::vector<std::string> lines = ReadLines(m_path);
    const std::string entry = key + "=" + std::to_string(value);
    std::string current;
    bool inSection = false, done = false;
    size_t sectionEnd = std::string::npos;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        std::string name, k;
        if (IsSection(lines[i], &name)) {
            // Only the first section of this name is searched. An entry added there comes before
            // any in a repeated section, so ReadInt finds it first.
            if (inSection) break;
            inSection = name == section;
            if (inSection) sectionEnd = i + 1;
            continue;
        }
        if (inSection) {
            if (KeyOf(lines[i], &k, nullptr) && k == key) {
                lines[i] = entry;
                done = true;
            } else if (!Trim(lines[i]).empty()) {
                // Follows the last line that is not blank, so a new entry joins the section's
                // others: with "[Settings]", "Throttle=1", a blank line and "[Other]" it goes in
                // at index 2, above the blank line.
                sectionEnd = i + 1;
            }
        }
    }
    if (!done) {
        if (sectionEnd == std::string::npos) {
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        } else {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd), entry);
        }
    }
    std::error_code ec;
    // The error code only prevents an exception; a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ec);
    // replaced whole: a failed write keeps every other setting
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return WriteTextFile(m_path, text);
}

}  // namespace ashvale::app
