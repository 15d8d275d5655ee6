// Ashvale - landscape: the pool of helper threads of side-by-side work
#include "landscape/SideBySide.h"

#include <algorithm>
#include <deque>
#include <system_error>
#include <vector>

namespace ashvale {

struct SideBySidePool {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<SideBySideHelpers*> lent;  // one entry per helper lent and not yet at work
    std::vector<SideBySideHelpers*> open;  // work that takes the helpers that come free
    size_t idle = 0;                      // helpers waiting for work, not yet lent
    size_t started = 0;
    const size_t limit = SideBySideThreads() - 1;

    static SideBySidePool& Shared()
    {
        // Never destroyed: its threads wait for work until the process ends.
        static SideBySidePool* pool = new SideBySidePool;
        return *pool;
    }

    /// Open work that wants another helper, taken by this one (under the lock).
    SideBySideHelpers* JoinOpen()
    {
        for (SideBySideHelpers* helpers : open) {
            if (helpers->m_joined >= helpers->m_wanted)
                continue;
            ++helpers->m_joined;
            std::lock_guard<std::mutex> running(helpers->m_mutex);
            ++helpers->m_running;
            return helpers;
        }
        return nullptr;
    }

    void Serve()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return !lent.empty(); });
            SideBySideHelpers* helpers = lent.front();
            lent.pop_front();
            while (helpers) {
                lock.unlock();
                helpers->m_task();
                lock.lock();
                SideBySideHelpers* next = JoinOpen();
                if (!next)
                    ++idle;  // before the lender hears of it: it may lend this thread again at once
                lock.unlock();
                helpers->Finished();  // the lender may end the object now: not touched after this
                lock.lock();
                helpers = next;
            }
        }
    }
};

SideBySideHelpers::SideBySideHelpers(size_t wanted, std::function<void()> task, bool open)
    : m_task(std::move(task)), m_wanted(wanted)
{
    if (wanted == 0)
        return;
    SideBySidePool& pool = SideBySidePool::Shared();
    std::unique_lock<std::mutex> lock(pool.mutex);
    while (m_count < wanted) {
        if (pool.idle > 0) {
            --pool.idle;
        } else if (pool.started < pool.limit) {
            try {
                std::thread([&pool] { pool.Serve(); }).detach();
            } catch (const std::system_error&) {
                break;  // no more threads to be had: fewer helpers
            }
            ++pool.started;
        } else {
            break;
        }
        pool.lent.push_back(this);
        ++m_count;
    }
    {
        std::lock_guard<std::mutex> running(m_mutex);
        m_running = m_count;
    }
    m_joined = m_count;
    if (open && m_count < wanted) {
        m_open = true;
        pool.open.push_back(this);
    }
    lock.unlock();
    for (size_t k = 0; k < m_count; ++k)
        pool.wake.notify_one();
}

size_t SideBySideHelpers::Available()
{
    SideBySidePool& pool = SideBySidePool::Shared();
    std::lock_guard<std::mutex> lock(pool.mutex);
    return pool.idle + (pool.limit - pool.started);
}

void SideBySideHelpers::Finished()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_running == 0)
        m_done.notify_all();
}

void SideBySideHelpers::Wait()
{
    if (m_open) {
        SideBySidePool& pool = SideBySidePool::Shared();
        std::lock_guard<std::mutex> lock(pool.mutex);
        pool.open.erase(std::find(pool.open.begin(), pool.open.end(), this));
        m_open = false;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_running == 0; });
}

}  // namespace ashvale
