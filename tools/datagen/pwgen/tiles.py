"""The three tile sets: 36 pictures each on an ivory tile face with a jade back, bevel and shadow."""
import math

from PIL import Image, ImageDraw, ImageFilter

from .common import EMOJI, SANS_BOLD, font, save_picture

CELL_W, CELL_H = 36, 46          # picture cell, also the board pitch
BLOCK_W, BLOCK_H = 34, 44        # clickable tile size (BlockSize); 2 px gap (SpaceSize)
FACE = (2, 0, 34, 42)            # tile face inside the cell; the back shows left and below
COLUMNS = 6
SS = 4                           # supersampling factor

ANIMALS_AND_FRUIT = list("🐶🐱🐭🐰🦄🐻🐼🐯🐮🐷🐸🐵🐔🐧🦉🐙🐢🐝🐞🦋🐬🦀"
                         "🍎🍊🍋🍌🍉🍇🍓🍒🍍🥝🥕🌽🍄🥑")

# Ink colours of the symbol set. Nine well separated hues, four pictures each; pictures of
# similar outline (round ones, crosses, hooks) are given different inks so that every pair on
# the board differs in shape and colour at the tile's real size.
INKS = {"K": (30, 28, 34), "R": (192, 20, 32), "G": (16, 120, 56), "B": (24, 72, 184), "P": (124, 36, 160),
        "O": (222, 118, 0), "N": (128, 74, 30), "M": (214, 34, 132), "T": (0, 130, 140)}
# Filled glyphs only: outlined ones (white chess pieces, the victory hand, crossed swords) fade
# to hairlines at 26 pixels, and clover, snowflake and helm wheel look alike there.
SYMBOLS = [("\u2660", "K"), ("\u2663", "G"), ("\u2665", "R"), ("\u2666", "O"), ("\u265a", "P"), ("\u265e", "N"),
           ("\u265c", "T"), ("\u2600", "O"), ("\u2601", "B"), ("\u2602", "P"), ("\u2620", "K"), ("\u2605", "R"),
           ("\u260e", "G"), ("\u262f", "B"), ("\u2693", "N"), ("\u26a1", "P"), ("\u2708", "T"), ("\u2709", "R"),
           ("\u2702", "K"), ("\u273f", "M"), ("\u2744", "B"), ("\u266b", "O"), ("\u2615", "N"), ("\u2714", "G"),
           ("\u2696", "M"), ("\u2699", "N"), ("\u269b", "P"), ("\u263e", "M"), ("\u2691", "R"), ("\u271a", "M"),
           ("\u2692", "T"), ("\u269c", "K"), ("\u267b", "G"), ("\u263a", "T"), ("\u279c", "B"), ("\u26a0", "O")]
SYMBOL_STROKE = 3                # at the 120 px drawing size: thickens hairlines before scaling down

BADGE_COLOURS = [(220, 40, 48), (245, 140, 20), (240, 200, 30), (40, 170, 70), (40, 110, 220), (150, 60, 200)]
# No hexagon: at tile size it reads as the circle.
BADGE_SHAPES = ["circle", "square", "triangle", "diamond", "star", "cross"]

TILE_SETS = [("Animals", "Animals & Fruit"), ("Symbols", "Symbols"), ("Badges", "Badges")]


