// Name keys of the picture cache, the frame catalogue and the fonts, and the pair parser of
// image definition files.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace pw::graphics {

inline char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// ASCII letters upper-cased, nothing else changed (no trimming): the key form of every name.
inline std::string MakeUpper(std::string_view name)
{
    std::string key(name);
    for (char& c : key) c = UpperAscii(c);
    return key;
}

// Orders names as their MakeUpper forms would order, so maps keyed by upper-cased names can be
// searched with the caller's spelling without building a key (no allocation per draw).
struct UpperCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const
    {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            const auto ca = static_cast<unsigned char>(UpperAscii(a[i]));
            const auto cb = static_cast<unsigned char>(UpperAscii(b[i]));
            if (ca != cb) return ca < cb;
        }
        return a.size() < b.size();
    }
};

}  // namespace pw::graphics
