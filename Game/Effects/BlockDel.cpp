// BlockDel: explosions and the line of pieces along a link path.
#include "Game/Effects/BlockDel.h"

#include <algorithm>
#include <cstdlib>

#include "Game/Board/Random.h"
#include "Game/Definitions/IniReader.h"
#include "Game/Resource/ResourceSystem.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Graphics/MGraphics.h"

namespace {
// The name of the game-scene definition file, which ReadDefinition resolves through
// CResourceSystem::GameFile.
constexpr const char* kGameScene = "GameScene";

BoardPoint ToBoardPoint(const MIniPoint& pt) { return {pt.x, pt.y}; }

// Returns false when pGraphics is null or GetFrameSize reports failure.
[[nodiscard]] bool FrameSize(MGraphics* pGraphics, const std::string& path, const std::string& title, int size[2])
{
    return pGraphics != nullptr && pGraphics->GetFrameSize(path.c_str(), title.c_str(), 0, size) != 0;
}
}  // namespace

// Init puts one explosion at each end of the path. It then lays a straight run of pieces along
// each pair of consecutive path points, so a path of four points gives three runs.
void BlockDel::Init(const std::vector<BoardPoint>& vecPoints, CIniReader& reader, MGraphics* pGraphics, CRandom& random)
{
    m_vecPoints = vecPoints;
    // The first and last points are taken as the two tiles of the pair, so a path needs at least
    // both ends.
    ASSERT(m_vecPoints.size() >= 2);
    ReadDefinition(reader);
    MeasureFrames(pGraphics);

    // The lists are emptied first, so calling Init again on the same object starts a fresh effect
    // instead of adding to the old one.
    m_vecBombs.clear();
    m_vecBombs.push_back({m_vecPoints.front().x, m_vecPoints.front().y, 0});
    m_vecBombs.push_back({m_vecPoints.back().x, m_vecPoints.back().y, 0});
    m_vecLinesH.clear();
    m_vecLinesV.clear();
    for (size_t i = 0; i + 1 < m_vecPoints.size(); ++i) {
        LayPieces(m_vecPoints[i], m_vecPoints[i + 1], random);
    }
}

void BlockDel::ReadDefinition(CIniReader& reader)
{
    // Both sections come from the game-scene file, and every key is read as required.
    reader.SetIniFileName(CResourceSystem::GameFile(kGameScene).c_str());
    reader.SetAppName("BombAni");
    m_strBombAniPath = reader.ReadStr("AniPath", pw::kIniRequired, "");
    m_strBombAniTitle = reader.ReadStr("AniTitle", pw::kIniRequired, "");
    m_ptBombOffset = ToBoardPoint(reader.ReadPoint("OffsetPos", pw::kIniRequired, 0, 0));
    reader.SetAppName("LineAni");
    m_strLineAniPath = reader.ReadStr("AniPath", pw::kIniRequired, "");
    m_strLineAniTitle1 = reader.ReadStr("AniTitle1", pw::kIniRequired, "");
    m_strLineAniTitle2 = reader.ReadStr("AniTitle2", pw::kIniRequired, "");
    m_ptLineOffset1 = ToBoardPoint(reader.ReadPoint("OffsetPos1", pw::kIniRequired, 0, 0));
    m_ptLineOffset2 = ToBoardPoint(reader.ReadPoint("OffsetPos2", pw::kIniRequired, 0, 0));
    m_nWidthSpace = reader.ReadInt("WidthSpace", pw::kIniRequired, 0);
    m_nHeightSpace = reader.ReadInt("HeightSpace", pw::kIniRequired, 0);
}

void BlockDel::MeasureFrames(MGraphics* pGraphics)
{
    // Without graphics the explosion has 0 frames, so the first Update ends the effect.
    m_nBombFrames =
        pGraphics != nullptr ? pGraphics->GetFrameCount(m_strBombAniPath.c_str(), m_strBombAniTitle.c_str()) : 0;
    int size[2] = {0, 0};
    // The width comes from the horizontal piece (title 1) and the height from the vertical piece
    // (title 2). Horizontal runs step by width and vertical runs by height.
    VERIFY(FrameSize(pGraphics, m_strLineAniPath, m_strLineAniTitle1, size));
    m_nPieceWidth = size[0];
    VERIFY(FrameSize(pGraphics, m_strLineAniPath, m_strLineAniTitle2, size));
    m_nPieceHeight = size[1];
    m_nLineFrames = pGraphics->GetFrameCount(m_strLineAniPath.c_str(), m_strLineAniTitle1.c_str());
}

