#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* `count` times `price` into `total`; `count` plus 1000 for a unit starting with 'k', else 1. */
int lazy_probe_weigh(int count, double price, const char* unit, double* total);

#ifdef __cplusplus
}
#endif
