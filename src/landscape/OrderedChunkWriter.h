// Ashvale - landscape: a large text file made in pieces side by side and written in order
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "landscape/SideBySide.h"

namespace ashvale {

/// Writes to `file` the texts of chunks 0 … count − 1 in that order. `make(chunk, text)` appends the
/// text of one chunk to `text` (which it gets empty); up to `threads` chunks are made side by side, by
/// the helpers that are idle (SideBySideHelpers), and at most two per helper wait for their turn, so
/// the memory held stays a few chunks whatever the file's size. `make` must be safe to call from
/// several threads at once. Where no helper is idle, the chunks are made here, one after the other.
/// Returns false when a write failed.
template <typename Make>
bool WriteChunksInOrder(std::FILE* file, size_t count, Make make, unsigned threads = SideBySideThreads())
{
    bool ok = true;
    auto put = [&](const std::string& text) {
        if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size())
            ok = false;
    };
    // the helpers make the chunks, this thread writes them
    const size_t wanted = threads > 1 ? std::min<size_t>(threads, count) : 0;
    const size_t window = 2 * std::max<size_t>(wanted, 1);  // slots of the chunks made ahead of the writer
    struct Slot {
        std::string text;
        bool ready = false;
    };
    std::vector<Slot> slots(window);
    std::mutex mutex;
    std::condition_variable changed;
    size_t next = 0;     // the next chunk to make
    size_t written = 0;  // chunks written so far
    size_t ahead = 0;    // chunks that may be made ahead: two per helper lent, once they are known
    auto maker = [&] {
        std::string text;
        for (;;) {
            size_t c;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return next >= count || next < written + ahead; });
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
    SideBySideHelpers helpers(wanted, maker);
    {
        std::lock_guard<std::mutex> lock(mutex);
        ahead = std::min(window, 2 * helpers.Count());
    }
    changed.notify_all();
    if (helpers.Count() == 0) {
        std::string text;
        for (size_t c = 0; c < count; ++c) {
            text.clear();
            make(c, text);
            put(text);
        }
        return ok;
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
    helpers.Wait();
    return ok;
}

}  // namespace ashvale
