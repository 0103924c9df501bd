#pragma once
// Multicast event with member-function and free handlers.
//
// Raising calls the handlers present when the raise began, in the order they were added.
// A handler removed during a raise is not called afterwards; a handler added during a raise
// is first called by the next raise. Raising an event with no handlers does nothing, and a
// raise allocates nothing.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Token = uint64_t;

    /// Adds `obj->method` as a handler. Adding the same pair twice adds it twice, as a
    /// multicast delegate does.
    template <typename T, typename R, typename... P>
    void Add(T* obj, R (T::*method)(P...)) {
        static_assert(sizeof(method) <= kMethodSize, "member pointer too large");
        Handler h;
        h.target = obj;
        std::memcpy(h.method, &method, sizeof(method));
        h.invoke = [](void* target, const unsigned char* m, Args... args) {
            R (T::*fn)(P...);
            std::memcpy(&fn, m, sizeof(fn));
            (static_cast<T*>(target)->*fn)(args...);
        };
        h.token = ++_nextToken;
        _handlers.push_back(std::move(h));
    }

    /// Removes the last-added matching `obj->method`; does nothing when none matches.
    template <typename T, typename R, typename... P>
    void Remove(T* obj, R (T::*method)(P...)) {
        unsigned char bytes[kMethodSize] = {};
        std::memcpy(bytes, &method, sizeof(method));
        for (size_t i = _handlers.size(); i-- > 0;) {
            Handler& h = _handlers[i];
            if (h.live && h.target == obj && !h.function && std::memcmp(h.method, bytes, kMethodSize) == 0) {
                Drop(i);
                return;
            }
        }
    }

    /// Adds a free handler; keep the token to remove it.
    Token Add(std::function<void(Args...)> fn) {
        Handler h;
        h.function = std::make_unique<std::function<void(Args...)>>(std::move(fn));
        h.token = ++_nextToken;
        _handlers.push_back(std::move(h));
        return _nextToken;
    }

    void Remove(Token token) {
        for (size_t i = 0; i < _handlers.size(); ++i)
            if (_handlers[i].live && _handlers[i].token == token) {
                Drop(i);
                return;
            }
    }

    /// Removes every handler whose target is `obj` (used when an object is destroyed).
    void RemoveAll(const void* obj) {
        for (size_t i = 0; i < _handlers.size(); ++i)
            if (_handlers[i].live && _handlers[i].target == obj) Drop(i);
    }

    void Clear() {
        for (size_t i = 0; i < _handlers.size(); ++i) Drop(i);
    }

    void Raise(Args... args) {
        if (_handlers.empty()) return;
        ++_raising;
        const size_t n = _handlers.size();
        for (size_t i = 0; i < n; ++i) {
            // Index access: handlers added meanwhile may reallocate the vector.
            if (!_handlers[i].live) continue;
            if (_handlers[i].function) {
                // Held by pointer: the callable stays put if the list grows meanwhile.
                (*_handlers[i].function)(args...);
            } else {
                _handlers[i].invoke(_handlers[i].target, _handlers[i].method, args...);
            }
        }
        if (--_raising == 0 && _dead > 0) Compact();
    }

    size_t Count() const {
        size_t c = 0;
        for (const Handler& h : _handlers) c += h.live ? 1 : 0;
        return c;
    }
    bool Empty() const { return Count() == 0; }

private:
    static constexpr size_t kMethodSize = 16;
    struct Handler {
        void* target = nullptr;
        unsigned char method[kMethodSize] = {};
        void (*invoke)(void*, const unsigned char*, Args...) = nullptr;
        std::unique_ptr<std::function<void(Args...)>> function;
        Token token = 0;
        bool live = true;
    };

    void Drop(size_t i) {
        if (!_handlers[i].live) return;
        _handlers[i].live = false;
        ++_dead;
        if (_raising == 0) Compact();
    }
    void Compact() {
        std::erase_if(_handlers, [](const Handler& h) { return !h.live; });
        _dead = 0;
    }

    std::vector<Handler> _handlers;
    Token _nextToken = 0;
    int _raising = 0;
    size_t _dead = 0;
};

}  // namespace engine
