#pragma once
// A reference that may outlive its target: index + generation, checked on use.
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* target) { Set(target); }  // NOLINT: implicit by design, like a pointer

    void Set(T* target) {
        if (target) {
            _index = target->handleIndex();
            _generation = target->handleGeneration();
        } else {
            _index = 0;
            _generation = 0;
        }
    }
    ObjectRef& operator=(T* target) {
        Set(target);
        return *this;
    }

    /// The target, or nullptr once it has been destroyed.
    T* Get() const {
        if (_generation == 0) return nullptr;
        return static_cast<T*>(Object::FromHandle(_index, _generation));
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return _index == o._index && _generation == o._generation; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { _index = _generation = 0; }
    /// The handle it holds (generation 0: none), for containers keyed by it.
    uint32_t index() const { return _index; }
    uint32_t generation() const { return _generation; }

private:
    uint32_t _index = 0;
    uint32_t _generation = 0;  // 0 never names a live object
};

}  // namespace engine
