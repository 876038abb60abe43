// CPositionTable: the positions a search has already proven lost, so that reaching one again
// by another order of the same moves costs one look-up instead of a second search.
//
// A position is a short key of words compared in full: two positions sharing a hash are never
// confused, so the table can only save work, never change an answer. It has a fixed number of
// slots and forgets old entries when two positions want the same slot; forgetting too only
// costs work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CPositionTable {
public:
    // Empties the table and sizes it for keys of nKeyWords words in 2^nSlotBits slots. Memory is
    // allocated only when the table grows; emptying is a generation count, not a clearing pass,
    // so a search of a few microseconds does not pay for a table of a megabyte.
    void Reset(int nKeyWords, int nSlotBits);
    bool Contains(uint64_t hash, const uint64_t* key) const;
    void Insert(uint64_t hash, const uint64_t* key);

    // A strong 64-bit mix of a key, the same on every machine.
    static uint64_t Hash(const uint64_t* key, int nKeyWords);

private:
    // Every position may live in either slot of its pair of neighbouring slots.
    size_t SlotOf(uint64_t hash) const { return static_cast<size_t>(hash & m_nMask) & ~size_t{1}; }
    bool Matches(size_t slot, uint64_t hash, const uint64_t* key) const;
    void Store(size_t slot, uint64_t hash, const uint64_t* key);

    int m_nKeyWords = 0;
    uint64_t m_nMask = 0;
    uint32_t m_nGeneration = 0;
    std::vector<uint32_t> m_vecGenerations;
    std::vector<uint64_t> m_vecHashes;
    std::vector<uint64_t> m_vecKeys;
};
