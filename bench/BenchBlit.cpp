// Blit kernels and a composed game frame on 800 x 600 RGB565, side by side with pixman, SDL2
// and memcpy. Every input is prepared outside the timed loops.
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <SDL.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "MDevice/MDeviceLib/Graphics/private/MAniFrame.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniSurface16bit.h"
#include "MDevice/MDeviceLib/Graphics/MBackSurface.h"
#include "MDevice/MDeviceLib/Graphics/private/MDrawBuffer16bit.h"
#include "MDevice/MDeviceLib/Graphics/private/MGDI16bit.h"

namespace {

// The frame matches the game's 800 x 600 target. The pitch is in bytes, at two bytes per 565
// pixel, so one frame is 1600 x 600 = 960000 bytes.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kPitch = kWidth * 2;
constexpr std::size_t kFrameBytes = static_cast<std::size_t>(kPitch) * kHeight;
// This alpha is shared by the constant-mask picture and the anchors' a8r8g8b8 source, so all three
// libraries blend the same coverage: 0xCC is 204 of 255.
constexpr std::uint8_t kMaskValue = 0xCC;
// These are Draw's colour and light for the tinted case. The pixman and SDL anchors below give the
// same tint as alpha 0xC0 with channel factors 0x80, 0xC0 and 0xFF.
constexpr std::uint32_t kTintColor = 0xC080C0FFu;
constexpr std::uint32_t kTintLight = 0x00303030u;

// The game's back surface stand-in: 565 pixels in memory that the draw buffer writes into.
class BenchBackSurface : public MBackSurface {
public:
    // Holds kFrameBytes / 2 = 480000 sixteen-bit pixels. Bits and pitch are handed out only while
    // locked; unlocked, GetBits gives null and GetPitch gives 0.
    BenchBackSurface() : m_pixels(kFrameBytes / 2, 0) {}
    int GetWidth() override { return kWidth; }
    int GetHeight() override { return kHeight; }
    // Assigns true and returns it, which converts to 1.
    int Lock() override { return m_locked = true; }
    void Unlock() override { m_locked = false; }
    int IsLocked() override { return m_locked; }
    void* GetBits() override { return m_locked ? m_pixels.data() : nullptr; }
    int GetPitch() override { return m_locked ? kPitch : 0; }
    // Only the low 16 bits of the pixel are kept, one 565 value per slot.
    void Fill(std::uint32_t pixel) override
    {
        std::fill(m_pixels.begin(), m_pixels.end(), static_cast<std::uint16_t>(pixel));
    }

private:
    std::vector<std::uint16_t> m_pixels;
    bool m_locked = false;
};

// A picture of random colours; with a mask value every mask byte is that value, with -1 the
// mask is a mix of opaque, clear and soft edges like a tile's.
std::unique_ptr<MAniSurface16bit> RandomSurface(int width, int height, int maskValue, bool withMask, unsigned seed)
{
    // The seed fixes the picture, so every run of a benchmark draws the same pixels.
    std::mt19937 rng(seed);
    MPictureView view;
    // Rows of 24-bit pixels are padded to a multiple of four bytes: width 5 gives 15 bytes, and
    // (15 + 3) / 4 * 4 = 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * height), alpha;
    for (auto& b : pixels) b = static_cast<std::uint8_t>(rng());
    // A negative mask value converts to 255 here and is then overwritten by the loop below.
    alpha.assign(static_cast<std::size_t>(width) * height, static_cast<std::uint8_t>(maskValue));
    if (maskValue < 0) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // This is the distance to the nearest edge. Pixels three or more in are opaque,
                // and the outer three rings get 0, 80 and 160, so clear, partial and full alpha
                // all occur.
                const int edge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
                alpha[static_cast<std::size_t>(y) * width + x] = edge >= 3 ? 255 : static_cast<std::uint8_t>(edge * 80);
            }
    }
    view.width = width;
    view.height = height;
    view.pixels = pixels.data();
    view.rowStride = stride;
    // When withMask is false, no alpha plane is passed, so maskValue goes unused.
    view.alpha = withMask ? alpha.data() : nullptr;
    auto surface = std::make_unique<MAniSurface16bit>();
    surface->CreateFromPictures(view, nullptr);
    return surface;
}

