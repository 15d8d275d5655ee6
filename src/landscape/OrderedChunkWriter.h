// Ashvale - landscape: a large text file made in pieces side by side and written in order
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "landscape/SideBySide.h"
#include "platform/WriteStop.h"

namespace ashvale {

/// The chunks' texts held by the files being written (two batches each), across all of them.
class ChunksHeld {
public:
    /// Takes room for two batches of up to `wanted` chunks, of at least one, within `limit` in all.
    ChunksHeld(size_t wanted, size_t limit)
    {
        std::atomic<size_t>& held = Held();
        size_t now = held.load();
        do
            m_batch = std::max<size_t>(1, std::min(wanted, now < limit ? (limit - now) / 2 : 0));
        while (!held.compare_exchange_weak(now, now + 2 * m_batch));
    }
    ~ChunksHeld() { Held().fetch_sub(2 * m_batch); }
    ChunksHeld(const ChunksHeld&) = delete;
    ChunksHeld& operator=(const ChunksHeld&) = delete;
    size_t PerBatch() const { return m_batch; }

private:
    static std::atomic<size_t>& Held()
    {
        static std::atomic<size_t> held{0};
        return held;
    }
    size_t m_batch = 1;
};

/// Writes to `file` the texts of chunks 0 … count − 1 in that order. `make(chunk, text)` appends the
/// text of one chunk to `text` (which it gets empty). The chunks are made in batches of two per thread
/// (up to `threads`: this one and the helpers idle at the start, SideBySideHelpers), each batch side by
/// side while this thread writes the one before: the memory held stays two batches whatever the file's
/// size (and a few chunks per core across all the files written at once, ChunksHeld), and helpers
/// that come free (from the other files of a save) join in. `make` must be safe to call from several
/// threads at once. Returns false when a write failed, or when the writes of this thread were asked to
/// stop (WriteStopScope: no batch is made after the request; the file is incomplete).
template <typename Make>
bool WriteChunksInOrder(std::FILE* file, size_t count, Make make, unsigned threads = SideBySideThreads())
{
    bool ok = true;
    auto put = [&](const std::string& text) {
        if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size())
            ok = false;
    };
    // Two chunks per thread that can work on them now, within what every file being written holds at
    // once (four chunks per core): of many files written at once the first take the helpers there are,
    // and each of the others holds one chunk per batch.
    threads = std::max(1u, threads);
    const size_t wanted = 2 * std::min<size_t>(threads, 1 + (threads > 1 ? SideBySideHelpers::Available() : 0));
    const ChunksHeld held(wanted, 4 * size_t{SideBySideThreads()});
    const size_t batch = held.PerBatch();
    struct Batch {
        std::vector<std::string> texts;
        size_t first = 0, size = 0;
        std::atomic<size_t> next{0};
    };
    Batch batches[2];
    auto makeBatch = [&make](Batch& b) {
        for (size_t k; (k = b.next.fetch_add(1)) < b.size;) {
            b.texts[k].clear();
            make(b.first + k, b.texts[k]);
        }
    };
    auto start = [&](Batch& b, size_t first) {
        b.first = first;
        b.size = std::min(batch, count - first);
        b.texts.resize(std::max(b.texts.size(), b.size));
        b.next = 0;
    };
    if (count == 0)
        return ok;
    start(batches[0], 0);
    {
        SideBySideHelpers helpers(threads > 1 ? std::min(batches[0].size, size_t{threads}) - 1 : 0,
                                  [&] { makeBatch(batches[0]); }, true);
        makeBatch(batches[0]);
    }
    for (size_t b = 0;; b ^= 1) {
        if (WriteStopScope::Requested())
            return false;
        Batch& done = batches[b];
        const size_t following = done.first + done.size;
        if (following >= count) {
            for (size_t k = 0; k < done.size; ++k)
                put(done.texts[k]);
            break;
        }
        // the helpers make the next batch while this thread writes this one, then helps them
        Batch& next = batches[b ^ 1];
        start(next, following);
        SideBySideHelpers helpers(threads > 1 ? std::min(next.size, size_t{threads} - 1) : 0,
                                  [&] { makeBatch(next); }, true);
        for (size_t k = 0; k < done.size; ++k)
            put(done.texts[k]);
        makeBatch(next);
    }
    return ok;
}

}  // namespace ashvale
