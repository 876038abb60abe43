// CSolver: a depth-first search over pairings with safe removals, relaxed-game cut-offs,
// probing, a table of lost positions and restarts, kept on an explicit stack so that it can
// stop and resume anywhere.
#include "Game/Board/Solver.h"

#include <algorithm>
#include <bit>

using namespace pw::solver;

namespace {

// Bits per picture in a position key: four live slots and a two-bit pairing.
constexpr int kKeyBits = 6;

// Sorts the tiles by picture, then in reading order, into order; fills the grid. The verdict
// on the board before any search, as CSolver::Precheck describes it.
CSolver::Result Classify(int w, int h, const std::vector<SolverTile>& tiles, std::vector<int>& order, CLinkGrid& grid)
{
    if (!grid.Reset(w, h)) return tiles.empty() ? CSolver::Result::Winnable : CSolver::Result::Unknown;
    for (const SolverTile& tile : tiles) {
        const BoardPoint c = tile.cell;
        if (c.x < 0 || c.y < 0 || c.x >= w || c.y >= h || grid.IsFilled(c.x, c.y)) return CSolver::Result::Unknown;
        grid.Fill(c.x, c.y);
    }
    order.resize(tiles.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&tiles](int a, int b) {
        const SolverTile& ta = tiles[static_cast<size_t>(a)];
        const SolverTile& tb = tiles[static_cast<size_t>(b)];
        if (ta.nPicture != tb.nPicture) return ta.nPicture < tb.nPicture;
        return ta.cell.y != tb.cell.y ? ta.cell.y < tb.cell.y : ta.cell.x < tb.cell.x;
    });
    bool odd = false;
    for (size_t i = 0; i < order.size();) {
        const int picture = tiles[static_cast<size_t>(order[i])].nPicture;
        size_t j = i;
        while (j < order.size() && tiles[static_cast<size_t>(order[j])].nPicture == picture) ++j;
        if (j - i > kSlots) return CSolver::Result::Unknown;
        odd = odd || (j - i) % 2 != 0;
        i = j;
    }
    if (odd) return CSolver::Result::Unwinnable;
    return tiles.empty() ? CSolver::Result::Winnable : CSolver::Result::Running;
}

// Term i (from 1) of the Luby sequence: 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ...
int64_t Luby(int64_t i)
{
    for (;;) {
        int k = 1;
        while ((int64_t{1} << k) - 1 < i) ++k;
        if ((int64_t{1} << k) - 1 == i) return int64_t{1} << (k - 1);
        i -= (int64_t{1} << (k - 1)) - 1;
    }
}

}  // namespace

CSolver::Result CSolver::Precheck(int nWidth, int nHeight, const std::vector<SolverTile>& vecTiles)
{
    std::vector<int> order;
    CLinkGrid grid;
    return Classify(nWidth, nHeight, vecTiles, order, grid);
}

// ---------------------------------------------------------------- setting up

// Pictures get consecutive numbers in order of picture value; each keeps four slots.
void CSolver::LoadPictures(const std::vector<SolverTile>& vecTiles)
{
    const std::vector<int>& order = m_vecSorted;
    m_vecCells.clear();
    m_vecInitial.clear();
    for (size_t i = 0; i < order.size();) {
        const int picture = vecTiles[static_cast<size_t>(order[i])].nPicture;
        PictureState st;
        int slot = 0;
        for (; i < order.size() && vecTiles[static_cast<size_t>(order[i])].nPicture == picture; ++i, ++slot) {
            m_vecCells.push_back(vecTiles[static_cast<size_t>(order[i])].cell);
            st.live |= static_cast<uint8_t>(1u << slot);
        }
        for (; slot < kSlots; ++slot) m_vecCells.push_back({});
        m_vecInitial.push_back(st);
    }
    m_nPictures = static_cast<int>(m_vecInitial.size());
}