// One 800 x 600 draw target that our kernels write through MDrawBuffer16bit, as in the game.
struct Target {
    BenchBackSurface back;
    MDrawBuffer16bit buffer;
    Target()
    {
        buffer.Attach(&back);
        buffer.SetBitDepth(16);
        // Fills the target with 0x5A bytes, the same 0x5A5A pixels the anchors' destination starts
        // with, so every blend reads the same non-zero background.
        std::memset(buffer.GetBits(), 0x5A, kFrameBytes);
    }
};

// The anchors' inputs: 565 frames, an a8r8g8b8 premultiplied source with alpha 0xCC.
struct AnchorImages {
    std::vector<std::uint16_t> src565 = std::vector<std::uint16_t>(kFrameBytes / 2);
    std::vector<std::uint16_t> dst565 = std::vector<std::uint16_t>(kFrameBytes / 2, 0x5A5A);
    std::vector<std::uint32_t> argb = std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight);
    std::vector<std::uint32_t> argbPremultiplied = std::vector<std::uint32_t>(argb.size());
    AnchorImages()
    {
        std::mt19937 rng(7);
        for (auto& p : src565) p = static_cast<std::uint16_t>(rng());
        for (std::size_t i = 0; i < argb.size(); ++i) {
            const std::uint32_t rgb = rng() & 0xFFFFFF;
            argb[i] = static_cast<std::uint32_t>(kMaskValue) << 24 | rgb;
            // SDL's blend takes straight alpha, so it gets argb; pixman's OVER takes premultiplied
            // colour, so it gets argbPremultiplied. Each channel is scaled by 204 / 255: 0xFF
            // becomes 0xCC, and 128 becomes 128 * 204 / 255 = 102.
            auto pre = [&](int shift) { return (((rgb >> shift) & 0xFF) * kMaskValue / 255) << shift; };
            argbPremultiplied[i] = static_cast<std::uint32_t>(kMaskValue) << 24 | pre(16) | pre(8) | pre(0);
        }
    }
};

// Built once on the first call, outside any timed loop, and shared by every anchor benchmark. The
// destination frames therefore keep whatever the previous benchmark wrote.
AnchorImages& Anchors()
{
    static AnchorImages images;
    return images;
}

// ---- Opaque copy ----------------------------------------------------------------------------

void BM_OpaqueCopy_Pairwick(benchmark::State& state)
{
    Target target;
    auto surface = RandomSurface(kWidth, kHeight, 255, false, 1);
    // Each pass redraws the whole picture at the origin. ClobberMemory keeps the compiler from
    // dropping stores whose result is never read.
    for (auto _ : state) {
        surface->Draw(&target.buffer, 0, 0, nullptr, kColorUnchanged, 0);
        benchmark::ClobberMemory();
    }
}

void BM_OpaqueCopy_Memcpy(benchmark::State& state)
{
    auto& a = Anchors();
    for (auto _ : state) {
        std::memcpy(a.dst565.data(), a.src565.data(), kFrameBytes);
        benchmark::ClobberMemory();
    }
}

// Wraps the vector's pixels without copying them, with the pitch given in bytes. The vectors live
// in Anchors(), so they outlive every image made from them.
pixman_image_t* Pixman565(std::vector<std::uint16_t>& pixels)
{
    return pixman_image_create_bits(PIXMAN_r5g6b5, kWidth, kHeight, reinterpret_cast<std::uint32_t*>(pixels.data()),
                                    kPitch);
}

pixman_image_t* Pixman8888(std::vector<std::uint32_t>& pixels)
{
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, pixels.data(), kWidth * 4);
}

