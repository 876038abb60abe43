// Builders of small picture files for the graphics tests.
#include "PictureFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gif_lib.h>
#include <jpeglib.h>

#include "MDevice/MDeviceLib/File/Compress.h"

namespace pw::test {
namespace {

// Writes the low byte of v first: 0x1234 becomes 0x34 then 0x12. The casts drop any bits above 16.
void PutLe16(Bytes& out, std::size_t at, std::uint32_t v)
{
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Low half first, so 0x12345678 becomes 78 56 34 12.
void PutLe32(Bytes& out, std::size_t at, std::uint32_t v)
{
    PutLe16(out, at, v & 0xFFFF);
    PutLe16(out, at + 2, v >> 16);
}

// The giflib output callback: it appends every byte to the Bytes handed to EGifOpen and reports
// all of them written.
int WriteToBytes(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// The 14-byte file header and the 40-byte info header, then 4 bytes per palette entry; with 256
// entries the pixels start at 1078. A positive height marks a bottom-up image, and compression is
// left at 0, meaning uncompressed.
Bytes BmpHeader(int width, int height, int bits, int paletteEntries, std::size_t imageSize)
{
    const std::size_t offset = 14 + 40 + static_cast<std::size_t>(paletteEntries) * 4;
    Bytes out(offset, 0);
    out[0] = 'B';
    out[1] = 'M';
    PutLe32(out, 2, static_cast<std::uint32_t>(offset + imageSize));
    PutLe32(out, 10, static_cast<std::uint32_t>(offset));
    PutLe32(out, 14, 40);
    PutLe32(out, 18, static_cast<std::uint32_t>(width));
    PutLe32(out, 22, static_cast<std::uint32_t>(height));
    PutLe16(out, 26, 1);
    PutLe16(out, 28, static_cast<std::uint32_t>(bits));
    PutLe32(out, 34, static_cast<std::uint32_t>(imageSize));
    PutLe32(out, 46, static_cast<std::uint32_t>(paletteEntries));
    return out;
}

}  // namespace

Bytes EncodeJpeg(int width, int height, int components, const Bytes& samples, int quality)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    // libjpeg's standard error manager ends the program on a library error rather than returning.
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library grows buffer and sets size as it writes; the buffer is copied out and released
    // with free at the end.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    // One component means grey, three mean RGB, and any other count means CMYK.
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : (components == 3 ? JCS_RGB : JCS_CMYK);
    jpeg_set_defaults(&cinfo);
    // Four components are stored as CMYK without the Adobe marker.
    if (components == 4) {
        jpeg_set_colorspace(&cinfo, JCS_CMYK);
        cinfo.write_Adobe_marker = FALSE;
    }
    // TRUE keeps the quantisation tables within baseline limits.
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Full-resolution chroma so that solid test colours come back exactly.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows lie width * components bytes apart in samples; the cast is needed only because
        // libjpeg takes a non-const row.
        JSAMPROW row = const_cast<std::uint8_t*>(samples.data()) +
                       static_cast<std::size_t>(cinfo.next_scanline) * width * components;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

Bytes EncodeGif(int width, int height, const Bytes& indexes, const std::vector<std::uint32_t>& palette,
                int transparentIndex, bool interlaced)
{
    Bytes out;
    int error = 0;
    // Everything giflib writes lands in out through WriteToBytes.
    GifFileType* gif = EGifOpen(&out, WriteToBytes, &error);
    std::vector<GifColorType> colors(palette.size());
    // Each palette entry is 0xRRGGBB, split into its three bytes.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colors[i].Red = static_cast<GifByteType>(palette[i] >> 16);
        colors[i].Green = static_cast<GifByteType>(palette[i] >> 8);
        colors[i].Blue = static_cast<GifByteType>(palette[i]);
    }
    // giflib builds a colour map only for a power-of-two count, so palettes are expected to have
    // 2, 4 and so on up to 256 entries.
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(palette.size()), colors.data());
    // A logical screen the size of the image, with colour resolution 8, background index 0 and the
    // palette as the global map.
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    // A negative index means no transparency; otherwise a graphics control extension names the
    // transparent index.
    if (transparentIndex >= 0) {
        GraphicsControlBlock block{};
        block.DisposalMode = DISPOSAL_UNSPECIFIED;
        block.TransparentColor = transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&block, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    }
    // One image covering the whole screen, with no local colour map.
    EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr);
    auto putRow = [&](int y) {
        EGifPutLine(gif, const_cast<GifPixelType*>(indexes.data()) + static_cast<std::size_t>(y) * width, width);
    };
    // Interlaced lines are written in stored order: every 8th row from 0, every 8th from 4, every
    // 4th from 2, then every 2nd from 1. For height 10 that gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    if (interlaced) {
        static constexpr int kStart[4] = {0, 4, 2, 1};
        static constexpr int kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < height; y += kStep[pass]) putRow(y);
    } else {
        for (int y = 0; y < height; ++y) putRow(y);
    }
    // Closing writes the trailer and frees gif; this function's own map is freed afterwards.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

