#include "platform/LazyLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "tests/platform/LazyProbe.h"

namespace {

LazyLibrary probe(TETRAD_LAZY_PROBE);

bool Loaded(const char* file) {
    void* handle = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

}  // namespace

TETRAD_LAZY_FUNCTION(probe, int, lazy_probe_weigh,
                     (int count, double price, const char* unit, double* total),
                     (count, price, unit, total))

namespace {

TEST(LazyLibrary, LoadsTheLibraryAtTheFirstCallAndPassesArgumentsAndResults) {
    ASSERT_FALSE(Loaded(TETRAD_LAZY_PROBE));
    double total = 0;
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
        {TETRAD_LAZY_PROBE, "lazy_probe_no_such_function", "lazy_probe_no_such_function"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        LazyLibrary library(c.file);
        std::string error;
        EXPECT_EQ(library.Find(c.function, error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(LazyLibraryDeathTest, AMissingLibraryEndsTheProgramAsAtStart) {
    LazyLibrary missing("libtetrad-no-such-library.so.7");
    EXPECT_EXIT(missing.Function("anything"), testing::ExitedWithCode(127),
                "tetrad: libtetrad-no-such-library.so.7: cannot open shared object file");
}

}  // namespace
