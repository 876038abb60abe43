"""Drawn GUI pieces in the game's one style: teal and gold buttons, dark panels, check boxes, bars."""
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .common import PALETTE as P, SANS, SANS_BOLD, SERIF_BOLD, font, gradient_text, lerp, supersampled

SS = 4


def _rr(d, box, r, **kw):
    d.rounded_rectangle(box, r, **kw)


def blended(img, draw_fn):
    """Draws translucent shapes over a picture: PIL replaces RGBA pixels instead of blending, so the
    shapes go on a layer that is composited."""
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    draw_fn(ImageDraw.Draw(layer))
    img.alpha_composite(layer)


BUTTON_STYLES = {
    # name: (top colour, bottom colour, border, label colour)
    "teal": ((62, 150, 158), (24, 86, 98), P["gold"], P["cream"]),
    "coral": ((246, 132, 96), (182, 64, 42), P["gold_light"], (255, 250, 236)),
}


def _state_colours(style, state):
    top, bottom, border, label = BUTTON_STYLES[style]
    if state == "focus":
        top = lerp(top, (255, 255, 255), 0.22)
        bottom = lerp(bottom, (255, 255, 255), 0.15)
        border = P["gold_light"]
    elif state == "down":
        top, bottom = lerp(bottom, (0, 0, 0), 0.15), lerp(top, (0, 0, 0), 0.2)
    elif state == "disabled":
        grey = lambda c: (sum(c) // 3,) * 3  # noqa: E731
        top, bottom = lerp(grey(top), (60, 70, 74), 0.5), lerp(grey(bottom), (40, 46, 50), 0.5)
        border, label = (120, 124, 120), (150, 150, 146)
    return top, bottom, border, label


def button_face(w, h, style, state, label=None, icon=None, label_size=17):
    top, bottom, border, label_col = _state_colours(style, state)
    r = min(h // 2 - 1, 12)

    def draw(img, d, s):
        # drop shadow under the button (not for the pressed state, which sits lower)
        sh = Image.new("L", img.size, 0)
        ImageDraw.Draw(sh).rounded_rectangle((s * 1, s * 3, w * s - s, h * s - 1), r * s, fill=110 if state != "down" else 40)
        sh = sh.filter(ImageFilter.GaussianBlur(1.5 * s))
        shadow = Image.new("RGBA", img.size, (0, 0, 0, 0))
        shadow.putalpha(sh)
        img.alpha_composite(shadow)
        body = (s, s, w * s - s - 1, h * s - 3 * s - 1)
        _rr(d, body, r * s, fill=border + (255,))
        inner = (body[0] + 2 * s, body[1] + 2 * s, body[2] - 2 * s, body[3] - 2 * s)
        grad = Image.new("RGBA", img.size, (0, 0, 0, 0))
        gd = ImageDraw.Draw(grad)
        steps = 24
        for i in range(steps):
            t = i / (steps - 1)
            col = lerp(top, bottom, t)
            y0 = inner[1] + (inner[3] - inner[1]) * i // steps
            gd.rectangle((inner[0], y0, inner[2], inner[3]), fill=col + (255,))
        m = Image.new("L", img.size, 0)
        ImageDraw.Draw(m).rounded_rectangle(inner, (r - 2) * s, fill=255)
        img.paste(grad, (0, 0), m)
        # gloss on the upper half
        gloss = Image.new("RGBA", img.size, (255, 255, 255, 0))
        gm = Image.new("L", img.size, 0)
        gy = inner[1] + (inner[3] - inner[1]) * 45 // 100
        ImageDraw.Draw(gm).rounded_rectangle((inner[0] + 2 * s, inner[1] + s, inner[2] - 2 * s, gy), (r - 3) * s,
                                             fill=60 if state != "down" else 20)
        gloss.putalpha(gm)
        img.alpha_composite(gloss)

    img = supersampled((w, h), SS, draw)
    dy = 1 if state == "down" else 0
    cx, cy = w // 2, (h - 3) // 2 + dy
    if label:
        fnt = font(SANS_BOLD, label_size)
        layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        d = ImageDraw.Draw(layer)
        if state != "disabled":
            d.text((cx + 1, cy + 2), label, font=fnt, fill=(0, 0, 0, 140), anchor="mm")
        d.text((cx, cy), label, font=fnt, fill=label_col + (255,), anchor="mm")
        img.alpha_composite(layer)
    if icon:
        icon_picture(img, icon, cx, cy, min(w, h) * 0.32, label_col)
    return img


def icon_picture(img, kind, cx, cy, size, colour):
    def draw(big, d, s):
        x, y, r = cx * s, cy * s, size * s
        if kind == "left":
            pts = [(x - r * 0.7, y), (x + r * 0.5, y - r), (x + r * 0.5, y + r)]
        else:
            pts = [(x + r * 0.7, y), (x - r * 0.5, y - r), (x - r * 0.5, y + r)]
        d.polygon([(px + s, py + 2 * s) for px, py in pts], fill=(0, 0, 0, 120))
        d.polygon(pts, fill=colour + (255,))
    img.alpha_composite(supersampled(img.size, SS, draw))


def button_sheet(w, h, style, label=None, icon=None, label_size=17):
    """Four states stacked: normal, down, disabled, hover (cells of w x h, left edge 0)."""
    sheet = Image.new("RGBA", (w, h * 4), (0, 0, 0, 0))
    for i, state in enumerate(["normal", "down", "disabled", "focus"]):
        sheet.paste(button_face(w, h, style, state, label, icon, label_size), (0, i * h))
    return sheet


def felt_background(seed, w=800, h=600, centre=(400, 300)):
    """The deep teal felt every screen sits on: radial light, fine lattice and grain."""
    rnd = random.Random(seed)
    small = Image.new("RGB", (w // 4, h // 4))
    px = small.load()
    cx, cy = centre[0] / 4, centre[1] / 4
    maxd = ((w / 4) ** 2 + (h / 4) ** 2) ** 0.5 * 0.6
    for y in range(h // 4):
        for x in range(w // 4):
            d = min(1.0, (((x - cx) ** 2 + (y - cy) ** 2) ** 0.5) / maxd)
            px[x, y] = lerp(P["felt_light"], P["felt_dark"], d ** 1.3)
    img = small.resize((w, h), Image.BICUBIC)
    lattice = Image.new("L", (w, h), 0)
    ld = ImageDraw.Draw(lattice)
    for k in range(-h, w, 24):
        ld.line((k, 0, k + h, h), fill=10)
        ld.line((k + h, 0, k, h), fill=10)
    img = Image.composite(Image.new("RGB", (w, h), (255, 255, 255)), img, lattice)
    grain = Image.new("L", (w, h))
    grain.putdata([128 + rnd.randint(-7, 7) for _ in range(w * h)])
    grain = grain.filter(ImageFilter.GaussianBlur(0.6))
    r, g, b = img.split()
    add = grain.point(lambda v: v - 128 if v >= 128 else 0)
    sub = grain.point(lambda v: 128 - v if v < 128 else 0)
    img = Image.merge("RGB", [ImageChops.subtract(ImageChops.add(c, add), sub) for c in (r, g, b)])
    return img.convert("RGBA")


def panel(w, h, title=None, title_size=26):
    """A dialog's own picture: dark rounded panel with a gold rim and an engraved title."""
    r = 18

    def draw(img, d, s):
        sh = Image.new("L", img.size, 0)
        ImageDraw.Draw(sh).rounded_rectangle((3 * s, 5 * s, w * s - 3 * s, h * s - s), r * s, fill=150)
        sh = sh.filter(ImageFilter.GaussianBlur(3 * s))
        shadow = Image.new("RGBA", img.size, (0, 0, 0, 0))
        shadow.putalpha(sh)
        img.alpha_composite(shadow)
        outer = (2 * s, 2 * s, w * s - 5 * s, h * s - 6 * s)
        _rr(d, outer, r * s, fill=P["gold_dark"] + (255,))
        rim = (outer[0] + s, outer[1] + s, outer[2] - s, outer[3] - s)
        _rr(d, rim, (r - 1) * s, fill=P["gold"] + (255,))
        inner = (rim[0] + 3 * s, rim[1] + 3 * s, rim[2] - 3 * s, rim[3] - 3 * s)
        grad = Image.new("RGBA", img.size, (0, 0, 0, 0))
        gd = ImageDraw.Draw(grad)
        for i in range(32):
            y0 = inner[1] + (inner[3] - inner[1]) * i // 32
            gd.rectangle((0, y0, img.size[0], img.size[1]), fill=lerp(P["panel_top"], P["panel_bottom"], i / 31) + (255,))
        m = Image.new("L", img.size, 0)
        ImageDraw.Draw(m).rounded_rectangle(inner, (r - 4) * s, fill=255)
        img.paste(grad, (0, 0), m)
        blended(img, lambda ld: _rr(ld, (inner[0] + 4 * s, inner[1] + 4 * s, inner[2] - 4 * s, inner[3] - 4 * s),
                                    (r - 7) * s, outline=P["gold"] + (70,), width=s))

    img = supersampled((w, h), SS, draw)
    if title:
        fnt = font(SERIF_BOLD, title_size)
        gradient_text(img, ((w - 3) // 2, 16), title, fnt, P["gold_light"], P["gold"], (60, 30, 6), stroke=2,
                      anchor="mt")
        ty = 16 + title_size + 10

        def divider(ld):
            for i, a in enumerate((90, 40)):
                ld.line((40, ty + i, w - 44, ty + i), fill=P["gold"] + (a,))
        blended(img, divider)
    return img


def text_block(img, xy, text, size=15, colour=None, width=None, bold=False, line_gap=5, anchor="la"):
    """Writes wrapped text; returns the y below it."""
    fnt = font(SANS_BOLD if bold else SANS, size)
    colour = colour or P["cream"]
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    x, y = xy
    lines = []
    for para in text.split("\n"):
        words, cur = para.split(" "), ""
        for wd in words:
            trial = (cur + " " + wd).strip()
            if width and fnt.getlength(trial) > width and cur:
                lines.append(cur)
                cur = wd
            else:
                cur = trial
        lines.append(cur)
    for line in lines:
        d.text((x + 1, y + 1), line, font=fnt, fill=(0, 0, 0, 150), anchor=anchor)
        d.text((x, y), line, font=fnt, fill=colour + (255,), anchor=anchor)
        y += size + line_gap
    img.alpha_composite(layer)
    return y


def check_box(checked, size=28):
    def draw(img, d, s):
        _rr(d, (s, 2 * s, size * s - s, size * s - 1), 6 * s, fill=(0, 0, 0, 100))
        _rr(d, (0, 0, size * s - 2 * s, size * s - 3 * s), 6 * s, fill=P["gold"] + (255,))
        _rr(d, (2 * s, 2 * s, size * s - 4 * s, size * s - 5 * s), 5 * s, fill=(10, 26, 34, 255))
        if checked:
            pts = [(6 * s, 13 * s), (11 * s, 19 * s), (22 * s, 5 * s)]
            d.line(pts, fill=(2, 8, 12, 255), width=4 * s, joint="curve")
            d.line([(x, y - s) for x, y in pts], fill=P["gold_light"] + (255,), width=4 * s, joint="curve")
    return supersampled((size, size), SS, draw)


def groove(w, h, radius=None):
    r = radius if radius is not None else h // 2

    def draw(img, d, s):
        _rr(d, (0, 0, w * s - 1, h * s - 1), r * s, fill=(6, 18, 24, 230))
        _rr(d, (s, s, w * s - s - 1, h * s - s - 1), (r - 1) * s, fill=(16, 38, 48, 255))
        d.line((r * s, h * s - 2 * s, (w - r) * s, h * s - 2 * s), fill=(60, 82, 90, 255), width=s)
    return supersampled((w, h), SS, draw)


def progress_bar(w, h):
    def draw(img, d, s):
        for i in range(h * s):
            t = i / (h * s - 1)
            col = lerp(P["gold_light"], P["gold_dark"], t ** 0.8)
            d.line((0, i, w * s, i), fill=col + (255,))
        blended(img, lambda ld: ld.rectangle((0, 2 * s, w * s, 5 * s), fill=(255, 255, 255, 70)))
    img = supersampled((w, h), SS, draw)
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).rounded_rectangle((0, 0, w + h, h - 1), h // 2, fill=255)
    img.putalpha(m)
    return img


def round_button(size, icon):
    def draw(img, d, s):
        d.ellipse((0, s, size * s - 1, size * s - 1), fill=(0, 0, 0, 110))
        d.ellipse((0, 0, size * s - 2 * s, size * s - 2 * s), fill=P["gold"] + (255,))
        d.ellipse((2 * s, 2 * s, size * s - 4 * s, size * s - 4 * s), fill=P["teal_button"] + (255,))
    img = supersampled((size, size), SS, draw)
    icon_picture(img, icon, (size - 2) // 2, (size - 2) // 2, size * 0.26, P["cream"])
    return img


def thumb(w, h):
    def draw(img, d, s):
        _rr(d, (s, 2 * s, w * s - 1, h * s - 1), 5 * s, fill=(0, 0, 0, 120))
        _rr(d, (0, 0, w * s - 2 * s, h * s - 3 * s), 5 * s, fill=P["gold_dark"] + (255,))
        _rr(d, (s, s, w * s - 3 * s, h * s - 4 * s), 4 * s, fill=P["gold"] + (255,))
        for k in (-3, 0, 3):
            x = (w // 2 + k - 1) * s
            d.line((x, 6 * s, x, h * s - 9 * s), fill=P["gold_dark"] + (255,), width=s)
    return supersampled((w, h), SS, draw)


def edit_field(w, h):
    def draw(img, d, s):
        _rr(d, (0, 0, w * s - 1, h * s - 1), 6 * s, fill=P["gold_dark"] + (255,))
        _rr(d, (s, s, w * s - s - 1, h * s - s - 1), 5 * s, fill=(8, 20, 28, 255))
        d.line((6 * s, 3 * s, w * s - 6 * s, 3 * s), fill=(2, 6, 10, 255), width=2 * s)
    return supersampled((w, h), SS, draw)
