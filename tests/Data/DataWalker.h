// Walks the game's data pack the way the game reads it and collects every problem it finds, by
// kind: missing keys, pictures that do not decode, controls off the screen, unused files.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/File/MPackFileSys.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"

namespace pw::datawalk {

// The kinds of problem, one test each.
enum class Kind { Keys, Pictures, Fonts, Screens, Layouts, Sounds, Animations, Unused };

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

class DataWalker {
public:
    // Packs the folder with the pack builder and serves it through the pack file system, as the
    // game reads Pairwick.qvt.
    explicit DataWalker(const std::string& dataDir);

    void WalkAll();
    const std::vector<std::string>& Problems(Kind kind) { return m_problems[kind]; }
    std::string Report(Kind kind);

    // Access for focused tests.
    MIniFile& Ini() { return m_ini; }
    MPackFileSys& Pack() { return m_pack; }
    bool LoadBytes(const std::string& name, std::vector<uint8_t>& out);

private:
    void Problem(Kind kind, const std::string& text) { m_problems[kind].push_back(text); }

    // INI reading that records a missing required key.
    bool Has(const std::string& file, const std::string& section, const std::string& key);
    std::string Str(const std::string& file, const std::string& section, const std::string& key,
                    Kind kind = Kind::Keys);
    int Int(const std::string& file, const std::string& section, const std::string& key, Kind kind = Kind::Keys);
    bool Point(const std::string& file, const std::string& section, const std::string& key, int& x, int& y);
    std::vector<std::string> Sections(const std::string& file);

    // Image definition files and their titles.
    void CheckAniFile(const std::string& aniPath);
    bool CheckTitle(const std::string& aniPath, const std::string& title, int* frames = nullptr, int* width = nullptr,
                    int* height = nullptr);
    bool CheckPicture(const std::string& name, int& width, int& height, Kind kind);
    void MarkMask(const std::string& pictureName, int width, int height, Kind kind);

    void WalkGameScene();
    void WalkLayouts();
    void WalkFonts();
    void CheckFontCovers(const std::string& fontName, const std::string& text, const std::string& where);
    void WalkScreens();
    void WalkSounds();
    void WalkCompleteAni();
    void WalkLoading();
    void WalkScript();
    void WalkUnused();

    void CheckRect(const std::string& where, const Rect& r, const Rect& inside);

    MPackFileSys m_pack;
    MIniFile m_ini;
    std::set<std::string> m_used;  // normalized names of every file read
    std::set<std::string> m_checkedAni;
    std::map<std::string, std::set<std::string>> m_fontChars;  // font name -> characters
    std::map<Kind, std::vector<std::string>> m_problems;
    std::vector<std::string> m_layoutNames;
};

}  // namespace pw::datawalk