void CSolver::Start(int nWidth, int nHeight, const std::vector<SolverTile>& vecTiles, int64_t nNodeBudget)
{
    m_nTiles = static_cast<int>(vecTiles.size());
    m_nLive = m_nTiles;
    m_nFewestLeft = m_nTiles;
    m_nNodes = 0;
    m_nBudget = nNodeBudget;
    m_bStarted = false;
    m_bProbing = m_Options.bProbing && !m_Options.bRestarts;
    m_nRestarts = 0;
    m_nSinceRestart = 0;
    m_vecMoves.clear();
    m_vecTrail.clear();
    m_vecFrames.clear();
    m_nPictures = 0;
    m_Result = Classify(nWidth, nHeight, vecTiles, m_vecSorted, m_Grid);
    if (m_Result != Result::Running) return;
    LoadPictures(vecTiles);
    // Each branch decides one picture's pairing, so no line is deeper than the pictures.
    const size_t depths = static_cast<size_t>(m_nPictures) + 1;
    m_nKeyWords = (m_nPictures * kKeyBits + 63) / 64;
    m_vecStates.resize(depths * static_cast<size_t>(m_nPictures));
    m_vecKeys.resize(depths * static_cast<size_t>(m_nKeyWords));
    m_vecViable.assign(static_cast<size_t>(m_nPictures), 0);
    m_vecFrames.reserve(depths);
    m_vecTrail.reserve(static_cast<size_t>(m_nTiles));
    m_Relaxed.Reset(m_vecCells.data(), m_nPictures);
    // Room for every lost position the budget allows, within reason.
    int bits = 10;
    while (bits < 16 && (int64_t{1} << bits) < nNodeBudget) ++bits;
    m_Lost.Reset(m_nKeyWords, bits);
}

CSolver::Result CSolver::Solve(int nWidth, int nHeight, const std::vector<SolverTile>& vecTiles, int64_t nNodeBudget)
{
    Start(nWidth, nHeight, vecTiles, nNodeBudget);
    return Step(nNodeBudget);
}

// ---------------------------------------------------------------- safe removals

bool CSolver::Links(int picture, int pair, PictureState& st)
{
    const uint8_t bit = static_cast<uint8_t>(1u << pair);
    if (st.linked & bit) return true;
    const BoardPoint a = CellOf(picture, kSlotA[pair]);
    const BoardPoint b = CellOf(picture, kSlotB[pair]);
    if (!m_Grid.CanLink(a.x, a.y, b.x, b.y)) return false;
    st.linked |= bit;
    return true;
}

void CSolver::Remove(int picture, int pair, PictureState& st)
{
    const BoardPoint a = CellOf(picture, kSlotA[pair]);
    const BoardPoint b = CellOf(picture, kSlotB[pair]);
    m_Grid.Empty(a.x, a.y);
    m_Grid.Empty(b.x, b.y);
    st.live = static_cast<uint8_t>(st.live & ~kPairMask[pair]);
    if (std::popcount(st.live) <= 2) st.pairing = 0;
    m_vecTrail.push_back(picture * kSlots + kSlotA[pair]);
    m_vecTrail.push_back(picture * kSlots + kSlotB[pair]);
    m_nLive -= 2;
}

// A picture whose four tiles can all go now, by its own moves, pair after pair.
bool CSolver::RemoveWholePicture(int picture, PictureState& st)
{
    for (int first = 0; first < kPairs; ++first) {
        if (!Links(picture, first, st)) continue;
        const int second = first ^ 1;
        // What links with the first pair gone need not link with it back.
        const uint8_t linked = st.linked;
        Remove(picture, first, st);
        if (Links(picture, second, st)) {
            Remove(picture, second, st);
            return true;
        }
        UndoTo(m_vecTrail.size() - 2);
        st.live = kAllSlots;
        st.linked = linked;
    }
    return false;
}

// One sweep over the pictures making every safe removal it meets; true when it made any.
bool CSolver::RemoveOnePass(PictureState* states)
{
    bool removed = false;
    for (int p = 0; p < m_nPictures; ++p) {
        PictureState& st = states[p];
        if (std::popcount(st.live) == 2) {
            const int pair = PairOfLive(st.live);
            if (Links(p, pair, st)) {
                Remove(p, pair, st);
                removed = true;
            }
        } else if (st.live == kAllSlots && st.pairing != 0) {
            // A decided picture gives up each of its pairs as soon as that pair links; the
            // other pair is then the picture's last two tiles.
            for (int pair = 2 * st.pairing - 2; pair < 2 * st.pairing; ++pair)
                if (Links(p, pair, st)) {
                    Remove(p, pair, st);
                    removed = true;
                    break;
                }
        } else if (st.live == kAllSlots && m_Options.bSafeQuads && RemoveWholePicture(p, st)) {
            removed = true;
        }
    }
    return removed;
}

void CSolver::RemoveSafely(int depth)
{
    PictureState* states = StatesAt(depth);
    while (RemoveOnePass(states)) {
    }
}

// ---------------------------------------------------------------- positions

