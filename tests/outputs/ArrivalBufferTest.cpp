// Ashvale - outputs tests
#include <gtest/gtest.h>

#include <vector>

#include "outputs/ArrivalBuffer.h"

namespace ashvale {
namespace {

struct Value {
    int i;
    float v;
};

std::vector<int> TakeAll(CArrivalBuffer<Value>& buffer, int& pieces)
{
    std::vector<int> taken;
    pieces = 0;
    buffer.Take([&](const std::vector<Value>& values) {
        ++pieces;
        for (const Value& v : values) {
            taken.push_back(v.i);
            EXPECT_EQ(v.v, 0.5f * static_cast<float>(v.i));
        }
    });
    return taken;
}

// Values beyond the limit wait on disk while nothing takes them (an output held by its save) and come
// back in their order of arrival, before those still in memory; after a take the buffer starts again.
TEST(ArrivalBuffer, values_beyond_the_limit_wait_on_disk_and_come_back_in_order)
{
    CArrivalBuffer<Value> buffer;
    buffer.SetSpillLimit(100);
    std::vector<int> expected;
    int next = 0;
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 250; ++k, ++next) {
            buffer.Add({next, 0.5f * static_cast<float>(next)});
            expected.push_back(next);
        }
        const int first = next;
        buffer.AddMade(330, [&](size_t c) {
            const int i = first + static_cast<int>(c);
            return Value{i, 0.5f * static_cast<float>(i)};
        });
        for (int k = 0; k < 330; ++k) expected.push_back(next++);
        int pieces = 0;
        EXPECT_EQ(TakeAll(buffer, pieces), expected);
        EXPECT_GT(pieces, 1);  // some came from disk
        expected.clear();
    }
    // Cleared, nothing comes back; without a limit everything stays in memory.
    for (int k = 0; k < 300; ++k) buffer.Add({k, 0.5f * static_cast<float>(k)});
    buffer.Clear();
    int pieces = 0;
    EXPECT_TRUE(TakeAll(buffer, pieces).empty());
    buffer.SetSpillLimit(0);
    for (int k = 0; k < 300; ++k) buffer.Add({k, 0.5f * static_cast<float>(k)});
    EXPECT_EQ(TakeAll(buffer, pieces).size(), 300u);
    EXPECT_EQ(pieces, 1);
}

}  // namespace
}  // namespace ashvale
