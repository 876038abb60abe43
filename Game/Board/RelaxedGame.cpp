// CRelaxedGame: the relaxed game, warm-started from the previous run.
#include "Game/Board/RelaxedGame.h"

#include <cstdlib>
#include <utility>

using namespace pw::solver;

namespace {

bool Neighbours(BoardPoint a, BoardPoint b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

// Bits a .. b of a word, in either order.
uint64_t Band(int a, int b)
{
    if (a > b) std::swap(a, b);
    const uint64_t upTo = b >= 63 ? ~uint64_t{0} : (uint64_t{2} << b) - 1;
    return upTo & ~((uint64_t{1} << a) - 1);
}

}  // namespace

void CRelaxedGame::Reset(const BoardPoint* pCells, int nPictures)
{
    m_pCells = pCells;
    m_nTiles = nPictures * kSlots;
    const size_t tiles = static_cast<size_t>(m_nTiles);
    m_vecOrder.resize(tiles);
    for (int tile = 0; tile < m_nTiles; ++tile) m_vecOrder[static_cast<size_t>(tile)] = tile;
    m_vecPartner.assign(tiles, -1);
    m_vecPath.assign(tiles, {});
    m_vecMates.assign(tiles, 0);
    m_vecRowBand.assign(tiles, 0);
    m_vecColumnBand.assign(tiles, 0);
    m_vecLeft.reserve(tiles);
    m_vecHeld.reserve(tiles);
}

void CRelaxedGame::FindMates(int picture, PictureState st)
{
    for (int slot = 0; slot < kSlots; ++slot) {
        const int tile = picture * kSlots + slot;
        const BoardPoint cell = CellOf(tile);
        uint8_t mates = 0;
        uint64_t rows = 0, columns = 0;
        for (int other = 0; other < kSlots; ++other) {
            if (!MayPair(st, slot, other)) continue;
            mates |= static_cast<uint8_t>(1u << other);
            const BoardPoint mate = CellOf(picture * kSlots + other);
            rows |= Band(cell.y, mate.y);
            columns |= Band(cell.x, mate.x);
        }
        m_vecMates[static_cast<size_t>(tile)] = mates;
        m_vecRowBand[static_cast<size_t>(tile)] = rows;
        m_vecColumnBand[static_cast<size_t>(tile)] = columns;
    }
}

bool CRelaxedGame::Leaves(int tile, bool bRecord)
{
    const int base = tile - tile % kSlots;
    const BoardPoint cell = CellOf(tile);
    const uint8_t mates = m_vecMates[static_cast<size_t>(tile)];
    const int known = m_vecPartner[static_cast<size_t>(tile)];
    if (known >= 0 && (mates >> known & 1u) &&
        m_Grid.PathClear(cell, m_vecPath[static_cast<size_t>(tile)], CellOf(base + known)))
        return true;
    // Most tiles of a crowded board are boxed in; such a tile links only with a neighbour.
    const bool boxedIn = !m_Grid.HasOpenSide(cell.x, cell.y);
    for (int other = 0; other < kSlots; ++other) {
        if (!(mates >> other & 1u)) continue;
        const BoardPoint partner = CellOf(base + other);
        LinkPath path{cell, partner};
        if (boxedIn ? !Neighbours(cell, partner) : !m_Grid.FindLink(cell, partner, path)) continue;
        if (bRecord) {
            m_vecPartner[static_cast<size_t>(tile)] = static_cast<int8_t>(other);
            m_vecPath[static_cast<size_t>(tile)] = path;
        }
        return true;
    }
    return false;
}

// Every cell of a path lies in the band of rows or the band of columns between its two ends,
// so only a cell emptied in one of a held tile's bands since it was last tried can open a path
// for it; trying it again after any other would only repeat the same searches.
bool CRelaxedGame::MayHaveOpened(const Held& held) const
{
    const uint64_t rows = m_vecRowBand[static_cast<size_t>(held.tile)];
    const uint64_t columns = m_vecColumnBand[static_cast<size_t>(held.tile)];
    for (size_t i = held.seen; i < m_vecLeft.size(); ++i) {
        const BoardPoint cell = CellOf(m_vecLeft[i]);
        if ((rows >> cell.y & 1u) || (columns >> cell.x & 1u)) return true;
    }
    return false;
}

bool CRelaxedGame::Run(const CLinkGrid& grid, const PictureState* pStates, bool bRecord)
{
    m_Grid = grid;
    m_vecLeft.clear();
    m_vecHeld.clear();
    auto tryLeave = [&](int tile) {
        if (!Leaves(tile, bRecord)) return false;
        const BoardPoint cell = CellOf(tile);
        m_Grid.Empty(cell.x, cell.y);
        m_vecLeft.push_back(tile);
        return true;
    };
    for (int tile : m_vecOrder)
        if (((pStates[tile / kSlots].live >> (tile % kSlots)) & 1u) && !tryLeave(tile))
            m_vecHeld.push_back({tile, m_vecLeft.size()});
    // Tiles held back get another chance each time others have left.
    for (bool progress = true; progress && !m_vecHeld.empty();) {
        progress = false;
        size_t kept = 0;
        for (Held held : m_vecHeld) {
            if (MayHaveOpened(held) && tryLeave(held.tile)) {
                progress = true;
                continue;
            }
            held.seen = m_vecLeft.size();
            m_vecHeld[kept++] = held;
        }
        m_vecHeld.resize(kept);
    }
    return m_vecHeld.empty();
}

bool CRelaxedGame::Play(const CLinkGrid& grid, const PictureState* pStates)
{
    for (int picture = 0; picture * kSlots < m_nTiles; ++picture) FindMates(picture, pStates[picture]);
    const bool empties = Run(grid, pStates, true);
    // The next run takes the tiles in the order they left this time, then those that could
    // not leave, then the tiles of other positions in their old places.
    for (const Held& held : m_vecHeld) m_vecLeft.push_back(held.tile);
    for (int tile : m_vecOrder)
        if (!((pStates[tile / kSlots].live >> (tile % kSlots)) & 1u)) m_vecLeft.push_back(tile);
    m_vecOrder.swap(m_vecLeft);
    return empties;
}

// Only the probed picture's mates differ from the Play's; decisions made since that Play are
// not seen, which only makes the probe less strict, never wrong.
bool CRelaxedGame::Probe(const CLinkGrid& grid, const PictureState* pStates, int nPicture, int nPairing)
{
    PictureState st = pStates[nPicture];
    st.pairing = static_cast<uint8_t>(nPairing);
    FindMates(nPicture, st);
    const bool empties = Run(grid, pStates, false);
    FindMates(nPicture, pStates[nPicture]);
    return empties;
}