void CSolver::MakeKey(const PictureState* states, uint64_t* key) const
{
    std::fill(key, key + m_nKeyWords, 0);
    for (int p = 0; p < m_nPictures; ++p) {
        const uint64_t bits = static_cast<uint64_t>(states[p].live) | static_cast<uint64_t>(states[p].pairing) << 4;
        const int at = p * kKeyBits;
        key[at / 64] |= bits << (at % 64);
        if (at % 64 > 64 - kKeyBits) key[at / 64 + 1] |= bits >> (64 - at % 64);
    }
}

// Probes every undecided picture's pairings with the relaxed game. Deciding a picture with a
// single surviving pairing can make removals safe, which can even empty the board.
CSolver::Verdict CSolver::ProbePictures(int depth)
{
    PictureState* states = StatesAt(depth);
    bool decided = false;
    for (int p = 0; p < m_nPictures; ++p) {
        PictureState& st = states[p];
        if (st.live != kAllSlots || st.pairing != 0) continue;
        uint8_t viable = 0;
        for (int k = 1; k <= kPairings; ++k)
            if (m_Relaxed.Probe(m_Grid, states, p, k)) viable |= static_cast<uint8_t>(1u << k);
        m_vecViable[static_cast<size_t>(p)] = viable;
        if (viable == 0) return Verdict::Lost;
        if (std::popcount(viable) == 1) {
            st.pairing = static_cast<uint8_t>(std::countr_zero(viable));
            decided = true;
        }
    }
    if (decided) {
        RemoveSafely(depth);
        m_nFewestLeft = std::min(m_nFewestLeft, m_nLive);
        if (m_nLive == 0) return Verdict::Won;
    }
    return Verdict::Open;
}

CSolver::Verdict CSolver::Examine(int depth)
{
    PictureState* states = StatesAt(depth);
    for (int p = 0; p < m_nPictures; ++p) m_vecViable[static_cast<size_t>(p)] = 0xE;
    if (m_Options.bRelaxedCheck && !m_Relaxed.Play(m_Grid, states)) return Verdict::Lost;
    return m_bProbing ? ProbePictures(depth) : Verdict::Open;
}

// Makes the safe removals of a new position and either wins, finds it lost, or pushes a frame
// to try its pairings. True when the board is empty.
bool CSolver::EnterPosition(int depth)
{
    ++m_nNodes;
    ++m_nSinceRestart;
    RemoveSafely(depth);
    m_nFewestLeft = std::min(m_nFewestLeft, m_nLive);
    if (m_nLive == 0) return true;
    PictureState* states = StatesAt(depth);
    uint64_t* key = KeyAt(depth);
    MakeKey(states, key);
    Frame frame;
    frame.hash = CPositionTable::Hash(key, m_nKeyWords);
    if (m_Options.bRememberLost && m_Lost.Contains(frame.hash, key)) return false;
    const Verdict verdict = Examine(depth);
    if (verdict == Verdict::Won) return true;
    frame.picture = verdict == Verdict::Lost ? -1 : ChooseBranch(states);
    if (frame.picture < 0) {
        // Decisions the probes forced follow from the position, so the key from before them
        // names the same lost position.
        if (m_Options.bRememberLost) m_Lost.Insert(frame.hash, key);
        return false;
    }
    OrderPairings(frame.picture, states[frame.picture], frame);
    frame.trailMark = m_vecTrail.size();
    m_vecFrames.push_back(frame);
    return false;
}

// ---------------------------------------------------------------- branching

// A different but fixed order of equal choices for every restart.
uint64_t CSolver::Shake(uint64_t value) const
{
    if (m_nRestarts == 0) return value;
    uint64_t key[2] = {static_cast<uint64_t>(m_nRestarts), value};
    return CPositionTable::Hash(key, 2);
}

// The pairings the probes left, those with a pair that links now first.
void CSolver::OrderPairings(int picture, PictureState& st, Frame& frame)
{
    struct Choice {
        int pairing;
        int score;
        uint64_t tie;
    };
    Choice choices[kPairings];
    int count = 0;
    for (int k = 1; k <= kPairings; ++k) {
        if (!(m_vecViable[static_cast<size_t>(picture)] >> k & 1u)) continue;
        const bool links = Links(picture, 2 * k - 2, st) || Links(picture, 2 * k - 1, st);
        choices[count++] = {k, m_Options.bOrderPairings && links ? 0 : 1,
                            Shake(static_cast<uint64_t>(picture * 4 + k))};
    }
    // Insertion sort: at most three choices.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0; --j) {
            const Choice& a = choices[j - 1];
            const Choice& b = choices[j];
            if (a.score < b.score || (a.score == b.score && a.tie <= b.tie)) break;
            std::swap(choices[j - 1], choices[j]);
        }
    frame.count = count;
    frame.next = 0;
    for (int i = 0; i < count; ++i) frame.order[i] = static_cast<uint8_t>(choices[i].pairing);
}

