// CRandom: the game's one pseudo-random sequence (dealing, shuffles, hints, effects).
#pragma once

#include <cstdint>
#include <vector>

class CRandom {
public:
    static constexpr uint32_t kMultiplier = 8121;
    static constexpr uint32_t kIncrement = 28411;
    static constexpr uint32_t kModulus = 134456;
    static constexpr uint32_t kInitialState = 31415;

    // The program's shared generator; the dealing, every shuffle, every hint and the removal
    // effects draw from it so that they form one sequence.
    static CRandom& Instance();

    // An integer in lo .. hi inclusive; the bounds may come in either order.
    int Next(int lo, int hi);
    // Picks every entry of a list of n at random, one after the other: each pick is
    // Next (0, entries left - 1) into what is left of the list in its original order. vecOrder
    // receives the original index of each entry in the order they were taken.
    void PickAll(int n, std::vector<int>& vecOrder);

    // A starting state that differs from one start of the program to the next: from the
    // kernel's entropy pool, or from the boot clock's nanoseconds when that cannot be read.
    static uint32_t SystemSeed();

    void SetState(uint32_t state) { m_nState = state; }
    uint32_t GetState() const { return m_nState; }

private:
    uint32_t m_nMultiplier = kMultiplier;
    uint32_t m_nIncrement = kIncrement;
    uint32_t m_nModulus = kModulus;
    uint32_t m_nState = kInitialState;
};
