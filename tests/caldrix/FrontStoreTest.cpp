// Ashvale - caldrix fire-growth engine tests
// The grower's arrival queue and cell index: a fire's result depends on the order arrivals leave the
// queue (equal times by record number) and on every reached cell finding its own record again.
#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "growth/ArrivalQueue.h"
#include "growth/CellIndex.h"

namespace caldrix::testing {
namespace {

using growth::ArrivalQueue;
using growth::CellIndex;
using growth::QueueEntry;

// Arrivals pushed and popped interleaved, as a fire does, leave earliest first and, at equal times,
// by record number, whatever order they came in: the same as a sorted list of what is waiting.
TEST(ArrivalQueue, leaves_by_time_then_record_under_interleaved_pushes) {
    struct Case {
        int times;     // distinct times to draw from (few: many ties)
        int pushes;
        int popEvery;  // one pop after this many pushes
    };
    const Case cases[] = {{3, 200, 2}, {50, 2000, 3}, {100000, 5000, 1}, {1, 64, 5}};
    for (const Case& c : cases) {
        std::mt19937 random(static_cast<unsigned>(c.times * 31 + c.pushes));
        std::uniform_int_distribution<int> time(0, c.times - 1);
        ArrivalQueue queue;
        std::vector<std::pair<double, std::uint32_t>> waiting;
        std::vector<std::pair<double, std::uint32_t>> expected, got;
        const auto pop = [&] {
            const auto first = std::min_element(waiting.begin(), waiting.end());
            expected.push_back(*first);
            waiting.erase(first);
            got.emplace_back(queue.Top().time, queue.Top().local);
            queue.Pop();
        };
        for (int i = 0; i < c.pushes; ++i) {
            const double t = 0.25 * time(random);
            const auto local = static_cast<std::uint32_t>(c.pushes - i);  // later pushes, lower records
            queue.Push({t, local});
            waiting.emplace_back(t, local);
            if (i % c.popEvery == 0) pop();
        }
        while (!waiting.empty()) pop();
        EXPECT_TRUE(queue.Empty());
        EXPECT_EQ(got, expected) << c.times << " times, " << c.pushes << " pushes";
    }
}

// Cells spread over a large landscape, inserted past several doublings of the table, each find their
// first value again; a second insert of a cell keeps the first value; cell 0 and unknown cells work.
TEST(CellIndex, finds_every_inserted_cell_across_growth) {
    CellIndex index;
    index.Reset(4);
    std::vector<std::uint32_t> cells;
    for (std::uint32_t i = 0; i < 5000; ++i) cells.push_back(i * 7919u % 4000000u);
    for (std::uint32_t i = 0; i < cells.size(); ++i) {
        bool inserted = false;
        EXPECT_EQ(index.FindOrInsert(cells[i], i, inserted), i);
        EXPECT_TRUE(inserted);
    }
    for (std::uint32_t i = 0; i < cells.size(); ++i) {
        bool inserted = true;
        EXPECT_EQ(index.FindOrInsert(cells[i], 99999, inserted), i);
        EXPECT_FALSE(inserted);
        EXPECT_EQ(index.Find(cells[i]), i);
    }
    EXPECT_EQ(index.Size(), cells.size());
    EXPECT_EQ(index.Find(1), CellIndex::kMissing);
    EXPECT_EQ(index.Find(3999999), CellIndex::kMissing);
}

}  // namespace
}  // namespace caldrix::testing
