// Shared pieces of the game-play tests: files in memory seeded from the real data, a graphics
// system that records what is drawn (forwarding to a real one when given), a sound system that
// records what is played, and a scope that points the game's singletons at them.
#pragma once

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Definitions/IniReader.h"
#include "Game/Sound/SoundEvents.h"
#include "MDevice/MDeviceLib/File/MFile.h"
#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"
#include "MDevice/MDeviceLib/Graphics/MGraphics.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"
#include "MDevice/MDeviceLib/Sound/MSoundSys.h"
#include "RecordingSoundSys.h"
#include "Support/MemoryFiles.h"
#include "Support/RecordingGraphics.h"

namespace pw::play_test {

using pw::test::RecordingSoundSys;

using pw::test::MemoryFiles;

using pw::test::DrawCall;
using pw::test::RecordingGraphics;

// Points the game's reader, graphics and sound events at in-memory files, a recording graphics
// system and a recording sound system for the life of the scope; the data's GameScene, Sound,
// CompleteAni and dialog definitions are there to start with.
class ScopedGameServices {
public:
    ScopedGameServices()
    {
        for (const char* name : {"ini/GameScene.ini", "ini/Sound.ini", "ini/CompleteAni.ini",
                                 "ini/gui/GameCompleteWnd.ini", "ini/gui/HighScoresDlg.ini", "ini/gui/SureDlg.ini",
                                 "ini/gui/CongratulationDlg.ini", "ini/gui/NoMoreDlg.ini", "ini/gui/PauseGameDlg.ini"})
            files.PutData(name);
        for (int i = 0; i < 15; ++i) {
            char name[32];
            std::snprintf(name, sizeof(name), "layout/L%02d.lay", i);
            files.PutData(name);
        }
        store.SetMFile(&files);
        m_pOldIni = CIniReader::Instance().GetIniFile();
        CIniReader::Instance().SetIniFile(&store);
        m_pOldGraphics = CGraphicsSystem::Instance().GetGraphics();
        CGraphicsSystem::Instance().SetGraphics(&graphics);
        CSoundEvents::Instance().Init(&sound, CIniReader::Instance());
    }
    ~ScopedGameServices()
    {
        CIniReader::Instance().SetIniFile(m_pOldIni);
        if (m_pOldGraphics) CGraphicsSystem::Instance().SetGraphics(m_pOldGraphics);
        CSoundEvents::Instance().Init(nullptr, CIniReader::Instance());
    }
    // Replaces a file (the reader caches parsed files: drop the cache first).
    void Put(const std::string& name, const std::string& text)
    {
        files.Put(name, text);
        store.ClearAll();
    }

    MemoryFiles files{MemoryFiles::Match::AnyCase};
    MIniFile store;
    RecordingGraphics graphics;
    RecordingSoundSys sound;

private:
    MIniFile* m_pOldIni = nullptr;
    MGraphics* m_pOldGraphics = nullptr;
};

}  // namespace pw::play_test
