// CPositionTable: lost positions in a two-way table with full keys.
#include "Game/Board/PositionTable.h"

#include <algorithm>
#include <cstring>

void CPositionTable::Reset(int nKeyWords, int nSlotBits)
{
    // At least two slots, so each pair of neighbouring slots exists: with nSlotBits 0, slots is 2,
    // the mask is 1 and SlotOf always gives 0.
    const size_t slots = size_t{1} << std::max(nSlotBits, 1);
    const size_t keyWords = slots * static_cast<size_t>(nKeyWords);
    const bool grows = slots > m_vecGenerations.size() || keyWords > m_vecKeys.size();
    if (grows) {
        // The vectors only grow; a later, smaller Reset keeps them and only narrows the mask, and
        // the hashes follow the generations' size.
        m_vecGenerations.assign(std::max(slots, m_vecGenerations.size()), 0);
        m_vecHashes.assign(m_vecGenerations.size(), 0);
        m_vecKeys.assign(std::max(keyWords, m_vecKeys.size()), 0);
        // Fresh vectors hold generation 0 everywhere; restarting the count lets the increment
        // below give 1, so none of them matches.
        m_nGeneration = 0;
    }
    m_nKeyWords = nKeyWords;
    m_nMask = slots - 1;
    // A generation number that wrapped round could revive entries of an old search.
    if (++m_nGeneration == 0) {
        std::fill(m_vecGenerations.begin(), m_vecGenerations.end(), 0);
        m_nGeneration = 1;
    }
}

bool CPositionTable::Matches(size_t slot, uint64_t hash, const uint64_t* key) const
{
    // The generation is checked first, so an entry stamped before the last Reset counts as empty.
    return m_vecGenerations[slot] == m_nGeneration && m_vecHashes[slot] == hash &&
           std::memcmp(&m_vecKeys[slot * static_cast<size_t>(m_nKeyWords)], key,
                       sizeof(uint64_t) * static_cast<size_t>(m_nKeyWords)) == 0;
}

bool CPositionTable::Contains(uint64_t hash, const uint64_t* key) const
{
    const size_t slot = SlotOf(hash);
    return Matches(slot, hash, key) || Matches(slot + 1, hash, key);
}

void CPositionTable::Store(size_t slot, uint64_t hash, const uint64_t* key)
{
    m_vecGenerations[slot] = m_nGeneration;
    m_vecHashes[slot] = hash;
    std::memcpy(&m_vecKeys[slot * static_cast<size_t>(m_nKeyWords)], key,
                sizeof(uint64_t) * static_cast<size_t>(m_nKeyWords));
}

// The first slot keeps the newest position; the one it displaces moves to the second, so a
// position survives one newcomer before it is forgotten.
void CPositionTable::Insert(uint64_t hash, const uint64_t* key)
{
    const size_t slot = SlotOf(hash);
    // Only a current entry is moved down; whatever was in the second slot is overwritten, and a
    // stale first slot is simply replaced.
    if (m_vecGenerations[slot] == m_nGeneration) {
        m_vecGenerations[slot + 1] = m_nGeneration;
        m_vecHashes[slot + 1] = m_vecHashes[slot];
        std::memcpy(&m_vecKeys[(slot + 1) * static_cast<size_t>(m_nKeyWords)],
                    &m_vecKeys[slot * static_cast<size_t>(m_nKeyWords)],
                    sizeof(uint64_t) * static_cast<size_t>(m_nKeyWords));
    }
    Store(slot, hash, key);
}

uint64_t CPositionTable::Hash(const uint64_t* key, int nKeyWords)
{
    // Each key word is folded in and then mixed; with no words the starting value comes back
    // unchanged.
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < nKeyWords; ++i) {
        h ^= key[i];
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
        h *= 0x94D049BB133111EBull;
        h ^= h >> 29;
    }
    return h;
}
