/* A library for the lazy loading tests: the test program is not linked with it. */
#include "tests/platform/LazyProbe.h"

int lazy_probe_weigh(int count, double price, const char* unit, double* total) {
    *total = count * price;
    return count + (unit[0] == 'k' ? 1000 : 1);
}
