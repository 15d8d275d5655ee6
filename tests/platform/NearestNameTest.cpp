// The known name offered for a mistyped one.
#include <gtest/gtest.h>

#include "platform/NearestName.h"

using ashvale::NearestName;

TEST(NearestName, typos_find_their_name_and_strangers_none)
{
    const std::vector<std::string> keys{"iterations", "run_mode", "minimum_fire_size_ha", "auto_save_interval"};
    struct Case {
        const char* typed;
        const char* nearest;
    };
    const Case cases[] = {
        {"iteratons", "iterations"},   // a letter left out
        {"itreations", "iterations"},  // two letters swapped
        {"Run_Mode", "run_mode"},      // letter case
        {"autosave_interval", "auto_save_interval"},
        {"seeds", ""},  // nothing alike
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestName(c.typed, keys), c.nearest) << c.typed;
    EXPECT_EQ(NearestName("iterations", {}), "");
}
