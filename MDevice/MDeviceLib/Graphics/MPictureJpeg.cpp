// JPEG streams to 24-bit pictures with libjpeg(-turbo): colour, grey, CMYK and YCbCr-with-alpha.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <jpeglib.h>

#include "MDevice/MDeviceLib/Graphics/private/MPicture.h"
#include "MDevice/MDeviceLib/Graphics/private/MPictureDecoders.h"

namespace pw::picture {
namespace {

// libjpeg reports fatal errors through error_exit, which must not return: we jump back to the
// decode call. Only trivially destructible objects live between the setjmp and the jump.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void OnJpegFatal(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErrorTrap*>(cinfo->err)->jump, 1); }

// Warnings of slightly damaged streams are not worth a line on stderr per picture.
void OnJpegMessage(j_common_ptr, int) {}
void OnJpegOutput(j_common_ptr) {}

std::uint8_t Clamp255(int value) { return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value)); }

// JFIF YCbCr to RGB in 16-bit fixed point, rounded like libjpeg's own converter.
void YccToRgb(int y, int cb, int cr, int& r, int& g, int& b)
{
    constexpr int kOne = 1 << 16;
    constexpr int kHalf = 1 << 15;
    cb -= 128;
    cr -= 128;
    r = y + ((static_cast<int>(1.40200 * kOne + 0.5) * cr + kHalf) >> 16);
    g = y +
        ((-static_cast<int>(0.34414 * kOne + 0.5) * cb - static_cast<int>(0.71414 * kOne + 0.5) * cr + kHalf) >> 16);
    b = y + ((static_cast<int>(1.77200 * kOne + 0.5) * cb + kHalf) >> 16);
}

// What one decode produces; the buffers are released by the caller whatever happens.
struct JpegDecodeResult {
    std::uint8_t* pixels = nullptr;
    std::uint8_t* line = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool created = false;
};

// One output row of a four-component stream into blue, green, red.
void ConvertFourComponentRow(const std::uint8_t* src, std::uint8_t* dst, int width, FourComponents rule, bool adobe,
                             int adobeTransform)
{
    for (int x = 0; x < width; ++x, src += 4, dst += 3) {
        int r, g, b;
        if (rule == FourComponents::Cmyk) {
            // Adobe writers store CMYK inverted; plain CMYK counts ink.
            const int c = src[0], m = src[1], yel = src[2], k = src[3];
            if (adobe) {
                r = c * k / 255;
                g = m * k / 255;
                b = yel * k / 255;
            } else {
                r = (255 - c) * (255 - k) / 255;
                g = (255 - m) * (255 - k) / 255;
                b = (255 - yel) * (255 - k) / 255;
            }
        } else {
            if (adobe && adobeTransform == 0) {
                r = src[0];
                g = src[1];
                b = src[2];
            } else {
                YccToRgb(src[0], src[1], src[2], r, g, b);
            }
            // The colours come premultiplied by the fourth channel, rounded the same way as
            // the blend kernels round.
            const int alpha = src[3];
            r = (Clamp255(r) * alpha + 1) >> 8;
            g = (Clamp255(g) * alpha + 1) >> 8;
            b = (Clamp255(b) * alpha + 1) >> 8;
        }
        dst[0] = Clamp255(b);
        dst[1] = Clamp255(g);
        dst[2] = Clamp255(r);
    }
}

// Everything that may end in libjpeg's error_exit. True with result filled.
[[nodiscard]] bool RunDecode(jpeg_decompress_struct* cinfo, JpegErrorTrap* trap, const std::uint8_t* data,
                             std::size_t size, FourComponents rule, JpegDecodeResult* result)
{
    if (setjmp(trap->jump) != 0) return false;
    jpeg_create_decompress(cinfo);
    result->created = true;
    cinfo->mem->max_memory_to_use = kMaxJpegWorkMemory;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return false;
    if (!SizeAllowed(cinfo->image_width, cinfo->image_height)) return false;

    const int components = cinfo->num_components;
    const bool adobe = cinfo->saw_Adobe_marker != 0;
    const int adobeTransform = cinfo->Adobe_transform;
    if (components == 1 || components == 3) {
        cinfo->out_color_space = JCS_EXT_BGR;
    } else if (components == 4) {
        // An alpha stream must reach us untouched; a CMYK photo may need YCCK undone first.
        if (rule == FourComponents::YccAlphaPremultiplied) cinfo->jpeg_color_space = JCS_CMYK;
        cinfo->out_color_space = JCS_CMYK;
    } else {
        return false;
    }
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != (components == 4 ? 4 : 3)) return false;

    const int width = static_cast<int>(cinfo->output_width);
    const int height = static_cast<int>(cinfo->output_height);
    if (!SizeAllowed(width, height)) return false;
    result->width = width;
    result->height = height;
    result->stride = RowStride24(width);
    result->pixels = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(result->stride) * height]();
    if (result->pixels == nullptr) return false;
    if (components == 4) {
        result->line = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(width) * 4];
        if (result->line == nullptr) return false;
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        std::uint8_t* row = result->pixels + static_cast<std::size_t>(result->stride) * cinfo->output_scanline;
        JSAMPROW target = components == 4 ? result->line : row;
        if (jpeg_read_scanlines(cinfo, &target, 1) != 1) return false;
        if (components == 4) ConvertFourComponentRow(result->line, row, width, rule, adobe, adobeTransform);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

}  // namespace

bool DecodeJpegStream(const std::uint8_t* data, std::size_t size, FourComponents rule, MPicture& out)
{
    out.Free();
    if (data == nullptr || size == 0) return false;
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    JpegErrorTrap trap;
    cinfo.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = OnJpegFatal;
    trap.manager.emit_message = OnJpegMessage;
    trap.manager.output_message = OnJpegOutput;

    JpegDecodeResult result;
    const bool ok = RunDecode(&cinfo, &trap, data, size, rule, &result);
    if (result.created) jpeg_destroy_decompress(&cinfo);
    std::unique_ptr<std::uint8_t[]> pixels(result.pixels);
    delete[] result.line;
    if (!ok) return false;
    out.Adopt(std::move(pixels), result.width, result.height, result.stride, nullptr);
    return true;
}

}  // namespace pw::picture
