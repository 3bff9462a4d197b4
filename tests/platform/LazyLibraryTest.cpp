#include "platform/LazyLibrary.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/platform/LazyProbe.h"

namespace {

LazyLibrary probe(TETRAD_LAZY_PROBE);

bool Loaded(const char* file) {
    // RTLD_NOLOAD gives a handle only if the library is already in the process. That handle counts
    // as a reference, so it has to be closed again.
    void* handle = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

}  // namespace

// The parameters are given twice, with types for the definition and as bare names for passing them
// on. It stands outside the unnamed namespace to match the global C declaration in the header.
TETRAD_LAZY_FUNCTION(probe, int, lazy_probe_weigh,
                     (int count, double price, const char* unit, double* total),
                     (count, price, unit, total))

namespace {

TEST(LazyLibrary, LoadsTheLibraryAtTheFirstCallAndPassesArgumentsAndResults) {
    ASSERT_FALSE(Loaded(TETRAD_LAZY_PROBE));
    double total = 0;
    // The probe returns 3 + 1000 because "kg" starts with 'k', and writes 3 * 2.5 through the
    // pointer; "pcs" below adds 1 instead, so 4 gives 5.
    EXPECT_EQ(lazy_probe_weigh(3, 2.5, "kg", &total), 1003);
    EXPECT_DOUBLE_EQ(total, 7.5);
    EXPECT_TRUE(Loaded(TETRAD_LAZY_PROBE));
    EXPECT_EQ(lazy_probe_weigh(4, 0.25, "pcs", &total), 5);
    EXPECT_DOUBLE_EQ(total, 1);
}

TEST(LazyLibrary, FindReportsAMissingLibraryOrFunction) {
    struct Case {
        const char* file;
        const char* function;
        const char* reason;
    };
    const Case cases[] = {
        {"libtetrad-no-such-library.so.7", "anything", "libtetrad-no-such-library.so.7"},
        // A library every process of the program has loaded: the probes stay unloaded for the
        // cases that look at their first load, whatever order the cases run in.
        {"libc.so.6", "lazy_probe_no_such_function", "lazy_probe_no_such_function"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        LazyLibrary library(c.file);
        std::string error;
        EXPECT_EQ(library.Find(c.function, error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(LazyLibrary, LoadsInTheBackgroundForTheFirstCallToFind) {
    LazyLibrary library(TETRAD_LAZY_PROBE_BACKGROUND);
    ASSERT_FALSE(Loaded(TETRAD_LAZY_PROBE_BACKGROUND));
    library.LoadInBackground();
    const auto waited = std::chrono::steady_clock::now();
    // The load runs on another thread, so the test polls for it. The 20 second limit turns a load
    // that never comes into a failure instead of a hang.
    while (!Loaded(TETRAD_LAZY_PROBE_BACKGROUND) &&
           std::chrono::steady_clock::now() - waited < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(Loaded(TETRAD_LAZY_PROBE_BACKGROUND));
    std::string error;
    auto* weigh =
        reinterpret_cast<decltype(&lazy_probe_weigh)>(library.Find("lazy_probe_weigh", error));
    ASSERT_NE(weigh, nullptr) << error;
    double total = 0;
    EXPECT_EQ(weigh(2, 1.5, "kg", &total), 1002);
    EXPECT_DOUBLE_EQ(total, 3);
}

TEST(LazyLibrary, ABackgroundLoadThatFailsIsReportedByTheCall) {
    LazyLibrary missing("libtetrad-no-such-library.so.7");
    // The failure must not surface here but wait for the call to Find.
    missing.LoadInBackground();
    std::string error;
    EXPECT_EQ(missing.Find("anything", error), nullptr);
    EXPECT_NE(error.find("libtetrad-no-such-library.so.7"), std::string::npos) << error;
}

// Leaves the process no address space for a thread's stack, asks for the load in the background
// and then for a function: ends with 0 when the call loaded the library.
[[noreturn]] void LoadWithoutRoomForAThread() {
    LazyLibrary library(TETRAD_LAZY_PROBE_BACKGROUND);
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    // The first field of statm is the size of the process's address space in pages. Each failing
    // step exits with its own code, which tells them apart in the test's output.
    if (!statm || std::fscanf(statm, "%ld", &pages) != 1) std::_Exit(3);
    std::fclose(statm);
    // Present size plus 4 MiB: with 4096-byte pages and 50000 of them, 204800000 + 4194304 bytes.
    // That leaves room for a small library but not for a thread stack of the usual 8 MiB.
    const rlim_t room = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (4 << 20);
    const rlimit limit{room, room};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(4);
    library.LoadInBackground();
    // If the library were loaded by now, the call to Find below would prove nothing.
    if (Loaded(TETRAD_LAZY_PROBE_BACKGROUND)) std::_Exit(5);
    std::string error;
    std::_Exit(library.Find("lazy_probe_weigh", error) ? 0 : 6);
}

TEST(LazyLibraryDeathTest, WithoutAThreadTheFirstCallLoads) {
    // In a process of its own started anew, where no other case has loaded the probe before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LoadWithoutRoomForAThread(), testing::ExitedWithCode(0), "");
}

TEST(LazyLibraryDeathTest, AMissingLibraryEndsTheProgramAsAtStart) {
    LazyLibrary missing("libtetrad-no-such-library.so.7");
    // The loader's own reason, in the language of the process's locale as the user sees it.
    ASSERT_EQ(dlopen("libtetrad-no-such-library.so.7", RTLD_NOW), nullptr);
    const std::string reason = dlerror();
    EXPECT_EXIT(missing.Function("anything"), testing::ExitedWithCode(127),
                testing::HasSubstr("tetrad: " + reason + "\n"));
}

}  // namespace