// Takes ownership of all three images and releases them after the loop; mask may be null. Each
// pass composites the full 800 x 600 area, origin to origin.
void PixmanComposite(benchmark::State& state, pixman_op_t op, pixman_image_t* src, pixman_image_t* mask,
                     pixman_image_t* dst)
{
    for (auto _ : state) {
        pixman_image_composite32(op, src, mask, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(dst);
}

// pixman colours are 16 bits per channel, in red, green, blue, alpha order, so an 8-bit value v is
// passed as v * 0x101 (0x80 becomes 0x8080). With component alpha, each mask channel scales its
// own source channel, which is how the tint is expressed.
pixman_image_t* SolidMask(std::uint16_t alpha, std::uint16_t red, std::uint16_t green, std::uint16_t blue,
                          bool componentAlpha)
{
    const pixman_color_t color{red, green, blue, alpha};
    pixman_image_t* mask = pixman_image_create_solid_fill(&color);
    if (componentAlpha) pixman_image_set_component_alpha(mask, 1);
    return mask;
}

void BM_OpaqueCopy_Pixman(benchmark::State& state)
{
    auto& a = Anchors();
    // PIXMAN_OP_SRC with no mask is a plain 565-to-565 copy.
    PixmanComposite(state, PIXMAN_OP_SRC, Pixman565(a.src565), nullptr, Pixman565(a.dst565));
}

SDL_Surface* Sdl565(std::vector<std::uint16_t>& pixels)
{
    // The surface refers to the vector's pixels and does not own them, so freeing it leaves the
    // vector intact.
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 16, kPitch, SDL_PIXELFORMAT_RGB565);
}

SDL_Surface* Sdl8888(std::vector<std::uint32_t>& pixels)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 32, kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
}

