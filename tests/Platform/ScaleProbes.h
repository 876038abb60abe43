// Window points and the picture points they must reach, for the window (or screen) sizes the
// picture is shown at: 800x600 at scale 1, 1200x900 at 1.5 (filtered), 1600x1200 at 2 and
// 2400x1800 at 3 (whole pixels), and 1024x768 (the dummy video driver's screen) at 1.28.
#pragma once

#include <vector>

namespace pw::test {

struct ScaleProbe {
    int x, y;
    int pictureX, pictureY;
};

struct ScaleCase {
    int width, height;
    std::vector<ScaleProbe> probes;
};

// Each picture pixel is shown on the window pixels from the first whose top-left corner lies in
// it; at scale n those are exactly n of them, at 1.5 alternately one and two.
inline const std::vector<ScaleCase>& ScaleCases()
{
    static const std::vector<ScaleCase> cases = {
        {800, 600, {{0, 0, 0, 0}, {1, 1, 1, 1}, {400, 300, 400, 300}, {799, 599, 799, 599}}},
        {1200,
         900,
         {{0, 0, 0, 0},
          {1, 1, 0, 0},
          {2, 2, 1, 1},
          {3, 3, 2, 2},
          {4, 4, 2, 2},
          {599, 449, 399, 299},
          {600, 450, 400, 300},
          {1199, 899, 799, 599}}},
        {1600,
         1200,
         {{0, 0, 0, 0},
          {1, 1, 0, 0},
          {2, 2, 1, 1},
          {799, 599, 399, 299},
          {800, 600, 400, 300},
          {1598, 1198, 799, 599},
          {1599, 1199, 799, 599}}},
        {2400,
         1800,
         {{0, 0, 0, 0},
          {2, 2, 0, 0},
          {3, 3, 1, 1},
          {1199, 899, 399, 299},
          {1200, 900, 400, 300},
          {2397, 1797, 799, 599},
          {2399, 1799, 799, 599}}},
        {1024,
         768,
         {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 2, 1, 1}, {511, 383, 399, 299}, {512, 384, 400, 300}, {1023, 767, 799, 599}}},
    };
    return cases;
}

// The case for a size; null when there is none.
inline const ScaleCase* ScaleCaseFor(int width, int height)
{
    for (const ScaleCase& c : ScaleCases()) {
        if (c.width == width && c.height == height) return &c;
    }
    return nullptr;
}

}  // namespace pw::test
