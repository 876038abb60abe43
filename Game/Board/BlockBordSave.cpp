// BlockBord: the saved game "Save.dat". Writing, reading (checked in full before the board
// is touched), resuming, and the save-or-clear rule used when a game is left.
#include "Game/Board/BlockBord.h"

#include "Game/Data/ByteIo.h"
#include "Game/Data/private/SideRecord.h"
#include "Game/Definitions/Layout.h"
#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/File/Compress.h"

namespace {

constexpr const char* kSaveFileName = "Save.dat";
constexpr const char* kDealFileName = "Deal.dat";
constexpr const char* kRedoFileName = "Redo.dat";
constexpr int kSaveHeaderBytes = 16;
constexpr uint8_t kCellEmpty = 255;
constexpr uint8_t kCellLive = 1;
constexpr uint8_t kCellRemoved = 0;
// A data file carries less than 64 KiB of plain data.
constexpr int kMaxDataFileBytes = 65535;

// What a saved game holds, decoded and checked before any of it reaches the board.
struct SavedCell {
    uint8_t state = kCellEmpty;
    uint8_t type = 0;
};
struct SavedPair {
    int x1, y1, x2, y2;
};
struct SavedGame {
    int nTileID = 0;
    int nLayoutID = 0;
    int nSeconds = 0;
    int nBlockAmount = 0;
    int nWidth = 0;
    int nHeight = 0;
    std::vector<SavedCell> vecCells;
    std::vector<std::vector<SavedPair>> vecUndo;
};

}  // namespace

std::string BlockBord::SaveFilePath() { return pw::UserDataFile(kSaveFileName); }

std::string BlockBord::DealFilePath() { return pw::UserDataFile(kDealFileName); }

std::string BlockBord::RedoFilePath() { return pw::UserDataFile(kRedoFileName); }

// Written after "Save.dat": should the program stop in between, the old record's digest no
// longer matches and the game simply has no number.
void BlockBord::WriteDealRecord(uint64_t nSaveDigest)
{
    std::vector<uint8_t> data;
    if (m_bDealKnown) data = pw::data::Encode(pw::data::DealRecord{m_nDealNumber, m_bDealWinnable, nSaveDigest});
    pw::data::WriteSideRecord(DealFilePath(), data);
}

void BlockBord::ReadDealRecord(uint64_t nSaveDigest)
{
    m_bDealKnown = 0;
    m_bDealWinnable = 0;
    m_nDealNumber = 0;
    pw::data::DealRecord record;
    if (!pw::data::ReadSideRecord(DealFilePath(), nSaveDigest, record)) return;
    m_bDealKnown = 1;
    m_bDealWinnable = record.bWinnableOnly;
    m_nDealNumber = record.nDealNumber;
}

// Written after "Save.dat", like the deal record and for the same reason. Without anything to
// redo the file is left empty, so no record of an earlier save lingers.
void BlockBord::WriteRedoRecord(uint64_t nSaveDigest)
{
    if (m_vecRedo.empty()) {
        pw::data::WriteSideRecord(RedoFilePath(), {});
        return;
    }
    pw::data::RedoRecord record;
    record.nSaveDigest = nSaveDigest;
    record.vecEntries.reserve(m_vecRedo.size());
    for (const auto& entry : m_vecRedo) {
        std::vector<pw::data::RedoPair> pairs;
        pairs.reserve(entry.size());
        for (const LineBlock& pair : entry)
            pairs.push_back({static_cast<uint8_t>(pair.pBlock1->m_nCol), static_cast<uint8_t>(pair.pBlock1->m_nRow),
                             static_cast<uint8_t>(pair.pBlock2->m_nCol), static_cast<uint8_t>(pair.pBlock2->m_nRow)});
        record.vecEntries.push_back(std::move(pairs));
    }
    pw::data::WriteSideRecord(RedoFilePath(), pw::data::Encode(record));
}

