#pragma once
// The coroutine library under one name, whichever standard library the build has: a C++20
// one ships <coroutine>; the browser toolchain's older libc++ still keeps the same types in
// <experimental/coroutine>. Code names them as engine::coro::..., never std:: directly.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#error "this standard library has no coroutine header"
#endif
