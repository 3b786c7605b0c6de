#pragma once

#include <cstdio>
#include <cstdlib>

// assert() vanishes under NDEBUG; a broken property must stop the fuzzer in
// every build type, with the line that failed.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
