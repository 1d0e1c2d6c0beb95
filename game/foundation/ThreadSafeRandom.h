#pragma once
#include <cstdint>
#include <random>

// One random generator per thread, made on the thread's first use and seeded with
// (millisecond tick count x 31 + the thread's id), wrapping in 32 bits.
class ThreadSafeRandom {
public:
    static std::mt19937& ThisThreadsRandom();
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Next(int minInclusive, int maxExclusive);
    static int Next(int maxExclusive) { return Next(0, maxExclusive); }

    // Reseeds the calling thread's generator, so tests get a known sequence.
    static void SeedThisThread(uint32_t seed);
    // The seed rule for a thread's first use.
    static uint32_t MakeSeed(uint32_t tickMilliseconds, uint32_t threadId);
    // This thread's id in the seed rule: 1 for the first thread that asks, then 2, 3, ...
    static uint32_t ThreadId();
};
