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

namespace pw::play_test {

using pw::test::RecordingSoundSys;

// Files held in memory, found whatever the case of their names (as the pack finds them).
class MemoryFiles : public MFile {
public:
    void Put(const std::string& name, const std::string& bytes) { m_files[Key(name)] = bytes; }
    // Copies a file of the shipped data (path relative to data/).
    void PutData(const std::string& name)
    {
        std::ifstream in(std::string(PAIRWICK_SOURCE_DIR) + "/data/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Put(name, text.str());
    }
    int LoadFile(const char* name, unsigned char** data, int* size) override
    {
        auto found = m_files.find(Key(name));
        if (found == m_files.end()) return 0;
        m_buffer.assign(found->second.begin(), found->second.end());
        m_buffer.push_back(0);
        *data = m_buffer.data();
        *size = static_cast<int>(found->second.size());
        return 1;
    }
    void FreeFileData(int) override { m_buffer.clear(); }
    int SaveFile(const char*, const void*, int) override { return 0; }
    int IsFileExist(const char* name) override { return m_files.count(Key(name)) ? 1 : 0; }

private:
    static std::string Key(std::string name)
    {
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    }
    std::map<std::string, std::string> m_files;
    std::vector<unsigned char> m_buffer;
};

struct AniCall {
    int x, y;
    std::string path, title;
    int frame;
    MColor color, light;
};
struct TextCall {
    int x, y;
    std::string text, font;
    int spacing;
    MColor color;
};

// Records frame and text draws. With an inner graphics system every call is forwarded to it;
// without one, frames have the counts and sizes set here (default 1 frame of 10 x 10) and text
// measures 8 pixels a character by 12.
class RecordingGraphics : public MGraphics {
public:
    explicit RecordingGraphics(MGraphics* pInner = nullptr) : m_pInner(pInner) {}
    std::vector<AniCall> anis;
    std::vector<TextCall> texts;
    std::map<std::string, int> frameCounts;             // title -> count
    std::map<std::string, std::pair<int, int>> sizes;   // title -> size

    void Reset() { anis.clear(); texts.clear(); }
    std::vector<TextCall> TextsAt(int x, int y) const
    {
        std::vector<TextCall> found;
        for (const TextCall& call : texts)
            if (call.x == x && call.y == y) found.push_back(call);
        return found;
    }
    std::vector<AniCall> AnisOf(const std::string& title) const
    {
        std::vector<AniCall> found;
        for (const AniCall& call : anis)
            if (call.title == title) found.push_back(call);
        return found;
    }

    int DrawAni(int x, int y, const char* p, const char* t, int f, const MRect* r, MColor c, MColor l) override
    {
        anis.push_back({x, y, p, t, f, c, l});
        return m_pInner ? m_pInner->DrawAni(x, y, p, t, f, r, c, l) : 1;
    }
    int DrawText(int x, int y, const char* s, const char* font, int sp, MColor c, MColor l) override
    {
        if (!s) return 0;
        texts.push_back({x, y, s, font, sp, c});
        return m_pInner ? m_pInner->DrawText(x, y, s, font, sp, c, l) : 1;
    }
    void DrawLine(int x1, int y1, int x2, int y2, MColor c) override { if (m_pInner) m_pInner->DrawLine(x1, y1, x2, y2, c); }
    void DrawRect(int x1, int y1, int x2, int y2, MColor c, int f) override { if (m_pInner) m_pInner->DrawRect(x1, y1, x2, y2, c, f); }
    void DrawPolygon(const MPoint* p, int n, MColor c, int f) override { if (m_pInner) m_pInner->DrawPolygon(p, n, c, f); }
    void DrawEllipse(int cx, int cy, int rx, int ry, MColor c, int f) override { if (m_pInner) m_pInner->DrawEllipse(cx, cy, rx, ry, c, f); }
    void DrawAniList(const MAniList* l, int x, int y) override { if (m_pInner) m_pInner->DrawAniList(l, x, y); }
    void Clear(MColor c) override { if (m_pInner) m_pInner->Clear(c); }
    int GetFrameCount(const char* p, const char* t) override
    {
        if (m_pInner) return m_pInner->GetFrameCount(p, t);
        auto found = frameCounts.find(t);
        return found != frameCounts.end() ? found->second : 1;
    }
    int GetFrameSize(const char* p, const char* t, int f, int size[2]) override
    {
        if (m_pInner) return m_pInner->GetFrameSize(p, t, f, size);
        auto found = sizes.find(t);
        size[0] = found != sizes.end() ? found->second.first : 10;
        size[1] = found != sizes.end() ? found->second.second : 10;
        return 1;
    }
    int MeasureText(const char* s, const char* font, int sp, int size[2]) override
    {
        if (m_pInner) return m_pInner->MeasureText(s, font, sp, size);
        if (!s) return 0;
        size[0] = 8 * static_cast<int>(std::string(s).size());
        size[1] = 12;
        return 1;
    }
    int GetFramePixel(const char* p, const char* t, int f, int x, int y, std::uint8_t out[4]) override
    {
        return m_pInner ? m_pInner->GetFramePixel(p, t, f, x, y, out) : 0;
    }
    int SetFramePixel(const char* p, const char* t, int f, int x, int y, MColor c) override
    {
        return m_pInner ? m_pInner->SetFramePixel(p, t, f, x, y, c) : 0;
    }
    int LoadAni(const char* p, const char* t, int pin) override { return m_pInner ? m_pInner->LoadAni(p, t, pin) : 1; }
    int LoadFont(const char* f, int pin) override { return m_pInner ? m_pInner->LoadFont(f, pin) : 1; }
    void ReleaseAll() override { if (m_pInner) m_pInner->ReleaseAll(); }
    void UnloadAni(const char* p) override { if (m_pInner) m_pInner->UnloadAni(p); }
    void UnloadAniTitle(const char* p, const char* t) override { if (m_pInner) m_pInner->UnloadAniTitle(p, t); }
    void ReleaseFonts() override { if (m_pInner) m_pInner->ReleaseFonts(); }
    void ShareLoadLock(std::mutex* pLock) override { if (m_pInner) m_pInner->ShareLoadLock(pLock); }

private:
    MGraphics* m_pInner;
};


// Points the game's reader, graphics and sound events at in-memory files, a recording graphics
// system and a recording sound system for the life of the scope; the data's GameScene, Sound,
// CompleteAni and dialog definitions are there to start with.
class ScopedGameServices {
public:
    ScopedGameServices()
    {
        for (const char* name : {"ini/GameScene.ini", "ini/Sound.ini", "ini/CompleteAni.ini",
                                 "ini/gui/GameCompleteWnd.ini", "ini/gui/HighScoresDlg.ini", "ini/gui/SureDlg.ini",
                                 "ini/gui/CongratulationDlg.ini", "ini/gui/NoMoreDlg.ini",
                                 "ini/gui/PauseGameDlg.ini"})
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
        CSoundEvents::Instance().Init(nullptr);
    }
    // Replaces a file (the reader caches parsed files: drop the cache first).
    void Put(const std::string& name, const std::string& text)
    {
        files.Put(name, text);
        store.ClearAll();
    }

    MemoryFiles files;
    MIniFile store;
    RecordingGraphics graphics;
    RecordingSoundSys sound;

private:
    MIniFile* m_pOldIni = nullptr;
    MGraphics* m_pOldGraphics = nullptr;
};

}  // namespace pw::play_test