// The undecided picture to branch on: the one with the fewest pairings left by the probes,
// among those first the ones with a pair that links now, so that a branch removes tiles.
// -1 when no pair links anywhere: no move is left at all.
int CSolver::ChooseBranch(PictureState* states)
{
    int best = -1;
    uint64_t bestScore = ~uint64_t{0};
    bool anyMove = false;
    for (int p = 0; p < m_nPictures; ++p) {
        PictureState& st = states[p];
        if (st.live != kAllSlots || st.pairing != 0) continue;
        bool links = false;
        for (int pair = 0; pair < kPairs; ++pair) links = Links(p, pair, st) || links;
        anyMove = anyMove || links;
        const uint64_t rank =
            static_cast<uint64_t>(std::popcount(m_vecViable[static_cast<size_t>(p)])) * 2 + (links ? 0 : 1);
        const uint64_t score = rank << 56 | (Shake(static_cast<uint64_t>(p)) & ((uint64_t{1} << 56) - 1));
        if (score < bestScore) {
            bestScore = score;
            best = p;
        }
    }
    return anyMove ? best : -1;
}

// ---------------------------------------------------------------- the search

void CSolver::UndoTo(size_t mark)
{
    for (size_t i = mark; i < m_vecTrail.size(); ++i) {
        const int tile = m_vecTrail[i];
        const BoardPoint c = CellOf(tile / kSlots, tile % kSlots);
        m_Grid.Fill(c.x, c.y);
    }
    m_nLive += static_cast<int>(m_vecTrail.size() - mark);
    m_vecTrail.resize(mark);
}

bool CSolver::RestartDue() const
{
    return m_Options.bRestarts && m_nSinceRestart >= kRestartUnit * Luby(m_nRestarts + 1);
}

// Drops the whole line and starts again from the board as given. Lost positions stay known.
bool CSolver::Restart()
{
    ++m_nRestarts;
    m_nSinceRestart = 0;
    m_bProbing = m_Options.bProbing && m_nNodes >= kPlainPositions;
    m_vecFrames.clear();
    UndoTo(0);
    std::copy(m_vecInitial.begin(), m_vecInitial.end(), StatesAt(0));
    return EnterPosition(0);
}

void CSolver::Finish(Result result)
{
    m_Result = result;
    m_vecFrames.clear();
    if (result != Result::Winnable) return;
    m_vecMoves.clear();
    for (size_t i = 0; i + 1 < m_vecTrail.size(); i += 2) {
        const int a = m_vecTrail[i], b = m_vecTrail[i + 1];
        m_vecMoves.push_back({CellOf(a / kSlots, a % kSlots), CellOf(b / kSlots, b % kSlots)});
    }
}

CSolver::Result CSolver::Step(int64_t nNodes)
{
    if (m_Result != Result::Running) return m_Result;
    const int64_t stop = m_nNodes + std::max<int64_t>(nNodes, 1);
    if (!m_bStarted) {
        m_bStarted = true;
        std::copy(m_vecInitial.begin(), m_vecInitial.end(), StatesAt(0));
        if (EnterPosition(0)) {
            Finish(Result::Winnable);
            return m_Result;
        }
    }
    while (!m_vecFrames.empty()) {
        const int depth = static_cast<int>(m_vecFrames.size()) - 1;
        Frame& frame = m_vecFrames.back();
        UndoTo(frame.trailMark);
        if (frame.next == frame.count) {
            if (m_Options.bRememberLost) m_Lost.Insert(frame.hash, KeyAt(depth));
            m_vecFrames.pop_back();
            continue;
        }
        // Only entering a position costs budget: a search that has looked at all it needed
        // ends with its answer even when that took the whole budget.
        if (m_nNodes >= m_nBudget) {
            Finish(Result::Unknown);
            return m_Result;
        }
        if (m_nNodes >= stop) return m_Result;
        if (RestartDue()) {
            if (Restart()) {
                Finish(Result::Winnable);
                return m_Result;
            }
            continue;
        }
        const int pairing = frame.order[frame.next++];
        const int picture = frame.picture;
        std::copy_n(StatesAt(depth), m_nPictures, StatesAt(depth + 1));
        StatesAt(depth + 1)[picture].pairing = static_cast<uint8_t>(pairing);
        if (EnterPosition(depth + 1)) {
            Finish(Result::Winnable);
            return m_Result;
        }
    }
    Finish(Result::Unwinnable);
    return m_Result;
}
