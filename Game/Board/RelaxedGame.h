// CRelaxedGame: a looser game than the real one, used by the solver to see early that a position
// is lost. In it a tile may leave as soon as it links with any tile it could still be paired
// with, live or already gone, and its partner stays. Every line of real play is also a line of
// the relaxed game (a pair leaves one tile at a time, the second linking to the cell of the
// first), and leaving only opens paths, so letting every tile that can leave go, until none
// can, decides the relaxed game; if tiles remain, the real game is lost as well.
//
// It is asked once per position and, for the hardest boards, several times more with one
// picture's pairing decided (a probe). Positions asked in a row differ little, so each run
// takes the tiles in the order they left last time and first tries the path each used then:
// checking that a known path is still empty costs a few word operations, a search many.
#pragma once

#include <cstdint>
#include <vector>

#include "Game/Board/BoardTypes.h"
#include "Game/Board/LinkGrid.h"
#include "Game/Board/PictureSlots.h"

class CRelaxedGame {
public:
    // Prepares for a board of nPictures pictures whose tiles are at cells[4p .. 4p+3].
    void Reset(const BoardPoint* pCells, int nPictures);

    // Plays the relaxed game from a position: the grid of its live tiles and its pictures.
    // True when every tile leaves. Remembers how each tile left, for Probe and the next Play.
    bool Play(const CLinkGrid& grid, const pw::solver::PictureState* pStates);
    // Would every tile still leave with the picture's pairing decided as given? Asked after a
    // Play of the same position, whose record it starts from.
    bool Probe(const CLinkGrid& grid, const pw::solver::PictureState* pStates, int nPicture, int nPairing);

private:
    // A tile that could not leave, and how far the list of tiles that left had got then.
    struct Held {
        int tile;
        size_t seen;
    };

    bool Run(const CLinkGrid& grid, const pw::solver::PictureState* pStates, bool bRecord);
    void FindMates(int picture, pw::solver::PictureState st);
    bool Leaves(int tile, bool bRecord);
    bool MayHaveOpened(const Held& held) const;
    BoardPoint CellOf(int tile) const { return m_pCells[tile]; }

    const BoardPoint* m_pCells = nullptr;
    int m_nTiles = 0;
    CLinkGrid m_Grid;
    // Every tile, those that left in the last Play first and in leaving order.
    std::vector<int> m_vecOrder;
    std::vector<int> m_vecLeft;
    std::vector<Held> m_vecHeld;
    // Per tile of this run: the slots it may leave with, and the rows and columns a path to
    // any of them can use (a path runs in the band of rows or of columns between its ends).
    std::vector<uint8_t> m_vecMates;
    std::vector<uint64_t> m_vecRowBand;
    std::vector<uint64_t> m_vecColumnBand;
    // How each tile last left: the slot of its partner (-1 never) and the path taken.
    std::vector<int8_t> m_vecPartner;
    std::vector<LinkPath> m_vecPath;
};
