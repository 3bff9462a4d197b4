/*
 * Loads a shared library at most once and looks up functions in it. Background and foreground
 * callers meet in `load()`, so whichever comes second waits for the first and then reads the same
 * handle or saved error.
 */
#include "platform/LazyLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

void LazyLibrary::load() {
    std::call_once(loaded_, [this] {
        handle_ = dlopen(fileName_, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) loadError_ = dlerror();
    });
}

void LazyLibrary::LoadInBackground() {
    // Assigning over a future from `std::async` would block until its load ended.
    if (background_.valid()) return;
    try {
        background_ = std::async(std::launch::async, [this] { load(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first call loads the library instead.
    }
}

void* LazyLibrary::Find(const char* name, std::string& error) {
    load();
    if (!handle_) {
        error = loadError_;
        return nullptr;
    }
    // Clears any older error, so that the text read after `dlsym` belongs to this lookup.
    dlerror();
    void* function = dlsym(handle_, name);
    if (!function) {
        const char* reason = dlerror();
        error = reason ? reason : std::string(fileName_) + ": " + name + " is null";
    }
    return function;
}

void* LazyLibrary::Function(const char* name) {
    std::string error;
    void* function = Find(name, error);
    if (!function) {
        std::fprintf(stderr, "tetrad: %s\n", error.c_str());
        std::_Exit(127);
    }
    return function;
}
