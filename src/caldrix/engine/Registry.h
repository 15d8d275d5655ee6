// Ashvale - caldrix fire-growth engine
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

namespace caldrix {

/// The named objects of one kind that every fire makes and deletes (scenarios, stations, ignitions),
/// spread over shards by name, each shard with a lock of its own: the workers of a run, each making
/// and deleting its fire's objects and calling them by name, seldom wait for one another (one lock
/// for all made every lookup wait for every other worker's creations and deletions).
template <typename T>
class Registry {
public:
    /// The object of that name; null when there is none.
    std::shared_ptr<T> Find(const std::string& name) const {
        const Shard& shard = ShardOf(name);
        std::shared_lock lock(shard.mutex);
        const auto found = shard.objects.find(name);
        return found == shard.objects.end() ? nullptr : found->second;
    }
    /// False (nothing changed) when the name is taken.
    bool Add(const std::string& name, std::shared_ptr<T> object) {
        Shard& shard = ShardOf(name);
        std::unique_lock lock(shard.mutex);
        return shard.objects.emplace(name, std::move(object)).second;
    }
    /// The object taken out; null when there is none.
    std::shared_ptr<T> Remove(const std::string& name) {
        Shard& shard = ShardOf(name);
        std::unique_lock lock(shard.mutex);
        const auto found = shard.objects.find(name);
        if (found == shard.objects.end()) return nullptr;
        std::shared_ptr<T> object = std::move(found->second);
        shard.objects.erase(found);
        return object;
    }
    void Clear() {
        for (Shard& shard : m_shards) {
            std::unique_lock lock(shard.mutex);
            shard.objects.clear();
        }
    }

private:
    static constexpr std::size_t kShards = 64;
    struct alignas(64) Shard {  // a cache line of its own: each worker's objects lock other shards
        mutable std::shared_mutex mutex;
        std::map<std::string, std::shared_ptr<T>> objects;
    };
    Shard& ShardOf(const std::string& name) { return m_shards[std::hash<std::string>{}(name) % kShards]; }
    const Shard& ShardOf(const std::string& name) const {
        return m_shards[std::hash<std::string>{}(name) % kShards];
    }
    std::array<Shard, kShards> m_shards;
};

}  // namespace caldrix
