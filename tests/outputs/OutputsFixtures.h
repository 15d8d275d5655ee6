// Ashvale tests - small fixtures of the outputs tests
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "landscape/AsciiGrid.h"

namespace ashvale::test {

/// A fresh folder under the temporary folder, removed with the object.
class TempDir {
public:
    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 ("ashvale_outputs_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

/// A grid of the given size with 100 m cells whose every cell is `value`.
inline CAsciiGrid MakeGrid(int columns, int rows, float value = 1.0f)
{
    CAsciiGrid g;
    g.InitGrid(columns, rows, 1000.0, 2000.0, 100.0, -9999);
    g.m_geoTransform = {1000.0, 100.0, 0.0, 2000.0 + 100.0 * rows, 0.0, -100.0};
    g.m_cells.assign(static_cast<size_t>(columns) * rows, value);
    return g;
}

}  // namespace ashvale::test
