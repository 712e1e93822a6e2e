#pragma once
// BV_ASSERT: a broken invariant is a programmer error; it aborts with the message in every build.

#include <cstdio>
#include <cstdlib>

#define BV_ASSERT(cond, message)                                                                  \
    do {                                                                                          \
        if (!(cond)) {                                                                            \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, \
                         message);                                                                \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)
