#include "platform/LazyLibrary.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <system_error>

#ifdef _WIN32
namespace {

std::string LoaderError(const char* what) {
    return std::string(what) + ": error " + std::to_string(GetLastError());
}

}  // namespace
#endif

void LazyLibrary::load() {
    std::call_once(loaded_, [this] {
#ifdef _WIN32
        handle_ = LoadLibraryA(fileName_);
        if (!handle_) loadError_ = LoaderError(fileName_);
#else
        handle_ = dlopen(fileName_, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) loadError_ = dlerror();
#endif
    });
}

void LazyLibrary::LoadInBackground() {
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
#ifdef _WIN32
    void* function = reinterpret_cast<void*>(GetProcAddress(HMODULE(handle_), name));
    if (!function) error = LoaderError((std::string(fileName_) + ": " + name).c_str());
#else
    dlerror();
    void* function = dlsym(handle_, name);
    if (!function) {
        const char* reason = dlerror();
        error = reason ? reason : std::string(fileName_) + ": " + name + " is null";
    }
#endif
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
