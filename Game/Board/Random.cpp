// CRandom: a small linear congruential generator with its historical constants.
#include "Game/Board/Random.h"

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
