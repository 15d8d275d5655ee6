// Ashvale - simulation run
#pragma once

#include <atomic>
#include <thread>
#include <type_traits>
#include <vector>

namespace ashvale {

/// Runs `body(index)` for every index in [first, last) on `workers` threads, the calling thread one of
/// them; each takes the next index as soon as it is free (dynamic scheduling, one index at a time, one
/// atomic increment per index, no wake-up of the others). Returns when every index has been run.
/// Plain threads, so race checkers see every hand-over. A body that takes two arguments is also given
/// the number of the worker running it (0 the calling thread, up to workers - 1).
template <typename Body>
void RunOnWorkers(int workers, int first, int last, Body&& body) {
    std::atomic<int> next{first};
    auto work = [&](int worker) {
        for (int index = next.fetch_add(1); index < last; index = next.fetch_add(1)) {
            if constexpr (std::is_invocable_v<Body&, int, int>)
                body(index, worker);
            else
                body(index);
        }
    };
    std::vector<std::thread> others;
    for (int k = 1; k < workers && k < last - first; ++k) others.emplace_back(work, k);
    work(0);
    for (std::thread& t : others) t.join();
}

}  // namespace ashvale
