// The head-less run's progress: status texts read as "done of total".
#include <gtest/gtest.h>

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
