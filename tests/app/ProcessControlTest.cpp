// Throttle levels and the settings file that keeps the chosen level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ProcessControl.h"

using ashvale::app::ApplyThrottle;
using ashvale::app::CAppSettings;

namespace {

constexpr uint64_t GiB = 1ull << 30;

struct ThrottleCase {
    int level;
    int64_t processors;
    uint64_t memory;
    int workers;
    int threads;
};

TEST(ProcessControl, workers_and_threads_per_level) {
    // At level 1 the workers are half those of level 2 but never below one, 8 to 4 and 2 to 1,
    // with the threads per worker unchanged; level 0 gives one worker with one thread. One byte
    // short of 2 GiB, level 2 on 8 processors gives 2 workers of 4 threads, still 8 in all.
    const ThrottleCase cases[] = {
        {2, 8, 16 * GiB, 8, 1},      {1, 8, 16 * GiB, 4, 1},      {0, 8, 16 * GiB, 1, 1},
        {2, 8, 2 * GiB - 1, 2, 4},   {1, 8, 2 * GiB - 1, 1, 4},   {0, 8, 2 * GiB - 1, 1, 1},
        {0, 1, 16 * GiB, 1, 1},      {1, 1, 16 * GiB, 1, 1},      {2, 1, 16 * GiB, 1, 1},
        {7, 8, 16 * GiB, 8, 1},  // any other value behaves as level 2
        {1, 6, 0, 1, 6},         // under 1 GiB: M = 1
    };
    for (const ThrottleCase& c : cases) {
        auto t = ApplyThrottle(c.level, c.processors, c.memory);
        EXPECT_EQ(t.m_nWorkers, c.workers) << "level " << c.level << ", P " << c.processors;
        EXPECT_EQ(t.m_nThreadsPerWorker, c.threads) << "level " << c.level << ", P " << c.processors;
        // The level comes back as it was passed: 7 stays 7 although it runs as level 2.
        EXPECT_EQ(t.m_nThrottle, c.level);
    }
}

TEST(ProcessControl, settings_file_keeps_the_throttle) {
    auto dir = std::filesystem::temp_directory_path() / ("ashvale_settings_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string path = (dir / "Ashvale" / "ashvale.conf").string();
    CAppSettings settings(path);
    EXPECT_EQ(settings.Throttle(), 1);  // no file: the default

    {
        std::filesystem::create_directories(dir / "Ashvale");
        // Other is there to show that writing Throttle into the same section keeps its neighbours.
        std::ofstream(path) << "[Recent File List]\nFile1=/p/a.asv\n\n[Settings]\nOther=5\n";
    }
    EXPECT_EQ(settings.Throttle(), 1);  // no value: the default
    ASSERT_TRUE(settings.WriteInt("Settings", "Throttle", 2));
    EXPECT_EQ(settings.Throttle(), 2);
    // Zero is a stored level in its own right and must not be taken for a missing value, which
    // reads as 1.
    ASSERT_TRUE(settings.WriteInt("Settings", "Throttle", 0));
    EXPECT_EQ(settings.Throttle(), 0);
    EXPECT_EQ(settings.ReadInt("Settings", "Other", -1), 5);
    EXPECT_EQ(settings.ReadInt("Recent File List", "Throttle", -1), -1);  // keys belong to their section

    // Opening the stream truncates the file, so the stored 0 is gone, and the temporary closes it
    // before the next read.
    std::ofstream(path) << "[Settings]\nThrottle=lots\n";
    EXPECT_EQ(settings.Throttle(), 1);  // not a number: the default
    std::filesystem::remove_all(dir);
}

}  // namespace