def _blank_tile():
    """The empty tile at supersampled size: shadow, jade back, ivory face with bevel."""
    w, h = CELL_W * SS, CELL_H * SS
    r = 5 * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    shadow = Image.new("L", (w, h), 0)
    ImageDraw.Draw(shadow).rounded_rectangle((0, 4 * SS, 34 * SS, h - 1), r, fill=120)
    shadow = shadow.filter(ImageFilter.GaussianBlur(1.2 * SS))
    img.putalpha(shadow)
    d = ImageDraw.Draw(img)
    # jade back, darker toward the bottom
    back = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    bd = ImageDraw.Draw(back)
    for i in range(8):
        c = (40 + 4 * i, 122 - 5 * i, 96 - 4 * i, 255)
        bd.rounded_rectangle((0, 2 * SS + i * SS // 2, 33 * SS, 45 * SS - 1 - (7 - i) * SS // 3), r, fill=c)
    img.alpha_composite(back)
    # ivory layer between back and face gives the tile its thickness
    d.rounded_rectangle((1 * SS, 1 * SS, 33 * SS + SS // 2, 43 * SS + SS // 2), r, fill=(206, 190, 150, 255))
    fx0, fy0, fx1, fy1 = (FACE[0] * SS, FACE[1] * SS, FACE[2] * SS - 1, FACE[3] * SS - 1)
    d.rounded_rectangle((fx0, fy0, fx1, fy1), r, fill=(238, 226, 196, 255))
    # bevel: light rim top-left, the face itself slightly inset
    d.rounded_rectangle((fx0 + SS, fy0 + SS, fx1 - SS, fy1 - SS), r - SS, fill=(255, 252, 240, 255))
    face = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    fdraw = ImageDraw.Draw(face)
    for i in range(12):
        t = i / 11
        c = (int(253 - 12 * t), int(248 - 16 * t), int(232 - 26 * t), 255)
        inset = 2 * SS + i * 0
        fdraw.rounded_rectangle((fx0 + inset, fy0 + inset + int(t * (fy1 - fy0 - 4 * SS) * 0.9),
                                 fx1 - inset, fy1 - inset), r - 2 * SS, fill=c)
    img.alpha_composite(face)
    return img


def _face_centre():
    return ((FACE[0] + FACE[2]) / 2.0, (FACE[1] + FACE[3]) / 2.0)


def _emoji_picture(ch, size):
    fnt = font(EMOJI, 109)
    im = Image.new("RGBA", (136, 128), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((68, 64), ch, font=fnt, embedded_color=True, anchor="mm")
    box = im.getbbox()
    im = im.crop(box)
    scale = size / max(im.width, im.height)
    return im.convert("RGBa").resize((max(1, round(im.width * scale)), max(1, round(im.height * scale))),
                                     Image.LANCZOS).convert("RGBA")


def _symbol_picture(ch, ink, size):
    fnt = font(SANS_BOLD, 120)
    im = Image.new("RGBA", (200, 200), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((100, 100), ch, font=fnt, fill=ink + (255,), anchor="mm",
                            stroke_width=SYMBOL_STROKE, stroke_fill=ink + (255,))
    im = im.crop(im.getbbox())
    scale = size / max(im.width, im.height)
    im = im.convert("RGBa").resize((max(1, round(im.width * scale)), max(1, round(im.height * scale))),
                                   Image.LANCZOS).convert("RGBA")
    # engraved look: a faint light edge below-right of the ink
    out = Image.new("RGBA", (im.width + 2, im.height + 2), (0, 0, 0, 0))
    hl = Image.new("RGBA", im.size, (255, 255, 255, 0))
    hl.putalpha(im.getchannel("A").point(lambda a: a * 120 // 255))
    out.alpha_composite(hl, (1, 1))
    out.alpha_composite(im, (0, 0))
    return out


def _polygon(shape, cx, cy, r):
    if shape == "triangle":
        return [(cx + r * math.cos(math.radians(a)), cy + r * 1.05 * math.sin(math.radians(a)) + r * 0.15)
                for a in (-90, 30, 150)]
    if shape == "diamond":
        return [(cx, cy - r), (cx + r * 0.8, cy), (cx, cy + r), (cx - r * 0.8, cy)]
    if shape == "star":
        pts = []
        for i in range(10):
            rr = r if i % 2 == 0 else r * 0.45
            a = math.radians(-90 + 36 * i)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        return pts
    if shape == "cross":
        a, b = r * 0.92, r * 0.34
        return [(cx - b, cy - a), (cx + b, cy - a), (cx + b, cy - b), (cx + a, cy - b), (cx + a, cy + b),
                (cx + b, cy + b), (cx + b, cy + a), (cx - b, cy + a), (cx - b, cy + b), (cx - a, cy + b),
                (cx - a, cy - b), (cx - b, cy - b)]
    raise ValueError(shape)


def _badge_picture(shape, colour, size):
    s = 8
    w = size * s
    im = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    cx = cy = w / 2
    r = w / 2 - s

    def draw_shape(col, rad, dy=0.0):
        if shape == "circle":
            d.ellipse((cx - rad * 0.9, cy - rad * 0.9 + dy, cx + rad * 0.9, cy + rad * 0.9 + dy), fill=col)
        elif shape == "square":
            d.rounded_rectangle((cx - rad * 0.78, cy - rad * 0.78 + dy, cx + rad * 0.78, cy + rad * 0.78 + dy),
                                rad * 0.18, fill=col)
        else:
            d.polygon([(x, y + dy) for x, y in _polygon(shape, cx, cy, rad)], fill=col)

    dark = tuple(int(c * 0.55) for c in colour)
    light = tuple(min(255, int(c + (255 - c) * 0.55)) for c in colour)
    draw_shape(dark + (255,), r, dy=s * 0.8)
    draw_shape(colour + (255,), r)
    # glossy cap: a lighter inner copy shifted up
    draw_shape(light + (255,), r * 0.62, dy=-r * 0.12)
    draw_shape(colour + (255,), r * 0.5, dy=r * 0.02)
    im = im.convert("RGBa").resize((size, size), Image.LANCZOS).convert("RGBA")
    return im


def _place(tile, pic):
    cx, cy = _face_centre()
    x = int(round(cx - pic.width / 2.0))
    y = int(round(cy - pic.height / 2.0))
    tile.alpha_composite(pic, (x, y))


def tile_pictures(name):
    base = _blank_tile().convert("RGBa").resize((CELL_W, CELL_H), Image.LANCZOS).convert("RGBA")
    pics = []
    if name == "Animals":
        pics = [_emoji_picture(ch, 28) for ch in ANIMALS_AND_FRUIT]
    elif name == "Symbols":
        for ch, ink in SYMBOLS:
            pics.append(_symbol_picture(ch, INKS[ink], 26))
    elif name == "Badges":
        for shape in BADGE_SHAPES:
            for colour in BADGE_COLOURS:
                pics.append(_badge_picture(shape, colour, 26))
    assert len(pics) == 36, name
    tiles = []
    for pic in pics:
        t = base.copy()
        _place(t, pic)
        tiles.append(t)
    return tiles


def build_tiles(out, ani):
    """Writes one sheet per tile set and its titles into the tile image definition file."""
    samples = {}
    for title, _ in TILE_SETS:
        tiles = tile_pictures(title)
        sheet = Image.new("RGBA", (CELL_W * COLUMNS, CELL_H * (36 // COLUMNS)), (0, 0, 0, 0))
        for i, t in enumerate(tiles):
            sheet.paste(t, ((i % COLUMNS) * CELL_W, (i // COLUMNS) * CELL_H))
        rel = "ani/Tiles/%s.jpg" % title
        save_picture(out, rel, sheet, quality=93)
        ani.sheet(title, rel, CELL_W, CELL_H, list(range(36)))
        samples[title] = tiles
    return samples
