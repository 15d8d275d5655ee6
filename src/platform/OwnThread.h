// Ashvale - platform layer: work started on a thread of its own
#pragma once

#include <future>
#include <system_error>
#include <type_traits>

#include "platform/WriteStop.h"

namespace ashvale {

/// Runs `work` on a thread of its own and returns its future; where no thread can be had, it is done
/// here and now and the future is ready. The work obeys the write stop request of the caller.
template <typename Work>
std::future<std::invoke_result_t<Work&>> StartOnOwnThread(Work work)
{
    using Result = std::invoke_result_t<Work&>;
    try {
        return std::async(std::launch::async, [work, stop = WriteStopScope::Current()]() mutable {
            WriteStopScope scope(stop);
            return work();
        });
    } catch (const std::system_error&) {
        std::promise<Result> done;
        if constexpr (std::is_void_v<Result>) {
            work();
            done.set_value();
        } else {
            done.set_value(work());
        }
        return done.get_future();
    }
}

}  // namespace ashvale
