// The image handle every control holds: one frame of a catalogued image or animation.
#pragma once

#include <string>
#include <utility>

// Names a frame by the image definition file, the title (a section of that file) and the frame
// index; the graphics system resolves the three when the frame is drawn. Frame indexes wrap
// modulo the title's frame count there, so any int is safe here.
class CToyAniData {
public:
    CToyAniData() = default;
    CToyAniData(std::string aniPath, std::string title, int frame = 0)
        : m_strAniPath(std::move(aniPath)), m_strTitle(std::move(title)), m_nFrame(frame)
    {
    }
    // Game code derives handles that carry more state; they are deleted through this type.
    virtual ~CToyAniData() = default;

    std::string m_strAniPath;
    std::string m_strTitle;
    int m_nFrame = 0;
};