// Worked examples. Length 100 with step 30 leaves a remainder of 10, which is at most 15, so 3
// pieces start at offset 5. Length 100 with step 35 leaves 30, which is more than 17, so 3 pieces
// start at (30 - 35) / 2 = -2 and overhang by 2 and 3.
BlockDel::Run BlockDel::LayRun(int nLength, int nStep)
{
    Run run;
    if (nStep <= 0) {
        return run;
    }
    const int nRemainder = nLength % nStep;
    if (nRemainder > nStep / 2) {
        // One extra piece, centred: the row overhangs both ends by the same amount.
        run.nCount = nLength / nStep + 1;
        run.nOffset = (nRemainder - nStep) / 2;
    } else {
        run.nCount = nLength / nStep;
        run.nOffset = nRemainder / 2;
    }
    return run;
}

void BlockDel::LayPieces(BoardPoint a, BoardPoint b, CRandom& random)
{
    // Segments are taken as axis-aligned: equal y means a horizontal run, and anything else is
    // laid vertically down the column of the upper point.
    if (a.y == b.y) {
        const int nStep = m_nPieceWidth + m_nWidthSpace;
        const Run run = LayRun(std::abs(b.x - a.x), nStep);
        // Pieces are laid from the smaller coordinate whichever way the path runs, so the same run
        // comes out the same in both directions.
        const BoardPoint& left = a.x <= b.x ? a : b;
        for (int i = 0; i < run.nCount; ++i) {
            const int x = left.x + run.nOffset + i * nStep;
            // Each piece starts at its own frame drawn from the shared generator, so neighbouring
            // pieces do not animate in step.
            m_vecLinesH.push_back({x, left.y, random.Next(0, m_nLineFrames)});
        }
    } else {
        const int nStep = m_nPieceHeight + m_nHeightSpace;
        const Run run = LayRun(std::abs(b.y - a.y), nStep);
        const BoardPoint& top = a.y <= b.y ? a : b;
        for (int i = 0; i < run.nCount; ++i) {
            const int y = top.y + run.nOffset + i * nStep;
            m_vecLinesV.push_back({top.x, y, random.Next(0, m_nLineFrames)});
        }
    }
}

// Pieces advance without limit; only the explosions decide the end. Both start at frame 0 and
// advance together, so with 10 explosion frames Update returns 1 nine times and 0 on the tenth
// call.
int BlockDel::Update()
{
    for (Sprite& piece : m_vecLinesH) {
        ++piece.nFrame;
    }
    for (Sprite& piece : m_vecLinesV) {
        ++piece.nFrame;
    }
    for (Sprite& bomb : m_vecBombs) {
        if (++bomb.nFrame >= m_nBombFrames) {
            return 0;
        }
    }
    return 1;
}

void BlockDel::Draw(MGraphics* pGraphics) const
{
    if (pGraphics == nullptr) {
        return;
    }
    // Explosions are drawn first and the pieces after them, each kind shifted by its own offset
    // from the definition.
    for (const Sprite& bomb : m_vecBombs) {
        pGraphics->DrawAni(bomb.x + m_ptBombOffset.x, bomb.y + m_ptBombOffset.y, m_strBombAniPath.c_str(),
                           m_strBombAniTitle.c_str(), bomb.nFrame, nullptr, kColorUnchanged, 0);
    }
    for (const Sprite& piece : m_vecLinesH) {
        pGraphics->DrawAni(piece.x + m_ptLineOffset1.x, piece.y + m_ptLineOffset1.y, m_strLineAniPath.c_str(),
                           m_strLineAniTitle1.c_str(), piece.nFrame, nullptr, kColorUnchanged, 0);
    }
    for (const Sprite& piece : m_vecLinesV) {
        pGraphics->DrawAni(piece.x + m_ptLineOffset2.x, piece.y + m_ptLineOffset2.y, m_strLineAniPath.c_str(),
                           m_strLineAniTitle2.c_str(), piece.nFrame, nullptr, kColorUnchanged, 0);
    }
}
