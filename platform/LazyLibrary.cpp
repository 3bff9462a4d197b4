/*
 * Loads a shared library once and resolves its functions by name. Function relies on Find, which
 * runs load first; LoadInBackground runs the same load on another thread, and the once-flag makes
 * a caller that arrives meanwhile wait for it. The handle and the load error are written only in
 * that single run, so they can be read without a lock after load returns.
 */
#include "platform/LazyLibrary.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <iterator>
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

// A function of a DLL that the library loaded, as dlsym finds those of a library's
// dependencies: GetProcAddress looks in the one module only.
FARPROC LoadedFunction(const char* name) {
    HMODULE modules[512];
    DWORD bytes = 0;
    if (!EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &bytes)) return nullptr;
    // The byte count covers all modules, even those that did not fit, so it is capped at the
    // array's 512 entries.
    const DWORD count = std::min<DWORD>(bytes / sizeof(HMODULE), DWORD(std::size(modules)));
    for (DWORD i = 0; i < count; ++i) {
        if (const FARPROC function = GetProcAddress(modules[i], name)) return function;
    }
    return nullptr;
}

}  // namespace
#endif

void LazyLibrary::load() {
    // A failed load also returns normally and sets the flag, so its error is kept and no later
    // call tries again.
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
    FARPROC found = GetProcAddress(HMODULE(handle_), name);
    if (!found) found = LoadedFunction(name);
    void* function = reinterpret_cast<void*>(found);
    if (!function) error = LoaderError((std::string(fileName_) + ": " + name).c_str());
#else
    // Clears an older error, so that the dlerror below tells only of this lookup.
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
