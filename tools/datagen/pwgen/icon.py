"""The program's icon: one vector drawing, written out as SVG and rendered to PNG at every size.

Two tiles with the same picture joined by a line with two turns (the game's rule), on a gold-rimmed
felt disc. The drawing is a list of plain shapes so that the SVG and the rendered pictures cannot
drift apart: both are made from the same list, and nothing in it (blur, gradient) renders
differently in a browser than here."""
import math

from PIL import Image, ImageDraw

from .common import PALETTE as P

VIEW = 256                 # the drawing's own units: one unit is one pixel of the 256 px picture
RENDER = 1024              # every size is rendered this large and scaled down
PNG_SIZES = (32, 48, 64, 128, 256)

JADE = (40, 110, 80)
STAR_BLUE = (40, 110, 220)
STAR_BLUE_DARK = (24, 64, 150)

TILE_W, TILE_H, TILE_R = 76, 100, 10
TILE_TOPS = ((44, 84), (136, 84))
PATH_Y = 50                # the line's top run
PATH_WIDTH = 12


def _star(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    return pts


def _tile(x, y):
    """A tile as the board shows it: shadow, the jade back showing left and below, the ivory face,
    and a star."""
    w, h, r = TILE_W, TILE_H, TILE_R
    cx, cy = x + w / 2, y + h / 2
    return [
        ("rect", (x + 2, y + 12, w, h, r), (0, 0, 0), 0.35),
        ("rect", (x - 6, y + 6, w, h, r), JADE, 1.0),
        ("rect", (x, y, w, h, r), P["ivory_shade"], 1.0),
        ("rect", (x + 3, y + 3, w - 6, h - 6, r - 3), P["ivory"], 1.0),
        ("polygon", _star(cx, cy + 2, 29, 12), STAR_BLUE_DARK, 1.0),
        ("polygon", _star(cx, cy, 27, 11), STAR_BLUE, 1.0),
    ]


def drawing():
    """The icon as (kind, geometry, colour, opacity) shapes, back to front, in VIEW units."""
    left = TILE_TOPS[0][0] + TILE_W / 2
    right = TILE_TOPS[1][0] + TILE_W / 2
    link = [(left, TILE_TOPS[0][1] + 10), (left, PATH_Y), (right, PATH_Y), (right, TILE_TOPS[1][1] + 10)]
    shapes = [
        ("circle", (128, 128, 124), P["gold_dark"], 1.0),
        ("circle", (128, 128, 117), P["felt"], 1.0),
        ("polyline", (link, PATH_WIDTH), P["gold"], 1.0),
    ]
    for x, y in TILE_TOPS:
        shapes += _tile(x, y)
    return shapes


def _hex(colour):
    return "#%02x%02x%02x" % colour


def _num(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def _points(pts):
    return " ".join("%s,%s" % (_num(x), _num(y)) for x, y in pts)


def svg_text():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (VIEW, VIEW, VIEW, VIEW),
           '  <title>Pairwick</title>']
    for kind, geo, colour, opacity in drawing():
        paint = 'fill="%s"' % _hex(colour)
        if opacity < 1.0:
            paint += ' fill-opacity="%s"' % _num(opacity)
        if kind == "circle":
            out.append('  <circle cx="%s" cy="%s" r="%s" %s/>' % (_num(geo[0]), _num(geo[1]), _num(geo[2]), paint))
        elif kind == "rect":
            x, y, w, h, r = geo
            out.append('  <rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>'
                       % (_num(x), _num(y), _num(w), _num(h), _num(r), paint))
        elif kind == "polygon":
            out.append('  <polygon points="%s" %s/>' % (_points(geo), paint))
        elif kind == "polyline":
            pts, width = geo
            out.append('  <polyline points="%s" fill="none" stroke="%s" stroke-width="%s" '
                       'stroke-linecap="round" stroke-linejoin="round"/>' % (_points(pts), _hex(colour), _num(width)))
        else:
            raise ValueError(kind)
    out.append("</svg>")
    return "\n".join(out) + "\n"


def _draw_shape(d, kind, geo, fill, s):
    if kind == "circle":
        cx, cy, r = geo
        d.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s - 1, (cy + r) * s - 1), fill=fill)
    elif kind == "rect":
        x, y, w, h, r = geo
        d.rounded_rectangle((x * s, y * s, (x + w) * s - 1, (y + h) * s - 1), r * s, fill=fill)
    elif kind == "polygon":
        d.polygon([(x * s, y * s) for x, y in geo], fill=fill)
    elif kind == "polyline":
        pts, width = geo
        scaled = [(x * s, y * s) for x, y in pts]
        d.line(scaled, fill=fill, width=round(width * s), joint="curve")
        half = width * s / 2
        for x, y in (scaled[0], scaled[-1]):
            d.ellipse((x - half, y - half, x + half, y + half), fill=fill)
    else:
        raise ValueError(kind)


def _render_large():
    s = RENDER / VIEW
    img = Image.new("RGBA", (RENDER, RENDER), (0, 0, 0, 0))
    for kind, geo, colour, opacity in drawing():
        # Each shape on its own layer so that translucent ones blend like SVG paint does.
        layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
        _draw_shape(ImageDraw.Draw(layer), kind, geo, colour + (round(255 * opacity),), s)
        img.alpha_composite(layer)
    return img


def render_all():
    """{size: RGBA picture} for every PNG size, all scaled from one large rendering."""
    large = _render_large().convert("RGBa")
    return {size: large.resize((size, size), Image.LANCZOS).convert("RGBA") for size in PNG_SIZES}
