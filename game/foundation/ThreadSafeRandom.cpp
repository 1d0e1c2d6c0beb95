#include "game/foundation/ThreadSafeRandom.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<uint32_t> nextThreadId{1};

uint32_t TickMilliseconds() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint32_t>(ms.count());
}
}  // namespace

uint32_t ThreadSafeRandom::MakeSeed(uint32_t tickMilliseconds, uint32_t threadId) {
    return tickMilliseconds * 31u + threadId;  // unsigned, so it wraps as the rule wants
}

uint32_t ThreadSafeRandom::ThreadId() {
    thread_local const uint32_t id = nextThreadId.fetch_add(1);
    return id;
}

std::mt19937& ThreadSafeRandom::ThisThreadsRandom() {
    thread_local std::mt19937 generator{MakeSeed(TickMilliseconds(), ThreadId())};
    return generator;
}

int ThreadSafeRandom::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(ThisThreadsRandom());
}

void ThreadSafeRandom::SeedThisThread(uint32_t seed) { ThisThreadsRandom().seed(seed); }