// The undone pairs are all on the board again: each names two live tiles of one picture, and no
// tile comes twice. A record that says otherwise is not this game's, and nothing can be redone.
void BlockBord::ReadRedoRecord(uint64_t nSaveDigest)
{
    m_vecRedo.clear();
    pw::data::RedoRecord record;
    if (!pw::data::ReadSideRecord(RedoFilePath(), nSaveDigest, record)) return;
    std::vector<const CBlock*> seen;
    RedoHistory history;
    history.reserve(record.vecEntries.size());
    for (const auto& pairs : record.vecEntries) {
        std::vector<LineBlock> entry;
        entry.reserve(pairs.size());
        for (const pw::data::RedoPair& cells : pairs) {
            CBlock* pBlock1 = GetBlock(cells[0], cells[1]);
            CBlock* pBlock2 = GetBlock(cells[2], cells[3]);
            if (!pBlock1 || !pBlock2 || pBlock1 == pBlock2 || pBlock1->m_bRemoved || pBlock2->m_bRemoved ||
                pBlock1->m_nType != pBlock2->m_nType)
                return;
            for (const CBlock* pBlock : {pBlock1, pBlock2}) {
                for (const CBlock* pSeen : seen)
                    if (pSeen == pBlock) return;
                seen.push_back(pBlock);
            }
            entry.push_back({pBlock1, pBlock2});
        }
        history.push_back(std::move(entry));
    }
    m_vecRedo = std::move(history);
}

int BlockBord::GetSaveSize() const
{
    int size = kSaveHeaderBytes + 2 * m_szBord.w * m_szBord.h;
    for (const auto& entry : m_vecUndo) size += 4 + 4 * static_cast<int>(entry.size());
    return size;
}

int BlockBord::SaveGame()
{
    const int size = GetSaveSize();
    m_bSaveLoaded = 0;
    if (size > kMaxDataFileBytes) {
        // Cannot happen with real layouts; an old save would be offered instead of this game.
        LogError("Save.dat: a saved game of %d bytes does not fit a data file", size);
        ClearSave();
        return 0;
    }
    std::vector<uint8_t> data;
    data.reserve(static_cast<size_t>(size));
    pw::data::ByteWriter out(data);
    out.Int32(m_nTileID);
    out.Int32(m_nLayoutID);
    out.Int32(m_Clock.GetSeconds());
    out.Int32(m_nBlockAmount);
    for (int y = 0; y < m_szBord.h; ++y)
        for (int x = 0; x < m_szBord.w; ++x) {
            const CBlock* pBlock = GetBlock(x, y);
            out.Byte(pBlock ? (pBlock->m_bRemoved ? kCellRemoved : kCellLive) : kCellEmpty);
            out.Byte(pBlock ? static_cast<uint8_t>(pBlock->m_nType) : 0);
        }
    for (const auto& entry : m_vecUndo) {
        out.Int32(static_cast<int32_t>(entry.size()));
        for (const LineBlock& LineBlock : entry) {
            ASSERT(LineBlock.pBlock1 && LineBlock.pBlock2);
            out.Byte(static_cast<uint8_t>(LineBlock.pBlock1->m_nCol));
            out.Byte(static_cast<uint8_t>(LineBlock.pBlock1->m_nRow));
            out.Byte(static_cast<uint8_t>(LineBlock.pBlock2->m_nCol));
            out.Byte(static_cast<uint8_t>(LineBlock.pBlock2->m_nRow));
        }
    }
    if (!WriteDataFile(SaveFilePath().c_str(), data.data(), static_cast<int>(data.size()))) return 0;
    const uint64_t digest = pw::data::DigestOf(data.data(), data.size());
    WriteDealRecord(digest);
    WriteRedoRecord(digest);
    return 1;
}

int BlockBord::ClearSave()
{
    WriteDataFile(DealFilePath().c_str(), nullptr, 0);
    WriteDataFile(RedoFilePath().c_str(), nullptr, 0);
    return WriteDataFile(SaveFilePath().c_str(), nullptr, 0);
}

