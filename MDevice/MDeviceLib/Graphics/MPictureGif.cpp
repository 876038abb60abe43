// GIF to 24-bit pictures with giflib: the colours of the first image; transparency is dropped
// (masks come from mask pictures).
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include <gif_lib.h>

#include "MDevice/MDeviceLib/Graphics/private/MPicture.h"
#include "MDevice/MDeviceLib/Graphics/private/MPictureDecoders.h"

namespace pw::picture {
namespace {

// giflib's read callback state. position stays at or below size because each read copies at most
// the bytes that are left.
struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

// Copies up to length bytes and returns how many it copied, so the end of the data shows up as a
// short read. Example: size 10, position 8, length 5 copies 2.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    if (length <= 0) return 0;
    const std::size_t left = reader->size - reader->position;
    const std::size_t count = std::min(left, static_cast<std::size_t>(length));
    std::memcpy(buffer, reader->data + reader->position, count);
    reader->position += count;
    return static_cast<int>(count);
}

// Lets the handle close the GIF on every return path. The close error code is ignored.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// Reads the colour indexes of the current image, rows in display order even when interlaced.
bool ReadIndexes(GifFileType* gif, int width, int height, std::uint8_t* indexes)
{
    if (!gif->Image.Interlace) {
        for (int y = 0; y < height; ++y) {
            if (DGifGetLine(gif, indexes + static_cast<std::size_t>(y) * width, width) == GIF_ERROR) return false;
        }
        return true;
    }
    // The four GIF interlace passes. Example: height 5 stores rows in the order 0, 4, 2, 1, 3.
    static constexpr int kPassStart[4] = {0, 4, 2, 1};
    static constexpr int kPassStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kPassStart[pass]; y < height; y += kPassStep[pass]) {
            if (DGifGetLine(gif, indexes + static_cast<std::size_t>(y) * width, width) == GIF_ERROR) return false;
        }
    }
    return true;
}

// Turns the first image of the file into the picture.
[[nodiscard]] bool DecodeImage(GifFileType* gif, MPicture& out)
{
    // Width and height are the image's own, taken from its descriptor rather than from the screen
    // size.
    if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
    const int width = gif->Image.Width;
    const int height = gif->Image.Height;
    if (!SizeAllowed(width, height)) return false;
    // An image's local colour table wins over the file's global one. Without either, the image
    // cannot be coloured.
    const ColorMapObject* colors = gif->Image.ColorMap != nullptr ? gif->Image.ColorMap : gif->SColorMap;
    if (colors == nullptr || colors->Colors == nullptr) return false;

    const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    // One index byte per pixel. The nothrow allocation turns a failure into a false return.
    std::unique_ptr<std::uint8_t[]> indexes(new (std::nothrow) std::uint8_t[pixelCount]);
    if (!indexes || !ReadIndexes(gif, width, height, indexes.get())) return false;

    const int stride = RowStride24(width);
    // The rows are padded to RowStride24 and zeroed, so skipped indexes stay black and the padding
    // bytes are zero.
    std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow)
                                               std::uint8_t[static_cast<std::size_t>(stride) * height]());
    if (!pixels) return false;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = indexes.get() + static_cast<std::size_t>(y) * width;
        std::uint8_t* target = pixels.get() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x, target += 3) {
            // An index past the colour table is damage; it shows black.
            if (source[x] >= colors->ColorCount) continue;
            const GifColorType& color = colors->Colors[source[x]];
            // Stored in blue, green, red order, the byte order of 24-bit bitmap rows.
            target[0] = color.Blue;
            target[1] = color.Green;
            target[2] = color.Red;
        }
    }
    // The pixels move into the picture with no alpha.
    out.Adopt(std::move(pixels), width, height, stride, nullptr);
    return true;
}

}  // namespace

bool DecodeGifStream(const std::uint8_t* data, std::size_t size, MPicture& out)
{
    out.Free();
    if (data == nullptr || size == 0) return false;
    MemoryReader reader{data, size, 0};
    int error = 0;
    GifHandle gif(DGifOpen(&reader, ReadFromMemory, &error));
    if (!gif) return false;
    // A screen width or height of 0 is checked as 1.
    if (!SizeAllowed(std::max(gif->SWidth, 1), std::max(gif->SHeight, 1))) return false;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return false;
        switch (record) {
        // Only the first image is decoded. Later frames of an animation are never read.
        case IMAGE_DESC_RECORD_TYPE: return DecodeImage(gif.get(), out);
        case EXTENSION_RECORD_TYPE: {
            int code = 0;
            GifByteType* extension = nullptr;
            // Extension blocks, including transparency, are skipped by reading sub-blocks until
            // giflib reports none left.
            if (DGifGetExtension(gif.get(), &code, &extension) == GIF_ERROR) return false;
            while (extension != nullptr) {
                if (DGifGetExtensionNext(gif.get(), &extension) == GIF_ERROR) return false;
            }
            break;
        }
        default:
            // The terminator, or an unknown record, before any image: nothing to show.
            return false;
        }
    }
}

}  // namespace pw::picture
