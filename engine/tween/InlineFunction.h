#pragma once
// A move-only callable with room for small captures inside the object itself, so that storing
// a callback in a pooled tween does not touch the heap. Larger callables fall back to the heap.
// 48 bytes hold a pointer with a few values, or a whole std::function.
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, size_t Capacity = 48>
class InlineFunction;

template <typename R, typename... A, size_t Capacity>
class InlineFunction<R(A...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}  // NOLINT: implicit like std::function

    template <typename F,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                          std::is_invocable_r_v<R, std::decay_t<F>&, A...>>>
    InlineFunction(F&& f) {  // NOLINT: implicit so lambdas pass straight in
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn> ||
                      std::is_same_v<Fn, std::function<R(A...)>>) {
            if (!f) return;  // an empty std::function or null pointer stays empty
        }
        if constexpr (kFitsInline<Fn>) {
            ::new (static_cast<void*>(_buf)) Fn(std::forward<F>(f));
            _invoke = [](void* p, A&&... a) -> R { return std::invoke(*static_cast<Fn*>(p), std::forward<A>(a)...); };
            if constexpr (!(std::is_trivially_copyable_v<Fn> && std::is_trivially_destructible_v<Fn>)) {
                _manage = [](bool move, void* self, void* other) {
                    if (move) {
                        ::new (self) Fn(std::move(*static_cast<Fn*>(other)));
                        static_cast<Fn*>(other)->~Fn();
                    } else {
                        static_cast<Fn*>(self)->~Fn();
                    }
                };
            }
        } else {
            Fn* heap = new Fn(std::forward<F>(f));
            std::memcpy(_buf, &heap, sizeof(heap));
            _invoke = [](void* p, A&&... a) -> R {
                Fn* fn;
                std::memcpy(&fn, p, sizeof(fn));
                return std::invoke(*fn, std::forward<A>(a)...);
            };
            _manage = [](bool move, void* self, void* other) {
                if (move) {
                    std::memcpy(self, other, sizeof(Fn*));
                } else {
                    Fn* fn;
                    std::memcpy(&fn, self, sizeof(fn));
                    delete fn;
                }
            };
        }
    }

    InlineFunction(InlineFunction&& o) noexcept { TakeFrom(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            TakeFrom(o);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _invoke != nullptr; }
    R operator()(A... a) const { return _invoke(static_cast<void*>(_buf), std::forward<A>(a)...); }

    void Reset() noexcept {
        if (_manage) _manage(false, _buf, nullptr);
        _invoke = nullptr;
        _manage = nullptr;
    }

    /// Whether a callable of this type is kept inside the object (no heap).
    template <typename Fn>
    static constexpr bool kFitsInline = sizeof(Fn) <= Capacity && alignof(Fn) <= alignof(std::max_align_t) &&
                                        std::is_nothrow_move_constructible_v<Fn>;

private:
    void TakeFrom(InlineFunction& o) noexcept {
        if (!o._invoke) return;
        if (o._manage)
            o._manage(true, _buf, o._buf);
        else
            std::memcpy(_buf, o._buf, Capacity);
        _invoke = o._invoke;
        _manage = o._manage;
        o._invoke = nullptr;
        o._manage = nullptr;
    }

    using Invoke = R (*)(void*, A&&...);
    using Manage = void (*)(bool move, void* self, void* other);
    alignas(std::max_align_t) mutable unsigned char _buf[Capacity] = {};
    Invoke _invoke = nullptr;
    Manage _manage = nullptr;
};

}  // namespace engine
