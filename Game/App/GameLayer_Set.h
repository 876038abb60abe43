// GameLayer_Set: the setup layer: the background picture, the setup window, and the start or
// resumption of a game on the game layer.
#pragma once

#include <cstdint>
#include <string>

#include "Game/App/GameLayer.h"
#include "Game/Board/BoardTypes.h"
#include "Game/Screens/GameSetWnd.h"

class GameLayer_Set : public GameLayer, public CSetupOwner {
public:
    explicit GameLayer_Set(const GameServices& services);

    // The base Init, then the background picture of "GameSetWnd".
    int Init(CLayerManager* pManager, pw::TextEditModel* pEditWnd) override;
    // Reads the saved game into the game layer's board and offers it (Load Game) when there is
    // one; after a cleared board whose time did not make the table, shows its short result.
    int OnEnter() override;
    void OnFrame() override;

    // A new game with the tile set and layout on the game layer, then the game screen.
    void StartGame(int nTileID, int nLayoutID) override;
    // The same with the deal the number names.
    void StartDeal(int nTileID, int nLayoutID, uint32_t nDealNumber) override;
    // The saved game the game layer loaded, then the game screen.
    void ResumeGame() override;

    // The setup screen this layer made; null while it has none.
    GameSetWnd* GetSetWnd() const { return m_pWnd != nullptr ? m_pSetWnd : nullptr; }
    const std::string& GetBackAniPath() const { return m_strBackAniPath; }
    const std::string& GetBackTitle() const { return m_strBackTitle; }

protected:
    CGameWnd* MakeWnd() override;

private:
    GameSetWnd* m_pSetWnd = nullptr;
    BoardPoint m_ptBack;
    std::string m_strBackAniPath;
    std::string m_strBackTitle;
};