// Frees both surfaces after the loop, so callers hand over the surfaces they created. Null
// rectangles blit the whole source onto the whole destination.
void SdlBlit(benchmark::State& state, SDL_Surface* src, SDL_Surface* dst)
{
    for (auto _ : state) {
        SDL_BlitSurface(src, nullptr, dst, nullptr);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

void BM_OpaqueCopy_SDL(benchmark::State& state)
{
    auto& a = Anchors();
    SDL_Surface* src = Sdl565(a.src565);
    // Blend mode none makes the blit a copy rather than a blend.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SdlBlit(state, src, Sdl565(a.dst565));
}

// ---- Mask blend (constant mask 0xCC) ----------------------------------------------------------

void BM_MaskBlend_Pairwick(benchmark::State& state)
{
    Target target;
    // Every mask byte is 0xCC, so each pixel is a partial blend. The pixman and SDL versions get
    // the same alpha from their source's own alpha channel.
    auto surface = RandomSurface(kWidth, kHeight, kMaskValue, true, 2);
    for (auto _ : state) {
        surface->Draw(&target.buffer, 0, 0, nullptr, kColorUnchanged, 0);
        benchmark::ClobberMemory();
    }
}

void BM_MaskBlend_Pixman(benchmark::State& state)
{
    auto& a = Anchors();
    PixmanComposite(state, PIXMAN_OP_OVER, Pixman8888(a.argbPremultiplied), nullptr, Pixman565(a.dst565));
}

void BM_MaskBlend_SDL(benchmark::State& state)
{
    auto& a = Anchors();
    SDL_Surface* src = Sdl8888(a.argb);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SdlBlit(state, src, Sdl565(a.dst565));
}

// ---- Faded blend (alpha 128) -------------------------------------------------------------------

void BM_FadedBlend_Pairwick(benchmark::State& state)
{
    Target target;
    auto surface = RandomSurface(kWidth, kHeight, kMaskValue, true, 3);
    for (auto _ : state) {
        // 0x80FFFFFF fades the drawing by 0x80 on top of the 0xCC mask. pixman gets the same
        // factor through a solid 0x8080 mask, and SDL through alpha mod 128.
        surface->Draw(&target.buffer, 0, 0, nullptr, 0x80FFFFFFu, 0);
        benchmark::ClobberMemory();
    }
}

void BM_FadedBlend_Pixman(benchmark::State& state)
{
    auto& a = Anchors();
    PixmanComposite(state, PIXMAN_OP_OVER, Pixman8888(a.argbPremultiplied), SolidMask(0x8080, 0, 0, 0, false),
                    Pixman565(a.dst565));
}

void BM_FadedBlend_SDL(benchmark::State& state)
{
    auto& a = Anchors();
    SDL_Surface* src = Sdl8888(a.argb);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(src, 128);
    SdlBlit(state, src, Sdl565(a.dst565));
}

// ---- Tinted blend (colour 0xC080C0FF, light 0x00303030) ------------------------------------------

void BM_TintedBlend_Pairwick(benchmark::State& state)
{
    Target target;
    auto surface = RandomSurface(kWidth, kHeight, kMaskValue, true, 4);
    for (auto _ : state) {
        surface->Draw(&target.buffer, 0, 0, nullptr, kTintColor, kTintLight);
        benchmark::ClobberMemory();
    }
}

void BM_TintedBlend_Pixman(benchmark::State& state)
{
    auto& a = Anchors();
    PixmanComposite(state, PIXMAN_OP_OVER, Pixman8888(a.argbPremultiplied),
                    SolidMask(0xC0C0, 0x8080, 0xC0C0, 0xFFFF, true), Pixman565(a.dst565));
}

void BM_TintedBlend_SDL(benchmark::State& state)
{
    auto& a = Anchors();
    SDL_Surface* src = Sdl8888(a.argb);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(src, 0x80, 0xC0, 0xFF);
    SDL_SetSurfaceAlphaMod(src, 0xC0);
    SdlBlit(state, src, Sdl565(a.dst565));
}

// ---- Colour fill at alpha 128 ---------------------------------------------------------------------

void BM_Fill_Pairwick(benchmark::State& state)
{
    Target target;
    MGDI16bit gdi;
    for (auto _ : state) {
        gdi.DrawRect(&target.buffer, 0, 0, kWidth, kHeight, 0x80336699u, 1);
        benchmark::ClobberMemory();
    }
}

void BM_Fill_Pixman(benchmark::State& state)
{
    auto& a = Anchors();
    // This colour is premultiplied for OVER: each 16-bit channel is scaled by 128 / 255, so 0x3333
    // = 13107 becomes 13107 * 128 / 255 = 6579. The alpha 0x8080 is the 16-bit form of 0x80,
    // matching the 0x80336699 fill above.
    const pixman_color_t color{0x3333 * 128 / 255, 0x6666 * 128 / 255, 0x9999 * 128 / 255, 0x8080};
    PixmanComposite(state, PIXMAN_OP_OVER, pixman_image_create_solid_fill(&color), nullptr, Pixman565(a.dst565));
}

// ---- A composed frame ---------------------------------------------------------------------------

// Background, a 16 x 9 board of masked tiles, 30 tinted glyphs, five buttons, one faded dialog:
// the pictures are cut into frames once, as the graphics catalogue does.
struct GameFrameScene {
    // The tiles picture is 12 x 3 cells of 44 x 52, giving 36 distinct cells. The 144 board tiles
    // use each cell four times (i % 36).
    static constexpr int kTileWidth = 44;
    static constexpr int kTileHeight = 52;
    static constexpr int kTileCells = 36;
    std::unique_ptr<MAniSurface16bit> background = RandomSurface(kWidth, kHeight, 255, false, 10);
    std::unique_ptr<MAniSurface16bit> tiles = RandomSurface(kTileWidth * 12, kTileHeight * 3, -1, true, 11);
    std::unique_ptr<MAniSurface16bit> glyphs = RandomSurface(16 * 32, 16, -1, true, 12);
    std::unique_ptr<MAniSurface16bit> buttons = RandomSurface(120, 40 * 5, -1, true, 13);
    std::unique_ptr<MAniSurface16bit> dialog = RandomSurface(400, 300, -1, true, 14);
    MAniFrame backgroundFrame, dialogFrame;
    std::vector<std::unique_ptr<MAniFrame>> tileFrames, glyphFrames, buttonFrames;

    GameFrameScene()
    {
        backgroundFrame.SetRect(background.get(), nullptr);
        dialogFrame.SetRect(dialog.get(), nullptr);
        // Frames are cut once here, outside the timed loop; Compose only draws.
        for (int i = 0; i < kTileCells; ++i) Cut(tileFrames, tiles.get(), i, kTileWidth, kTileHeight);
        for (int i = 0; i < 32; ++i) Cut(glyphFrames, glyphs.get(), i, 16, 16);
        for (int i = 0; i < 5; ++i) Cut(buttonFrames, buttons.get(), i, 120, 40);
    }
    // Frames are held through unique_ptr, so growth of the vector never moves a frame already cut.
    static void Cut(std::vector<std::unique_ptr<MAniFrame>>& frames, MAniSurface* surface, int index, int w, int h)
    {
        frames.push_back(std::make_unique<MAniFrame>());
        frames.back()->CutCell(surface, index, w, h);
    }
    void Compose(MSurfaceBase* target)
    {
        backgroundFrame.Draw(target, 0, 0, nullptr, kColorUnchanged, 0);
        // Tiles step by 42 and 48 pixels, two and four less than their size, so neighbours
        // overlap. The last tile, i = 143, is column 15, row 8: x = 40 + 15 * 42 = 670, y = 60 + 8
        // * 48 = 444, ending at 714, 496, inside the frame.
        for (int i = 0; i < 144; ++i) {
            const int column = i % 16, row = i / 16;
            // Only tile 37 gets a non-zero light, so each frame draws exactly one lit tile.
            const MColor light = i == 37 ? 0x00404040u : 0;
            tileFrames[static_cast<std::size_t>(i % kTileCells)]->Draw(
                target, 40 + column * (kTileWidth - 2), 60 + row * (kTileHeight - 4), nullptr, kColorUnchanged, light);
        }
        for (int i = 0; i < 30; ++i)
            glyphFrames[static_cast<std::size_t>(i)]->Draw(target, 20 + i * 12, 20, nullptr, 0xFFFFE080u, 0);
        for (int i = 0; i < 5; ++i)
            buttonFrames[static_cast<std::size_t>(i)]->Draw(target, 40 + i * 150, 540, nullptr, kColorUnchanged, 0);
        // The 400 x 300 dialog at (200, 150) is centred in the frame. Its colour has 0xC0 in the
        // top byte, where the faded blend uses 0x80.
        dialogFrame.Draw(target, 200, 150, nullptr, 0xC0FFFFFFu, 0);
    }
};

void BM_Frame_Pairwick(benchmark::State& state)
{
    Target target;
    GameFrameScene scene;
    for (auto _ : state) {
        scene.Compose(&target.buffer);
        benchmark::ClobberMemory();
    }
}

// The same full-frame copy as the memcpy anchor, listed under the frame group as the floor a
// composed frame is compared with.
void BM_Frame_Memcpy(benchmark::State& state) { BM_OpaqueCopy_Memcpy(state); }

}  // namespace

// Names of the form group/library put each kernel's implementations next to each other in the
// results.
BENCHMARK(BM_OpaqueCopy_Pairwick)->Name("BM_OpaqueCopy/Pairwick");
BENCHMARK(BM_OpaqueCopy_Pixman)->Name("BM_OpaqueCopy/Pixman");
BENCHMARK(BM_OpaqueCopy_SDL)->Name("BM_OpaqueCopy/SDL");
BENCHMARK(BM_OpaqueCopy_Memcpy)->Name("BM_OpaqueCopy/Memcpy");
BENCHMARK(BM_MaskBlend_Pairwick)->Name("BM_MaskBlend/Pairwick");
BENCHMARK(BM_MaskBlend_Pixman)->Name("BM_MaskBlend/Pixman");
BENCHMARK(BM_MaskBlend_SDL)->Name("BM_MaskBlend/SDL");
BENCHMARK(BM_FadedBlend_Pairwick)->Name("BM_FadedBlend/Pairwick");
BENCHMARK(BM_FadedBlend_Pixman)->Name("BM_FadedBlend/Pixman");
BENCHMARK(BM_FadedBlend_SDL)->Name("BM_FadedBlend/SDL");
BENCHMARK(BM_TintedBlend_Pairwick)->Name("BM_TintedBlend/Pairwick");
BENCHMARK(BM_TintedBlend_Pixman)->Name("BM_TintedBlend/Pixman");
BENCHMARK(BM_TintedBlend_SDL)->Name("BM_TintedBlend/SDL");
BENCHMARK(BM_Fill_Pairwick)->Name("BM_Fill/Pairwick");
BENCHMARK(BM_Fill_Pixman)->Name("BM_Fill/Pixman");
BENCHMARK(BM_Frame_Pairwick)->Name("BM_Frame/Pairwick");
BENCHMARK(BM_Frame_Memcpy)->Name("BM_Frame/Memcpy");
