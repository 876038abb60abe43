// BlockDel: the removal effect of one linked pair: an explosion at each tile and an animated
// line of short pieces along the link path. It lasts as many frames as the explosion has.
#pragma once

#include <string>
#include <vector>

#include "Game/Board/BoardOwner.h"
#include "Game/Board/BoardTypes.h"

class CIniReader;
class CRandom;
class MGraphics;

class BlockDel : public CBoardEffect {
public:
    struct Sprite {
        int x = 0;
        int y = 0;
        int nFrame = 0;
    };

    // Reads the effect's definition from the reader, sizes the pieces through the graphics and
    // draws starting frames from the generator (the game's shared one, so that the effects stay
    // in the one sequence with the dealing and the shuffles).
    void Init(const std::vector<BoardPoint>& vecPoints, CIniReader& reader, MGraphics* pGraphics, CRandom& random);
    int Update() override;
    void Draw(MGraphics* pGraphics) const override;

    const std::vector<Sprite>& GetBombs() const { return m_vecBombs; }
    const std::vector<Sprite>& GetHorizontalPieces() const { return m_vecLinesH; }
    const std::vector<Sprite>& GetVerticalPieces() const { return m_vecLinesV; }
    int GetLineFrames() const { return m_nLineFrames; }

    // Where the pieces of one straight run of length nLength go: nCount pieces nStep apart,
    // the first at nOffset from the run's start. A step of 0 or less lays none.
    struct Run {
        int nCount = 0;
        int nOffset = 0;
    };
    static Run LayRun(int nLength, int nStep);

private:
    void ReadDefinition(CIniReader& reader);
    void MeasureFrames(MGraphics* pGraphics);
    void LayPieces(BoardPoint a, BoardPoint b, CRandom& random);

    std::vector<BoardPoint> m_vecPoints;
    std::string m_strBombAniPath;
    std::string m_strBombAniTitle;
    BoardPoint m_ptBombOffset;
    std::string m_strLineAniPath;
    std::string m_strLineAniTitle1;
    std::string m_strLineAniTitle2;
    BoardPoint m_ptLineOffset1;
    BoardPoint m_ptLineOffset2;
    int m_nWidthSpace = 0;
    int m_nHeightSpace = 0;
    std::vector<Sprite> m_vecBombs;
    std::vector<Sprite> m_vecLinesH;
    std::vector<Sprite> m_vecLinesV;
    int m_nBombFrames = 0;
    int m_nLineFrames = 0;
    int m_nPieceWidth = 0;
    int m_nPieceHeight = 0;
};
