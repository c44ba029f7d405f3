#pragma once

// Start-up marks of the two sides of bench_startup: "mark NAME NANOSECONDS" on standard output,
// on the monotonic clock, which the benchmark subtracts from the moment it started the process.
#include <cstdio>
#include <ctime>

inline void startupMark(const char *name)
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("mark %s %lld\n", name, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}
