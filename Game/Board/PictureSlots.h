// How the solver sees one picture: four tile slots, the six pairs they can form, the three ways
// to pair all four, and the state of the picture in a position of the search.
#pragma once

#include <cstdint>

namespace pw::solver {

inline constexpr int kSlots = 4;
inline constexpr int kPairs = 6;
inline constexpr int kPairings = 3;
inline constexpr uint8_t kAllSlots = 0xF;

// Pairs in the order (0 1) (2 3) (0 2) (1 3) (0 3) (1 2), so that pairing k (1 .. 3) is made of
// pairs 2k-2 and 2k-1.
inline constexpr int kSlotA[kPairs] = {0, 2, 0, 1, 0, 1};
inline constexpr int kSlotB[kPairs] = {1, 3, 2, 3, 3, 2};
// The live-slot bits a pair needs.
inline constexpr uint8_t kPairMask[kPairs] = {0x3, 0xC, 0x5, 0xA, 0x9, 0x6};
// The pair two slots form, -1 on the diagonal.
inline constexpr int kPairOf[kSlots][kSlots] = {{-1, 0, 2, 4}, {0, -1, 5, 3}, {2, 5, -1, 1}, {4, 3, 1, -1}};

constexpr int PairingOf(int pair) { return pair / 2 + 1; }

// The slot paired with slot in pairing k (1 .. 3).
constexpr int PartnerIn(int slot, int pairing)
{
    for (int pair = 2 * pairing - 2; pair < 2 * pairing; ++pair) {
        if (kSlotA[pair] == slot) return kSlotB[pair];
        if (kSlotB[pair] == slot) return kSlotA[pair];
    }
    return -1;
}

// The pair formed by the two live slots of a picture with two tiles left, -1 otherwise.
constexpr int PairOfLive(uint8_t live)
{
    for (int pair = 0; pair < kPairs; ++pair)
        if (kPairMask[pair] == live) return pair;
    return -1;
}

// One picture in one position of the search.
struct PictureState {
    uint8_t live = 0;     // bit per live slot
    uint8_t pairing = 0;  // the decided pairing 1 .. 3, 0 while undecided (always with two left)
    uint8_t linked = 0;   // bit per pair known to link in this position
};

// May the tiles in the two slots leave as a pair: both live, and paired when the picture's
// pairing is decided?
constexpr bool MayPair(const PictureState& st, int slot, int other)
{
    const int pair = kPairOf[slot][other];
    return pair >= 0 && (st.live & kPairMask[pair]) == kPairMask[pair] &&
           (st.pairing == 0 || PairingOf(pair) == st.pairing);
}

}  // namespace pw::solver
