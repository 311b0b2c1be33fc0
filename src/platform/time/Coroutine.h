#pragma once
// libc++ 14 (emscripten) has only <experimental/coroutine>; everything else uses <coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace td::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace td::coro
#else
#include <experimental/coroutine>
namespace td::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace td::coro
#endif
