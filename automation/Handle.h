#pragma once

#include <memory>
#include <utility>

// The reference-counted handles on automation objects. The objects are made, reached and
// dropped on the thread that runs the event loop only, so their counts are plain integers:
// a late-bound client takes and drops a handle for every member it reaches, and an atomic
// count would cost that client a locked instruction each time.
template <typename T>
using Handle = std::__shared_ptr<T, __gnu_cxx::_S_single>;
template <typename T>
using WeakHandle = std::__weak_ptr<T, __gnu_cxx::_S_single>;
template <typename T>
using HandleFromThis = std::__enable_shared_from_this<T, __gnu_cxx::_S_single>;

template <typename T, typename... Args>
Handle<T> MakeHandle(Args&&... args) {
    return std::__allocate_shared<T, __gnu_cxx::_S_single>(std::allocator<T>(),
                                                           std::forward<Args>(args)...);
}
