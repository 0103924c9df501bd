#include "game/core/util/SingletonRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace game {

namespace {

std::mutex& RegistryLock() {
    static std::mutex lock;
    return lock;
}

std::vector<SingletonRegistry::Reset>& Entries() {
    static std::vector<SingletonRegistry::Reset> entries;
    return entries;
}

}  // namespace

void SingletonRegistry::Register(Reset reset) {
    if (reset == nullptr) return;
    std::lock_guard guard(RegistryLock());
    auto& entries = Entries();
    if (std::find(entries.begin(), entries.end(), reset) == entries.end()) entries.push_back(reset);
}

void SingletonRegistry::ResetAll() {
    // Destructors may read other singletons and bring them back to life; keep going until the
    // list stays empty, but give up on a pair that keeps recreating each other.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<Reset> batch;
        {
            std::lock_guard guard(RegistryLock());
            batch.swap(Entries());
        }
        if (batch.empty()) return;
        // Resets run outside the lock: a destructor that creates a singleton registers it.
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) (*it)();
    }
}

std::size_t SingletonRegistry::Count() {
    std::lock_guard guard(RegistryLock());
    return Entries().size();
}

}  // namespace game
