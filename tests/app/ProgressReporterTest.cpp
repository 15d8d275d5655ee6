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

// A long run into a log: a line per percent or per second, whichever is rarer, and the last step; a
// bar on a terminal ends full, and an end on another day carries its date.
TEST(ProgressReporter, a_long_run_writes_few_lines_and_the_bar_ends_full) {
    ::setenv("TZ", "UTC", 1);
    tzset();
    auto run = [](ashvale::app::ProgressStyle style, int steps, int stepsPerSecond, bool complete) {
        std::time_t now = 1700000000;
        std::FILE* out = std::tmpfile();
        {
            CProgressReporter reporter(style, out, [&now] { return now; });
            for (int i = 1; i <= steps; ++i) {
                if (i % stepsPerSecond == 0) ++now;
                reporter.SetStatusText("Simulating: iteration " + std::to_string(i) + " of " + std::to_string(steps));
            }
            reporter.Finish(complete);
        }
        std::rewind(out);
        std::string text;
        for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
        std::fclose(out);
        return text;
    };
    auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    // 10,000 iterations in 10 s: one line a second (and the first and last); in 1,000 s: one per percent
    EXPECT_EQ(lines(run(ashvale::app::ProgressStyle::Lines, 10000, 1000, true)), 11);
    const std::string slow = run(ashvale::app::ProgressStyle::Lines, 10000, 10, true);
    EXPECT_EQ(lines(slow), 101);
    EXPECT_NE(slow.find("iteration 10000 of 10000"), std::string::npos);
    const std::string bar = run(ashvale::app::ProgressStyle::Bar, 50, 1, true);
    EXPECT_NE(bar.find("[##############################] 100.0%"), std::string::npos) << bar;
    EXPECT_EQ(run(ashvale::app::ProgressStyle::Bar, 50, 1, false).find("100.0%"), std::string::npos);
    // a step a second from 22:13 on: 20,000 steps end the next day
    const std::string days = run(ashvale::app::ProgressStyle::Bar, 20000, 1, false);
    EXPECT_NE(days.find("ends about 15-Nov-23 03:"), std::string::npos) << days.substr(0, 300);
}
