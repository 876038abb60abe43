// GameLayer_Set: the setup layer: the background picture, the setup window, and the start or
// resumption of a game on the game layer.
#pragma once

#include <cstdint>
#include <string>

#include "Game/App/GameLayer.h"
#include "Game/Board/BoardTypes.h"

class GameSetWnd;

class GameLayer_Set : public GameLayer {
public:
    GameLayer_Set();

    // The base Init, then the background picture of "GameSetWnd".
    int Init(CLayerManager* pManager, pw::TextEditModel* pEditWnd) override;
    // Reads the saved game into the game layer's board and offers it (Load Game) when there is
    // one; after a cleared board whose time did not make the table, shows its short result.
    int OnEnter() override;
    void OnFrame() override;

    // A new game with the tile set and layout on the game layer, then the game screen.
    void StartGame(int nTileID, int nLayoutID);
    // The same with the deal the number names.
    void StartDeal(int nTileID, int nLayoutID, uint32_t nDealNumber);
    // The saved game the game layer loaded, then the game screen.
    void ResumeGame();

    GameSetWnd* GetSetWnd() const;
    const std::string& GetBackAniPath() const { return m_strBackAniPath; }
    const std::string& GetBackTitle() const { return m_strBackTitle; }

private:
    BoardPoint m_ptBack;
    std::string m_strBackAniPath;
    std::string m_strBackTitle;
};
