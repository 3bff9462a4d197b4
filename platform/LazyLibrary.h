#pragma once

#include <cstring>
#include <future>
#include <mutex>
#include <string>

// A shared library loaded when one of its functions is first called rather than at the
// program's start. Each library the program is linked with is loaded, relocated and bound
// before its first window shows; those that only some commands need (the readers and writers
// of other programs' files) are reached through this instead, so that only those commands pay
// for them.
class LazyLibrary {
public:
    // `fileName` is the library's soname, as the dynamic loader looks it up.
    explicit LazyLibrary(const char* fileName) : fileName_(fileName) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // The address of the library's function `name`, the library loaded on the first call;
    // nullptr with the loader's reason in `error` when the library or the function is missing.
    void* Find(const char* name, std::string& error);
    // The same, but a library or function that is missing ends the program with the loader's
    // reason and status 127, as a library missing at start would have.
    void* Function(const char* name);
    // Starts loading the library on a thread of its own, so that a later first call finds it
    // loaded (or waits only for the rest of the load); a failure is reported by that call, and
    // without a thread to start that call loads it.
    void LoadInBackground();

private:
    void load();

    const char* fileName_;
    std::once_flag loaded_;
    void* handle_ = nullptr;
    std::string loadError_;
    std::future<void> background_;  // waited for when the library object goes
};

// The function `name` of `library` as a pointer of the type `Pointer`.
template <class Pointer>
Pointer LazyFunction(LazyLibrary& library, const char* name) {
    void* address = library.Function(name);
    Pointer function;
    static_assert(sizeof function == sizeof address);
    std::memcpy(&function, &address, sizeof function);  // as POSIX has a function's address taken
    return function;
}

// Defines the C function `name`, declared by its library's header, with that header's
// `result` and `parameters` (a parenthesised list; `arguments` names them in the same order):
// it calls the library's own function, looked up on the first call. A definition that does not
// match the header's declaration does not compile.
#define TETRAD_LAZY_FUNCTION(library, result, name, parameters, arguments)          \
    extern "C" result name parameters {                                             \
        static const auto function = LazyFunction<decltype(&name)>(library, #name); \
        return function arguments;                                                  \
    }
