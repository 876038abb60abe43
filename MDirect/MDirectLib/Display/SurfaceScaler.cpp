// Conversion of the 565 frame into a 32-bit framebuffer: whole-number replication or a bilinear blend.
#include "MDirect/MDirectLib/Display/private/SurfaceScaler.h"

#include <algorithm>
#include <cstring>

namespace pw {

namespace {

const uint16_t* FrameRow(const uint16_t* frame, int pitch, int y)
{
    // The pitch is in bytes, so the row offset is computed on a byte pointer.
    return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(frame) + size_t(y) * size_t(pitch));
}

uint32_t* OutputRow(uint32_t* output, int pitch, int y)
{
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(output) + size_t(y) * size_t(pitch));
}

bool IsEmpty(const MRect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

void SurfaceScaler::Configure(int frameWidth, int frameHeight, const MRect& placement, bool crisp,
                              const PixelLayout32& layout)
{
    m_frameWidth = std::max(frameWidth, 0);
    m_frameHeight = std::max(frameHeight, 0);
    m_placement = placement;
    m_layout = layout;
    const int width = placement.right - placement.left;
    const int height = placement.bottom - placement.top;
    m_crisp = crisp;
    m_scale = 1;
    m_row.resize(size_t(m_frameWidth));
    m_columns.clear();
    m_rows.clear();
    // Any empty frame or placement clears the placement. OutputRectFor then returns an empty
    // rectangle, and Draw writes nothing.
    if (m_frameWidth == 0 || m_frameHeight == 0 || width <= 0 || height <= 0) {
        m_placement = MRect{};
        return;
    }
    if (crisp) {
        // PlacePicture gives crisp placements of exactly a whole multiple on both axes.
        m_scale = std::max(1, width / m_frameWidth);
        return;
    }
    // Output pixel centres mapped onto frame pixel centres, in 1/256 of a frame pixel.
    const auto taps = [](int outputSize, int frameSize, std::vector<Tap>& into) {
        into.resize(size_t(outputSize));
        for (int o = 0; o < outputSize; ++o) {
            // The position of output centre o is (2o+1)/(2*outputSize) frame pixels, in 1/256
            // units, shifted back half a pixel. For a 320 frame shown 480 wide, o=1 gives
            // 245760/960 - 128 = 128, so tap {0, 128}. For o=2, 426 - 128 = 298, so tap {1, 42}.
            const int64_t position = (int64_t(2 * o + 1) * frameSize * 256) / (int64_t(2) * outputSize) - 128;
            // Edge centres fall before pixel 0 or past the last pixel and are clamped. For
            // example, o=0 above gives -43, which becomes tap {0, 0}.
            const int64_t clamped = std::clamp<int64_t>(position, 0, int64_t(frameSize - 1) * 256);
            Tap tap{static_cast<int>(clamped >> 8), static_cast<int>(clamped & 255)};
            // Taps on the last pixel get weight 0, so the pixel after it never affects the result.
            if (tap.index >= frameSize - 1) tap = Tap{frameSize - 1, 0};
            into[size_t(o)] = tap;
        }
    };
    taps(width, m_frameWidth, m_columns);
    taps(height, m_frameHeight, m_rows);
}

MRect SurfaceScaler::OutputRectFor(const MRect& changedIn) const
{
    // The changed rectangle is clipped to the frame before it is mapped.
    MRect changed{std::max(changedIn.left, 0), std::max(changedIn.top, 0), std::min(changedIn.right, m_frameWidth),
                  std::min(changedIn.bottom, m_frameHeight)};
    if (IsEmpty(changed) || IsEmpty(m_placement)) return MRect{};
    if (m_crisp) {
        // Each frame pixel covers a scale x scale square. With scale 2 and a placement left of 80,
        // columns 10..20 map to output 100..120.
        return MRect{m_placement.left + changed.left * m_scale, m_placement.top + changed.top * m_scale,
                     m_placement.left + changed.right * m_scale, m_placement.top + changed.bottom * m_scale};
    }
    // An output pixel reads its tap and the frame pixel after it; taps never go backwards.
    const auto span = [](const std::vector<Tap>& taps, int from, int to, int* first, int* last) {
        // The taps are nondecreasing, so both predicates split the list in two. The first output
        // pixel affected is the first whose tap or the pixel after it reaches `from`. The end is
        // the first tap at or past `to`.
        const auto begin =
            std::partition_point(taps.begin(), taps.end(), [from](const Tap& t) { return t.index + 1 < from; });
        const auto end = std::partition_point(begin, taps.end(), [to](const Tap& t) { return t.index < to; });
        *first = static_cast<int>(begin - taps.begin());
        *last = static_cast<int>(end - taps.begin());
    };
    MRect out;
    span(m_columns, changed.left, changed.right, &out.left, &out.right);
    span(m_rows, changed.top, changed.bottom, &out.top, &out.bottom);
    // A change can fall between taps, for instance when the picture is shrunk. Then no output
    // pixel reads it and nothing is drawn.
    if (IsEmpty(out)) return MRect{};
    // Span positions are relative to the placement; the offset makes them framebuffer coordinates.
    out.left += m_placement.left;
    out.right += m_placement.left;
    out.top += m_placement.top;
    out.bottom += m_placement.top;
    return out;
}

MRect SurfaceScaler::Draw(const uint16_t* frame, int framePitch, const MRect& changedIn, uint32_t* output,
                          int outputPitch) const
{
    const MRect out = OutputRectFor(changedIn);
    if (IsEmpty(out) || !frame || !output) return MRect{};
    if (m_crisp) {
        // The whole-number path works in frame coordinates, so it needs the clipped frame
        // rectangle rather than the output one.
        const MRect changed{std::max(changedIn.left, 0), std::max(changedIn.top, 0),
                            std::min(changedIn.right, m_frameWidth), std::min(changedIn.bottom, m_frameHeight)};
        DrawWhole(frame, framePitch, changed, output, outputPitch);
    } else {
        DrawFiltered(frame, framePitch, out, output, outputPitch);
    }
    return out;
}

void SurfaceScaler::DrawWhole(const uint16_t* frame, int framePitch, const MRect& changed, uint32_t* output,
                              int outputPitch) const
{
    const int scale = m_scale;
    const int width = changed.right - changed.left;
    // Bytes in one output row of the run: each frame pixel becomes scale 32-bit pixels.
    const size_t rowBytes = size_t(width) * size_t(scale) * 4;
    // A copy the output rows cannot alias, so the conversion runs several pixels at a time.
    const PixelLayout32 layout = m_layout;
    for (int y = changed.top; y < changed.bottom; ++y) {
        const uint16_t* from = FrameRow(frame, framePitch, y) + changed.left;
        // Frame row y begins at output row placement.top + y * scale.
        const int outY = m_placement.top + y * scale;
        uint32_t* first = OutputRow(output, outputPitch, outY) + m_placement.left + changed.left * scale;
        uint32_t* to = first;
        if (scale == 1) {
            for (int x = 0; x < width; ++x) to[x] = Convert(from[x], layout);
        } else {
            // The run is converted once into m_row, sized to one frame row by Configure, and then
            // each value is repeated scale times.
            uint32_t* converted = m_row.data();
            for (int x = 0; x < width; ++x) converted[x] = Convert(from[x], layout);
            for (int x = 0; x < width; ++x) {
                for (int k = 0; k < scale; ++k) *to++ = converted[x];
            }
        }
        // The other rows of the squares are copies of the first.
        for (int k = 1; k < scale; ++k) {
            // The remaining scale - 1 output rows are byte copies of the first row just written.
            std::memcpy(OutputRow(output, outputPitch, outY + k) + m_placement.left + changed.left * scale, first,
                        rowBytes);
        }
    }
}

void SurfaceScaler::DrawFiltered(const uint16_t* frame, int framePitch, const MRect& out, uint32_t* output,
                                 int outputPitch) const
{
    const int lastColumn = m_frameWidth - 1;
    const int lastRow = m_frameHeight - 1;
    for (int oy = out.top; oy < out.bottom; ++oy) {
        // Row taps are indexed from the placement's top, and column taps from its left.
        const Tap row = m_rows[size_t(oy - m_placement.top)];
        const uint16_t* upper = FrameRow(frame, framePitch, row.index);
        // For the last row the lower row is clamped. There its weight is 0, so it does not change
        // the result.
        const uint16_t* lower = FrameRow(frame, framePitch, std::min(row.index + 1, lastRow));
        uint32_t* to = OutputRow(output, outputPitch, oy) + out.left;
        for (int ox = out.left; ox < out.right; ++ox) {
            const Tap column = m_columns[size_t(ox - m_placement.left)];
            const int x1 = std::min(column.index + 1, lastColumn);
            const uint16_t p00 = upper[column.index];
            const uint16_t p01 = upper[x1];
            const uint16_t p10 = lower[column.index];
            const uint16_t p11 = lower[x1];
            // When all four neighbours are equal the blend would return that colour, so it is
            // converted directly.
            if (p00 == p01 && p00 == p10 && p00 == p11) {
                *to++ = Convert(p00);
                continue;
            }
            const auto blend = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
                // The two weights on each axis sum to 256. The four products therefore carry a
                // factor of 65536, which the shift removes, and adding 32768 rounds to nearest.
                const uint32_t top = a * uint32_t(256 - column.weight) + b * uint32_t(column.weight);
                const uint32_t bottom = c * uint32_t(256 - column.weight) + d * uint32_t(column.weight);
                return (top * uint32_t(256 - row.weight) + bottom * uint32_t(row.weight) + 32768) >> 16;
            };
            // Each channel is widened and blended separately, then placed at the framebuffer's
            // shifts, with constantBits ORed in.
            const uint32_t red = blend(Widen5(p00 >> 11), Widen5(p01 >> 11), Widen5(p10 >> 11), Widen5(p11 >> 11));
            const uint32_t green = blend(Widen6((p00 >> 5) & 63), Widen6((p01 >> 5) & 63), Widen6((p10 >> 5) & 63),
                                         Widen6((p11 >> 5) & 63));
            const uint32_t blue = blend(Widen5(p00 & 31), Widen5(p01 & 31), Widen5(p10 & 31), Widen5(p11 & 31));
            *to++ = (red << m_layout.redShift) | (green << m_layout.greenShift) | (blue << m_layout.blueShift) |
                    m_layout.constantBits;
        }
    }
}

}  // namespace pw
