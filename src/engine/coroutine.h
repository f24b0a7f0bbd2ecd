#pragma once
// C++20 coroutines under one set of names. The browser build's libc++ still ships them only as
// <experimental/coroutine>, though its compiler handles the C++20 form.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
