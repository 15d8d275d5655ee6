// Ashvale - landscape: a large text file made in pieces side by side and written in order
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "landscape/SideBySide.h"

namespace ashvale {

/// Writes to `file` the texts of chunks 0 … count − 1 in that order. `make(chunk, text)` appends the
/// text of one chunk to `text` (which it gets empty); up to `threads` chunks are made side by side, by
/// the helpers that are free (SideBySideHelpers), and at most two per thread wait for their turn, so
/// the memory held stays a few chunks whatever the file's size. `make` must be safe to call from several threads at once. Where no thread can be
/// had, the chunks are made here, one after the other. Returns false when a write failed.
template <typename Make>
bool WriteChunksInOrder(std::FILE* file, size_t count, Make make, unsigned threads = SideBySideThreads())
{
    bool ok = true;
    auto put = [&](const std::string& text) {
        if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size())
            ok = false;
    };
    // the helpers make the chunks, this thread writes them
    const SideBySideHelpers helpers(threads > 1 ? std::min<size_t>(threads, count) : 0);
    threads = static_cast<unsigned>(helpers.Count());
    if (threads == 0) {
        std::string text;
        for (size_t c = 0; c < count; ++c) {
            text.clear();
            make(c, text);
            put(text);
        }
        return ok;
    }

    const size_t window = 2 * static_cast<size_t>(threads);  // chunks made ahead of the writer
    struct Slot {
        std::string text;
        bool ready = false;
    };
    std::vector<Slot> slots(window);
    std::mutex mutex;
    std::condition_variable changed;
    size_t next = 0;     // the next chunk to make
    size_t written = 0;  // chunks written so far

    auto maker = [&] {
        std::string text;
        for (;;) {
            size_t c;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return next >= count || next < written + window; });
                if (next >= count)
                    return;
                c = next++;
            }
            text.clear();
            make(c, text);
            {
                std::lock_guard<std::mutex> lock(mutex);
                slots[c % window].text.swap(text);
                slots[c % window].ready = true;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> pool;
    try {
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back(maker);
    } catch (const std::system_error&) {
        if (pool.empty())
            return WriteChunksInOrder(file, count, make, 1);
    }

    std::string text;
    for (size_t c = 0; c < count; ++c) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return slots[c % window].ready; });
            text.swap(slots[c % window].text);
            slots[c % window].ready = false;
        }
        put(text);
        {
            std::lock_guard<std::mutex> lock(mutex);
            written = c + 1;
        }
        changed.notify_all();
    }
    for (std::thread& t : pool)
        t.join();
    return ok;
}

}  // namespace ashvale
