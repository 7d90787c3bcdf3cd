#pragma once

// Time limits of tests are for optimised builds; a sanitizer's debug build runs several times
// slower, and its limits grow by this factor so that they still catch freezes of seconds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int kSanitizerSlowdown = 10;
#else
constexpr int kSanitizerSlowdown = 1;
#endif
