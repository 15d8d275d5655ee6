// Small fixtures shared by the landscape tests: a temporary folder, text files, tiny ESRI ASCII grids.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TempFiles.h"

namespace ashvale::test {

/// A fresh folder under the temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir()
    {
        std::string base = TempFolder() + "/ashvale_landscape_XXXXXX";
        std::vector<char> name(base.begin(), base.end());
        name.push_back('\0');
        const char* made = mkdtemp(name.data());
        m_path = made ? made : "";
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string Path(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Folder() const { return m_path; }

private:
    std::string m_path;
};

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// An ESRI ASCII grid with the given rows (top row first), corner, cell size and NODATA.
inline std::string AsciiGrid(const std::vector<std::vector<double>>& rows, double xll = 1000.0, double yll = 2000.0,
                             double cellsize = 100.0, double nodata = -9999.0)
{
    std::ostringstream s;
    s.precision(12);
    s << "ncols " << (rows.empty() ? 0 : rows[0].size()) << "\nnrows " << rows.size() << "\nxllcorner " << xll
      << "\nyllcorner " << yll << "\ncellsize " << cellsize << "\nNODATA_value " << nodata << "\n";
    for (const auto& row : rows) {
        for (double v : row)
            s << v << " ";
        s << "\n";
    }
    return s.str();
}

/// Runs a command of GDAL's own tools (arguments are test-made paths without blanks); its exit code.
inline int RunTool(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

/// The text a command prints on stdout.
inline std::string ToolOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

}  // namespace ashvale::test
