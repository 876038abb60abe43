// CResourceSystem: the one place that knows the game's definition files and keys: the board
// layouts, the game timers, positioned picture sets, text styles and titled pictures
// (ResourceSystem.cpp), and the loaders that fill every window and control from its screen
// definition (ControlLoaders.cpp). The board reads its part through CBoardResources.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Game/Board/BoardResources.h"
#include "Game/Board/BoardTypes.h"
#include "Game/Definitions/GameTimers.h"
#include "Game/Definitions/Layout.h"

class CIniReader;
class MFile;
class CGuiWnd;
class CGuiButton;
class CGuiCheckBox;
class CGuiStatic;
class CGuiProgress;
class CGuiScrollBar;
class CGuiEdit;
class CToyAniData;

class CResourceSystem : public CBoardResources {
public:
    // The program's one resource system (over the program's one INI reader).
    static CResourceSystem& Instance();
    // A resource system over a given reader (tests and tools).
    explicit CResourceSystem(CIniReader& reader);

    // Keeps the file interface used for layout files, then loads the game timers.
    int Init(MFile* pMFile);
    MFile* GetMFile() const { return m_pMFile; }

    // The layout list, read on first use; a layout file that cannot be read or has the wrong
    // size, and a configuration without layouts, end the program.
    const CLayoutList& GetLayoutList() override;
    int GetLayoutCount();
    // Layout n modulo the layout count.
    const CLayout& GetLayout(int n);
    const std::string& GetLayoutName(int n);

    const GameTimers& GetGameTimers() const override { return m_Timers; }

    // From the game-level file of N, section C: AniPath, PosX, PosY, ImageAmount and the
    // titles TitleImage0 ..; the titles are appended to the list.
    void LoadImageSet(const char* N, const char* C, BoardPoint& ptPos, std::string& strAniPath,
                      std::vector<std::string>& vecTitles);
    // From the game-level file of N, section C: PosX, PosY, Font and FontSize (the spacing).
    void LoadTextStyle(const char* N, const char* C, BoardPoint& ptPos, std::string& strFont, int& nSpacing) override;
    // From the screen definition file of window W, section C: AniPath, PosX, PosY, Title.
    void LoadTitledImage(const char* W, const char* C, BoardPoint& ptPos, std::string& strAniPath,
                         std::string& strTitle);

    // "ini/<name>.ini" and "ini/gui/<window>.ini".
    static std::string GameFile(const char* name);
    static std::string ScreenFile(const char* window);
    std::string GetGameFile(const char* name) const override { return GameFile(name); }

    CIniReader& GetReader() override { return m_Reader; }

    // Control loaders (ControlLoaders.cpp): each fills a control from section C of the screen
    // definition file of window W (LoadWindow: section W), after the keys every control shares
    // (rectangle, image offset, text colour, font, base image). A null control is left alone.
    // Missing required keys end the program.
    void LoadWindow(const char* W, CGuiWnd* pWnd);
    void LoadButton(const char* W, const char* C, CGuiButton* pButton);
    // Check boxes and radio buttons.
    void LoadCheckBox(const char* W, const char* C, CGuiCheckBox* pCheckBox);
    void LoadStatic(const char* W, const char* C, CGuiStatic* pStatic);
    void LoadProgress(const char* W, const char* C, CGuiProgress* pProgress);
    void LoadScrollBar(const char* W, const char* C, CGuiScrollBar* pScrollBar);
    void LoadEdit(const char* W, const char* C, CGuiEdit* pEdit);
    // AniPath into strAniPath, then ImageAmount titles TitleCheckImage0 .. appended to the list.
    void LoadImageList(const char* W, const char* C, std::string& strAniPath, std::vector<std::string>& vecTitles);

private:
    // The shared keys of every control loader and of LoadWindow, read from the current section.
    void LoadCommon(CGuiWnd* pWnd);
    // A picture handle for (AniPath, title); "pToyAniData" is fatal when none can be made.
    static std::unique_ptr<CToyAniData> MakeImage(const std::string& strAniPath, const std::string& strTitle);
    // Points the reader at section C of W's screen definition file.
    void SelectControl(const char* W, const char* C);

    void LoadTimers();
    void LoadLayouts();
    CLayout LoadLayoutFile(const std::string& fileName);

    CIniReader& m_Reader;
    MFile* m_pMFile = nullptr;
    GameTimers m_Timers;
    CLayoutList m_Layouts;
    bool m_bLayoutsLoaded = false;
};
