// The head-less run's progress: status texts read as "done of total".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/ProgressReporter.h"

using ashvale::app::CProgressReporter;

TEST(ProgressReporter, reads_the_first_two_numbers_of_a_status_text) {
    struct Case {
        const char* text;
        bool ok;
        long done, total;
    } cases[] = {
        {"Simulating: iteration 3 of 50 with 2 fires", true, 3, 50},
        {"Simulation Complete on 120 of 400 fires", true, 120, 400},
        {"Loading grids into Caldrix...", false, 0, 0},
        {"iteration 7 of 0", false, 0, 0},  // no total: no bar
        {"Ready", false, 0, 0},
    };
    for (const Case& c : cases) {
        long done = -1, total = -1;
        EXPECT_EQ(CProgressReporter::ParseProgress(c.text, done, total), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(done, c.done) << c.text;
            EXPECT_EQ(total, c.total) << c.text;
        }
    }
}

// Without a terminal: one line per step, with the fires drawn so far and the estimated end; the same
// step told twice and texts without "N of M" draw nothing; quiet draws nothing at all.
TEST(ProgressReporter, one_line_per_step_with_fires_and_estimated_end) {
    ::setenv("TZ", "UTC", 1);
    tzset();
    std::time_t now = 1700000000;  // 22:13:20 UTC
    auto run = [&now](ashvale::app::ProgressStyle style) {
        std::FILE* out = std::tmpfile();
        {
            CProgressReporter reporter(style, out, [&now] { return now; });
            reporter.SetStatusText("Importing fire weather list...");
            reporter.SetStatusText("Simulating: iteration 1 of 4 with 2 fires");
            now += 10;
            reporter.SetStatusText("Simulating: iteration 2 of 4 with 3 fires");
            reporter.SetStatusText("Simulating: iteration 2 of 4 with 3 fires");
            now += 10;
            reporter.SetStatusText("Simulating: iteration 3 of 4 with 0 fires");
        }
        std::rewind(out);
        std::string text;
        for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
        std::fclose(out);
        return text;
    };
    EXPECT_EQ(run(ashvale::app::ProgressStyle::Lines),
              "ashvale: Simulating: iteration 1 of 4 with 2 fires, 2 fires so far\n"
              // 1 step in 10 s, 3 to go
              "ashvale: Simulating: iteration 2 of 4 with 3 fires, 5 fires so far, ends about 22:14:00\n"
              "ashvale: Simulating: iteration 3 of 4 with 0 fires, 5 fires so far, ends about 22:14:00\n");
    EXPECT_EQ(run(ashvale::app::ProgressStyle::Quiet), "");
}
