// CResourceSystem, game-level side: layouts, timers and the game scene's positioned pictures
// and text styles, read through the game's INI reader. The control loaders are beside it.
#include "Game/Resource/ResourceSystem.h"

#include <cstdlib>

#include "Game/Definitions/IniReader.h"
#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/File/MFile.h"

namespace {
constexpr const char* kIniFolder = "ini";
constexpr const char* kScreenFolder = "ini/gui";
constexpr const char* kGameScene = "GameScene";
constexpr const char* kLayoutSection = "BlockBord";
constexpr const char* kTimerSection = "GameSet";
constexpr int kMsPerSecond = 1000;
}  // namespace

// Built on the first call over the program's single INI reader and kept until the program ends.
// Every caller shares its loaded layouts and its reader position.
CResourceSystem& CResourceSystem::Instance()
{
    static CResourceSystem instance(CIniReader::Instance());
    return instance;
}

// Only a reference is held, so the reader must outlive this object. Every read here moves that
// reader's current file and section.
CResourceSystem::CResourceSystem(CIniReader& reader) : m_Reader(reader) {}

// "GameScene" gives "ini/GameScene.ini", and a null name gives "ini/.ini" instead of dereferencing
// null.
std::string CResourceSystem::GameFile(const char* name)
{
    return pw::Format("%s/%s.ini", kIniFolder, name ? name : "");
}

std::string CResourceSystem::ScreenFile(const char* window)
{
    return pw::Format("%s/%s.ini", kScreenFolder, window ? window : "");
}

// The file interface has to be stored before any layout is requested, because layouts load lazily
// through it. The method returns 1 in every case; a missing timer key ends the program inside
// LoadTimers instead.
int CResourceSystem::Init(MFile* pMFile)
{
    m_pMFile = pMFile;
    LoadTimers();
    return 1;
}

void CResourceSystem::LoadTimers()
{
    m_Reader.SetIniFileName(GameFile(kGameScene).c_str());
    m_Reader.SetAppName(kTimerSection);
    m_Timers.nLinkDelTimer = m_Reader.ReadInt("LinkDelTimer", pw::kIniRequired, 0);
    // AutoHintTimer is written in seconds and stored in milliseconds, so 5 becomes 5000. The other
    // timers are stored exactly as read.
    m_Timers.nAutoHintTimerMs = m_Reader.ReadInt("AutoHintTimer", pw::kIniRequired, 0) * kMsPerSecond;
    m_Timers.nShuffleTimer = m_Reader.ReadInt("ShuffleTimer", pw::kIniRequired, 0);
    m_Timers.nHintTimer = m_Reader.ReadInt("HintTimer", pw::kIniRequired, 0);
    m_Timers.nUndoTimer = m_Reader.ReadInt("UndoTimer", pw::kIniRequired, 0);
    m_Timers.nFindMatchTimer = m_Reader.ReadInt("FindMatchTimer", pw::kIniRequired, 0);
}

const CLayoutList& CResourceSystem::GetLayoutList()
{
    // The first call loads every layout, and later calls return the same list. A load either
    // finishes or aborts, so the flag is only ever set on a complete list.
    if (!m_bLayoutsLoaded) LoadLayouts();
    return m_Layouts;
}

int CResourceSystem::GetLayoutCount() { return GetLayoutList().GetCount(); }

const CLayout& CResourceSystem::GetLayout(int n) { return GetLayoutList().Get(n); }

const std::string& CResourceSystem::GetLayoutName(int n) { return GetLayout(n).strName; }

