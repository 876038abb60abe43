// BlockBord: configuration from the game scene definitions, read once at start-up.
#include "Game/Board/BlockBord.h"

#include "Game/Board/BoardResources.h"
#include "Game/Definitions/IniReader.h"
#include "MDevice/MDeviceLib/Core/FormatString.h"

namespace {
constexpr const char* kGameScene = "GameScene";
constexpr const char* kBlockSection = "Block";
}  // namespace

int BlockBord::Init(CBoardOwner* pOwner, CBoardResources& resources)
{
    m_pOwner = pOwner;
    CIniReader& reader = resources.GetReader();
    reader.SetIniFileName(resources.GetGameFile(kGameScene).c_str());
    reader.SetAppName(kBlockSection);

    // Every Read below takes its key from the Block section of the GameScene file set just above,
    // and the shared reader keeps that file and section after Init returns.
    m_strAniPath = reader.ReadStr("AniPath", pw::kIniRequired, "");
    const MIniPoint pos = reader.ReadPoint("Pos", pw::kIniRequired, 0, 0);
    const MIniPoint offset = reader.ReadPoint("OffsetPos", pw::kIniRequired, 0, 0);
    const MIniPoint block = reader.ReadPoint("BlockSize", pw::kIniRequired, 0, 0);
    const MIniPoint space = reader.ReadPoint("SpaceSize", pw::kIniRequired, 0, 0);
    m_ptPos = {pos.x, pos.y};
    m_ptOffsetPos = {offset.x, offset.y};
    m_szBlock = {block.x, block.y};
    m_szSpace = {space.x, space.y};
    // The number of pictures DealLayout deals, kTilesPerPicture of each, and the bound LoadGame
    // checks each saved cell's picture against.
    m_nBlockStyleAmount = reader.ReadInt("BlockStyleAmount", pw::kIniRequired, 0);
    const int typeAmount = reader.ReadInt("TypeAmount", pw::kIniRequired, 0);
    m_vecBlockTitles.clear();
    // The vector's size is the tile-set count: with TypeAmount 3, NormalTitle0 to NormalTitle2 are
    // read and StartNewGame turns a tile ID of 4 into 4 % 3 = 1. A TypeAmount of 0 or less leaves
    // it empty, which StartNewGame asserts against.
    for (int i = 0; i < typeAmount; ++i) {
        BlockTitles titles;
        titles.strNormal = reader.ReadStr(pw::Format("NormalTitle%d", i).c_str(), pw::kIniRequired, "");
        titles.strSelect = reader.ReadStr(pw::Format("SelectTitle%d", i).c_str(), pw::kIniOptional, "");
        m_vecBlockTitles.push_back(std::move(titles));
    }
    m_dwSelectColor = static_cast<uint32_t>(reader.ReadInt("SelectColor", pw::kIniRequired, 0));
    m_dwSelLightColor = static_cast<uint32_t>(reader.ReadInt("SelLightColor", pw::kIniRequired, 0));

    resources.LoadTextStyle(kGameScene, "Text_Timer", m_TimerText.ptPos, m_TimerText.strFont, m_TimerText.nSpacing);
    resources.LoadTextStyle(kGameScene, "Text_BlockAmount", m_AmountText.ptPos, m_AmountText.strFont,
                            m_AmountText.nSpacing);
    m_Timers = resources.GetGameTimers();
    m_pLayouts = &resources.GetLayoutList();
    // Only LoadGame sets this; until then ResumeGame does nothing.
    m_bSaveLoaded = 0;
    m_TipText.Clear();
    return 1;
}
