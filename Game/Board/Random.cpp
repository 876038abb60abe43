// CRandom: a small linear congruential generator with its historical constants.
#include "Game/Board/Random.h"

#include <algorithm>

#include <sys/random.h>
#include <time.h>

CRandom& CRandom::Instance()
{
    static CRandom instance;
    return instance;
}

int CRandom::Next(int lo, int hi)
{
    if (lo > hi) {
        const int swap = lo;
        lo = hi;
        hi = swap;
    }
    m_nState = m_nState * m_nMultiplier + m_nIncrement;
    m_nState = m_nState % m_nModulus;
    const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
    // The full int range wraps the span to 0; every state is then a valid offset.
    const uint32_t offset = span == 0 ? m_nState : m_nState % span;
    return static_cast<int>(static_cast<uint32_t>(lo) + offset);
}

uint32_t CRandom::SystemSeed()
{
    uint32_t seed = 0;
    // Non-blocking: early in boot the pool may not be ready, and start-up never waits for it.
    if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof seed)) return seed;
    // Time since boot in nanoseconds varies far more between starts than a millisecond count
    // since the program started, which is nearly the same at every start.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto nanoseconds = static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
    return static_cast<uint32_t>(nanoseconds ^ (nanoseconds >> 32));
}

// The list is kept in place: entries taken so far at the front, what is left behind them in
// its original order, so that a pick moves one entry forward and nothing is allocated.
void CRandom::PickAll(int n, std::vector<int>& vecOrder)
{
    vecOrder.resize(static_cast<size_t>(n < 0 ? 0 : n));
    for (int i = 0; i < n; ++i) vecOrder[static_cast<size_t>(i)] = i;
    for (int i = 0; i < n; ++i) {
        const int pick = Next(0, n - i - 1);
        const auto first = vecOrder.begin() + i;
        std::rotate(first, first + pick, first + pick + 1);
    }
}
