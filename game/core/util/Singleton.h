#pragma once
// The plain singleton through which services that are not scene components are reached.
//
//   class BufferPool : public Singleton<BufferPool> {
//       friend class Singleton<BufferPool>;
//       BufferPool() = default;
//   protected:
//       void Init() override;   // optional set-up, runs once right after construction
//   };
//   BufferPool::instance()->EnQueuePool(key, item);
//
// The instance lives until Depose() (or SingletonRegistry::ResetAll()) deletes it; the next
// read makes a fresh one. Pointers kept across a Depose dangle, so read instance() each time.
#include <atomic>
#include <mutex>

#include "game/core/util/SingletonRegistry.h"

namespace game {

template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    /// The one instance, created (and initialised) on first read.
    static T* instance() {
        T* existing = _instance.load(std::memory_order_acquire);
        if (existing != nullptr) return existing;
        std::lock_guard guard(_objLock);
        existing = _instance.load(std::memory_order_relaxed);
        if (existing == nullptr) {
            existing = new T();
            // A virtual call made from our own constructor would only reach this base, so the
            // subclass's Init runs here, once the object is fully built and before anyone sees it.
            static_cast<Singleton<T>*>(existing)->Init();
            _instance.store(existing, std::memory_order_release);
            SingletonRegistry::Register(&Singleton<T>::Depose);
        }
        return existing;
    }

    /// Forgets (and deletes) the instance; the next read creates a new one.
    static void Depose() {
        T* old = nullptr;
        {
            std::lock_guard guard(_objLock);
            old = _instance.exchange(nullptr, std::memory_order_acq_rel);
        }
        // Deleted outside the lock so that a destructor may read other singletons, this one too.
        delete old;
    }

    /// True once an instance exists (reading instance() would create one).
    static bool HasInstance() { return _instance.load(std::memory_order_acquire) != nullptr; }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;

    /// One-time set-up of a new instance; nothing by default.
    virtual void Init() {}

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _objLock;
};

}  // namespace game