Bytes EncodeBmp24(int width, int height, const std::vector<std::uint32_t>& colors)
{
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and is stored in 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    Bytes out = BmpHeader(width, height, 24, 0, stride * height);
    const std::size_t start = out.size();
    out.resize(start + stride * height, 0);
    for (int y = 0; y < height; ++y) {
        // Stored bottom-up: input row 0 becomes the last row of the file.
        std::uint8_t* row = out.data() + start + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colors[static_cast<std::size_t>(y) * width + x];
            // Each pixel is written in blue, green, red byte order.
            row[x * 3] = static_cast<std::uint8_t>(c);
            row[x * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
            row[x * 3 + 2] = static_cast<std::uint8_t>(c >> 16);
        }
    }
    return out;
}

Bytes EncodeBmp8(int width, int height, const Bytes& indexes, const std::vector<std::uint32_t>& palette)
{
    // One byte per pixel, padded to a multiple of 4: width 5 takes 8.
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
    Bytes out = BmpHeader(width, height, 8, static_cast<int>(palette.size()), stride * height);
    // The palette follows the 54 header bytes. Each 0xRRGGBB written little-endian gives blue,
    // green, red, then a zero reserved byte.
    for (std::size_t i = 0; i < palette.size(); ++i) PutLe32(out, 54 + i * 4, palette[i] & 0xFFFFFF);
    const std::size_t start = out.size();
    out.resize(start + stride * height, 0);
    for (int y = 0; y < height; ++y) {
        // Each row of indexes is copied bottom-up, leaving the padding zero.
        std::memcpy(out.data() + start + static_cast<std::size_t>(height - 1 - y) * stride,
                    indexes.data() + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width));
    }
    return out;
}

Bytes PackToBlocks(const Bytes& data)
{
    // Sized for the worst case, then cut to the length PackBlocks reports.
    Bytes out(PackBlocksBound(data.size()));
    out.resize(PackBlocks(data.data(), data.size(), out.data()));
    return out;
}

// Only the first packedPrefix bytes of the JPEG are packed; the rest follow them raw, and the
// optional alpha plane is packed after that. packedPrefix must not exceed the JPEG size.
Bytes BuildMjpg(const MjpgParts& parts)
{
    const Bytes head(parts.jpeg.begin(), parts.jpeg.begin() + static_cast<std::ptrdiff_t>(parts.packedPrefix));
    const Bytes packed = PackToBlocks(head);
    const std::size_t tail = parts.jpeg.size() - parts.packedPrefix;
    // With no alpha plane, the alpha offset is the end of the file and both alpha sizes are 0.
    const Bytes alpha = parts.alphaPlane.empty() ? Bytes{} : PackToBlocks(parts.alphaPlane);

    // A 40-byte header; copying 5 bytes puts the magic and its terminating zero at offset 0.
    Bytes out(40, 0);
    std::memcpy(out.data(), "MJPG", 5);
    const std::size_t colorOffset = out.size();
    out.insert(out.end(), packed.begin(), packed.end());
    out.insert(out.end(), parts.jpeg.begin() + static_cast<std::ptrdiff_t>(parts.packedPrefix), parts.jpeg.end());
    const std::size_t alphaOffset = out.size();
    out.insert(out.end(), alpha.begin(), alpha.end());
    // The fields are colour offset (always 40), stored colour size, packed prefix size, unpacked
    // prefix length, alpha offset, packed and unpacked alpha size, and alpha type. For example, a
    // 1000-byte JPEG whose 200-byte prefix packs to 150 stores 950 colour bytes from offset 40, so
    // the alpha starts at 990.
    PutLe32(out, 8, static_cast<std::uint32_t>(colorOffset));
    PutLe32(out, 12, static_cast<std::uint32_t>(packed.size() + tail));
    PutLe32(out, 16, static_cast<std::uint32_t>(packed.size()));
    PutLe32(out, 20, static_cast<std::uint32_t>(parts.packedPrefix));
    PutLe32(out, 24, static_cast<std::uint32_t>(alphaOffset));
    PutLe32(out, 28, static_cast<std::uint32_t>(alpha.size()));
    PutLe32(out, 32, static_cast<std::uint32_t>(parts.alphaPlane.size()));
    PutLe32(out, 36, static_cast<std::uint32_t>(parts.alphaType));
    return out;
}

// Returns false if the file cannot be opened, fewer bytes are written, or closing fails; a file
// that was opened is always closed.
bool WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace pw::test
