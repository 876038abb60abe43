"""Bitmap fonts rendered from DejaVu: one row of glyphs per font, glyph left edges on multiples of 4."""
from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .common import MONO_BOLD, SANS_BOLD, SERIF_BOLD, font, ini_text, pad4, save_picture, vgradient

# Space is not first or last: the INI store trims the edges of a value.
CHARS = "!" + " " + "".join(chr(c) for c in range(34, 127))

# name: (ttf, size, fill top, fill bottom, outline colour, outline width, shadow alpha, tabular digits)
FONTS = {
    # The message line and the best-times table tint this one, so it is white.
    "Fixedsys11": (MONO_BOLD, 14, (255, 255, 255), (236, 236, 236), None, 0, 170, False),
    # Labels, layout names, edit boxes.
    "Normal": (SANS_BOLD, 15, (255, 250, 236), (232, 222, 196), None, 0, 180, False),
    # Headings: the layout name in the best-times dialog.
    "Title": (SERIF_BOLD, 21, (255, 236, 170), (226, 164, 52), (70, 36, 8), 2, 150, False),
    # Elapsed time and tile count: fixed-width digits so the numbers do not jump.
    "Timer": (SANS_BOLD, 24, (255, 242, 190), (240, 170, 40), (58, 30, 6), 2, 150, True),
    # Rising combo texts.
    "Cool": (SANS_BOLD, 30, (255, 250, 160), (250, 110, 40), (96, 20, 12), 3, 140, False),
}


def _glyph(fnt, ch, top, bottom, outline, stroke, shadow_alpha, ascent, height, advance):
    """One glyph picture and its drawing offset. The engine draws a glyph at pen + offset and moves
    the pen by picture width + offset, so ink cannot reach past pen + advance: the ink (outline and
    shadow included) is centred in the advance, or starts left of the pen when it is wider."""
    if ch == " ":
        return Image.new("RGBA", (advance, height), (0, 0, 0, 0)), 0
    x0, _, x1, _ = fnt.getbbox(ch, anchor="ls", stroke_width=stroke)
    x1 += 1 if shadow_alpha else 0
    ink = x1 - x0
    offset = (advance - ink) // 2 if ink <= advance else advance - ink
    width = advance - offset
    origin = (-x0, ascent + stroke)
    size = (width, height)
    fill_mask = Image.new("L", size, 0)
    ImageDraw.Draw(fill_mask).text(origin, ch, font=fnt, fill=255, anchor="ls")
    all_mask = fill_mask
    if stroke:
        all_mask = Image.new("L", size, 0)
        ImageDraw.Draw(all_mask).text(origin, ch, font=fnt, fill=255, anchor="ls",
                                      stroke_width=stroke, stroke_fill=255)
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    if shadow_alpha:
        sh = Image.new("RGBA", size, (0, 0, 0, 0))
        shifted = ImageChops.offset(all_mask, 1, 1)
        sh.putalpha(shifted.point(lambda a: a * shadow_alpha // 255))
        img.alpha_composite(sh)
    if stroke:
        ol = Image.new("RGBA", size, outline + (0,))
        ol.putalpha(all_mask)
        img.alpha_composite(ol)
    fill = vgradient(size, top, bottom).convert("RGBA")
    fill.putalpha(fill_mask)
    img.alpha_composite(fill)
    return img, advance - width


def build_font(out, name):
    ttf, size, top, bottom, outline, stroke, shadow_alpha, tabular = FONTS[name]
    fnt = font(ttf, size)
    ascent, descent = fnt.getmetrics()
    height = ascent + descent + 2 * stroke + 1
    # Outlines may touch between neighbours: one stroke width of extra advance, not two.
    digit_advance = int(round(fnt.getlength("0"))) + stroke
    glyphs = []
    for ch in CHARS:
        advance = int(round(fnt.getlength(ch))) + stroke
        if tabular and (ch.isdigit() or ch == " "):
            advance = digit_advance
        glyphs.append((ch,) + _glyph(fnt, ch, top, bottom, outline, stroke, shadow_alpha, ascent, height, advance))
    x = 0
    placed = []
    for ch, img, off in glyphs:
        placed.append((x, img, off))
        x = pad4(x + img.width)
    sheet = Image.new("RGBA", (pad4(x), height), (0, 0, 0, 0))
    items = []
    for n, (left, img, off) in enumerate(placed):
        sheet.paste(img, (left, 0))
        items.append(("CharPos%d" % n, "%d,%d" % (left, left + img.width)))
        if off:
            items.append(("OffsetPos%d" % n, "%d,0" % off))
    rel = "Font/%s.gif" % name
    save_picture(out, rel, sheet)
    space_advance = digit_advance if tabular else int(round(fnt.getlength(" ")))
    head = [("Image", rel), ("Width", space_advance), ("Height", height), ("Text", CHARS)]
    return (name, head + items), {"height": height}


def build_fonts(out):
    sections = []
    info = {}
    for name in FONTS:
        section, meta = build_font(out, name)
        sections.append(section)
        info[name] = meta
    out.write_text("Font/Font.ini", ini_text(sections))
    return info


def measure(name, text, spacing):
    """Width of a text as the engine measures it, for laying out controls around fonts."""
    ttf, size, _, _, _, stroke, _, tabular = FONTS[name]
    fnt = font(ttf, size)
    total = 0
    for i, ch in enumerate(text):
        adv = int(round(fnt.getlength(ch))) + stroke
        if tabular and (ch.isdigit() or ch == " "):
            adv = int(round(fnt.getlength("0"))) + stroke
        total += adv + (spacing if i < len(text) - 1 else 0)
    return total