void CResourceSystem::LoadLayouts()
{
    const std::string iniFile = GameFile(kGameScene);
    m_Reader.SetIniFileName(iniFile.c_str());
    m_Reader.SetAppName(kLayoutSection);
    const int amount = m_Reader.ReadInt("BordAmount", pw::kIniRequired, 0);
    // A BordAmount of 0, a negative one or a missing one all abort here.
    if (amount < 1) {
        // The game deals, ranks and saves by layout: without one there is no game to play.
        ErrorBox("%s : %s : %s  no layout configured (%d)!!", iniFile.c_str(), kLayoutSection, "BordAmount", amount);
        std::abort();
    }
    // Clearing first makes the list hold exactly amount entries.
    m_Layouts.Clear();
    for (int n = 0; n < amount; ++n) {
        // The reader's position is set again for each layout: loading a file may read INI files.
        m_Reader.SetIniFileName(iniFile.c_str());
        m_Reader.SetAppName(kLayoutSection);
        // Layout n is described by BordFile<n> and BordName<n>; for n = 0 these are BordFile0 and
        // BordName0.
        const std::string fileName = m_Reader.ReadStr(pw::Format("%s%d", "BordFile", n).c_str(), pw::kIniRequired, "");
        const std::string name = m_Reader.ReadStr(pw::Format("%s%d", "BordName", n).c_str(), pw::kIniRequired, "");
        CLayout layout = LoadLayoutFile(fileName);
        // Only the display name goes through CutName; the file name is used as written.
        layout.strName = CLayout::CutName(name);
        m_Layouts.Add(std::move(layout));
    }
    m_bLayoutsLoaded = true;
}

CLayout CResourceSystem::LoadLayoutFile(const std::string& fileName)
{
    unsigned char* data = nullptr;
    int size = 0;
    // A missing file interface, meaning Init was not called, is treated like an unreadable file.
    if (!m_pMFile || !m_pMFile->LoadFile(fileName.c_str(), &data, &size)) {
        ErrorBox("%s not Find", fileName.c_str());
        std::abort();
    }
    CLayout layout;
    // A negative size is clamped to 0, so the cast to size_t cannot wrap to a huge length.
    const bool parsed = CLayout::Parse(data, static_cast<size_t>(size < 0 ? 0 : size), layout);
    // The buffer is released before the parse result is checked, so it is freed whether parsing
    // succeeded or not. Nothing reads data afterwards.
    m_pMFile->FreeFileData(1);
    if (!parsed) {
        ErrorBox("Load %s  error!", fileName.c_str());
        std::abort();
    }
    return layout;
}

// Titles are appended to vecTitles, not replacing it. ImageAmount 2 reads TitleImage0 and
// TitleImage1, and every key here is required.
void CResourceSystem::LoadImageSet(const char* N, const char* C, BoardPoint& ptPos, std::string& strAniPath,
                                   std::vector<std::string>& vecTitles)
{
    m_Reader.SetIniFileName(GameFile(N).c_str());
    m_Reader.SetAppName(C);
    strAniPath = m_Reader.ReadStr("AniPath", pw::kIniRequired, "");
    ptPos.x = m_Reader.ReadInt("PosX", pw::kIniRequired, 0);
    ptPos.y = m_Reader.ReadInt("PosY", pw::kIniRequired, 0);
    const int amount = m_Reader.ReadInt("ImageAmount", pw::kIniRequired, 0);
    for (int i = 0; i < amount; ++i)
        vecTitles.push_back(m_Reader.ReadStr(pw::Format("%s%d", "TitleImage", i).c_str(), pw::kIniRequired, ""));
}

// The FontSize key is what fills nSpacing.
void CResourceSystem::LoadTextStyle(const char* N, const char* C, BoardPoint& ptPos, std::string& strFont,
                                    int& nSpacing)
{
    m_Reader.SetIniFileName(GameFile(N).c_str());
    m_Reader.SetAppName(C);
    ptPos.x = m_Reader.ReadInt("PosX", pw::kIniRequired, 0);
    ptPos.y = m_Reader.ReadInt("PosY", pw::kIniRequired, 0);
    strFont = m_Reader.ReadStr("Font", pw::kIniRequired, "");
    nSpacing = m_Reader.ReadInt("FontSize", pw::kIniRequired, 0);
}

void CResourceSystem::LoadTitledImage(const char* W, const char* C, BoardPoint& ptPos, std::string& strAniPath,
                                      std::string& strTitle)
{
    // Unlike LoadImageSet and LoadTextStyle, this reads the window's screen definition file under
    // ini/gui, and all four keys are required.
    m_Reader.SetIniFileName(ScreenFile(W).c_str());
    m_Reader.SetAppName(C);
    strAniPath = m_Reader.ReadStr("AniPath", pw::kIniRequired, "");
    ptPos.x = m_Reader.ReadInt("PosX", pw::kIniRequired, 0);
    ptPos.y = m_Reader.ReadInt("PosY", pw::kIniRequired, 0);
    strTitle = m_Reader.ReadStr("Title", pw::kIniRequired, "");
}