namespace {

// Every check a damaged file could fail, made on the decoded copy.
bool DecodeSave(const std::vector<uint8_t>& data, const CLayoutList* pLayouts, int nTileSets, int nPictures,
                SavedGame& save)
{
    pw::data::ByteReader in(data.data(), data.size());
    if (!in.Int32(save.nTileID) || !in.Int32(save.nLayoutID) || !in.Int32(save.nSeconds) ||
        !in.Int32(save.nBlockAmount))
        return false;
    if (save.nTileID < 0 || save.nTileID >= nTileSets || save.nSeconds < 0) return false;
    if (!pLayouts || save.nLayoutID < 0 || save.nLayoutID >= pLayouts->GetCount()) return false;
    const CLayout& layout = pLayouts->Get(save.nLayoutID);
    save.nWidth = layout.nWidth;
    save.nHeight = layout.nHeight;

    const size_t cellCount = static_cast<size_t>(save.nWidth) * static_cast<size_t>(save.nHeight);
    if (in.Remaining() < 2 * cellCount) return false;
    save.vecCells.resize(cellCount);
    int live = 0;
    for (SavedCell& cell : save.vecCells) {
        in.Byte(cell.state);
        in.Byte(cell.type);
        if (cell.state == kCellEmpty) continue;
        if (cell.type >= nPictures) return false;
        live += cell.state != kCellRemoved;
    }
    // The count decides when a game is complete; one that disagrees with the cells could
    // never reach 0 (or would go below it).
    if (live != save.nBlockAmount) return false;
    // No tile left: a finished game, nothing to play on (its clock would run forever).
    if (live == 0) return false;

    auto holdsTile = [&save](int x, int y) {
        return x < save.nWidth && y < save.nHeight &&
               save.vecCells[static_cast<size_t>(y) * save.nWidth + x].state != kCellEmpty;
    };
    while (!in.AtEnd()) {
        int32_t count = 0;
        if (!in.Int32(count)) return false;
        std::vector<SavedPair> entry;
        for (int32_t i = 0; i < count; ++i) {
            uint8_t b[4] = {};
            if (in.Remaining() < 4) return false;
            for (uint8_t& byte : b) in.Byte(byte);
            const SavedPair pair{b[0], b[1], b[2], b[3]};
            if (!holdsTile(pair.x1, pair.y1) || !holdsTile(pair.x2, pair.y2)) return false;
            entry.push_back(pair);
        }
        save.vecUndo.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

int BlockBord::LoadGame()
{
    std::vector<uint8_t> data;
    if (!ReadDataFile(SaveFilePath().c_str(), data)) return 0;

    SavedGame save;
    if (!DecodeSave(data, m_pLayouts, static_cast<int>(m_vecBlockTitles.size()), m_nBlockStyleAmount, save)) {
        Clear();
        ResetRows(0, 0);
        m_nBlockAmount = 0;
        m_bSaveLoaded = 0;
        m_bDealKnown = 0;
        return 0;
    }

    m_nTileID = save.nTileID;
    m_nLayoutID = save.nLayoutID;
    m_nSavedSeconds = save.nSeconds;
    m_nBlockAmount = save.nBlockAmount;
    Clear();
    ResetRows(save.nWidth, save.nHeight);
    for (int y = 0; y < save.nHeight; ++y)
        for (int x = 0; x < save.nWidth; ++x) {
            const SavedCell& cell = save.vecCells[static_cast<size_t>(y) * save.nWidth + x];
            if (cell.state == kCellEmpty) continue;
            CBlock* pBlock = NewBlock(cell.type, x, y);
            pBlock->m_bRemoved = cell.state == kCellRemoved ? 1 : 0;
        }
    for (const auto& savedEntry : save.vecUndo) {
        std::vector<LineBlock> entry;
        entry.reserve(savedEntry.size());
        for (const SavedPair& pair : savedEntry)
            entry.push_back({GetBlock(pair.x1, pair.y1), GetBlock(pair.x2, pair.y2)});
        m_vecUndo.push_back(std::move(entry));
    }
    const uint64_t digest = pw::data::DigestOf(data.data(), data.size());
    ReadDealRecord(digest);
    ReadRedoRecord(digest);
    m_bSaveLoaded = 1;
    return 1;
}

void BlockBord::ResumeGame()
{
    if (!m_bSaveLoaded) return;
    m_pSelBlock = nullptr;
    ResetCursor();
    RestartAutoHint();
    m_Clock.Start(m_nSavedSeconds);
    m_bSaveLoaded = 0;
    FindMatches();
    SetUndoAvailable(m_vecUndo.empty() ? 0 : 1);
    SetRedoAvailable(m_vecRedo.empty() ? 0 : 1);
    // A game left at the no-more-moves choices comes back to them.
    if (IsDead()) {
        m_Clock.Stop();
        if (m_pOwner) m_pOwner->OnBoardDead();
    }
}

int BlockBord::SaveOrClear(int bRunning)
{
    // A board without a move is still a game (Undo and Shuffle go on with it); a board without
    // a tile is a finished one.
    if (!bRunning || m_nBlockAmount == 0) {
        ClearSave();
        return 0;
    }
    return SaveGame();
}
