"""Shared helpers of the data generator: output tree, deterministic picture writers, INI and .Ani writers."""
import os
import re
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
SANS_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
SANS = os.path.join(FONT_DIR, "DejaVuSans.ttf")
MONO_BOLD = os.path.join(FONT_DIR, "DejaVuSansMono-Bold.ttf")
SERIF_BOLD = os.path.join(FONT_DIR, "DejaVuSerif-Bold.ttf")
EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"

SCREEN_W, SCREEN_H = 800, 600

# One art direction for every picture: deep teal felt, warm gold trim, ivory tiles, coral accents.
PALETTE = {
    "felt_dark": (12, 38, 48),
    "felt": (22, 72, 82),
    "felt_light": (38, 104, 110),
    "navy": (14, 30, 44),
    "panel_top": (30, 66, 84),
    "panel_bottom": (16, 38, 52),
    "gold": (242, 193, 78),
    "gold_dark": (160, 112, 30),
    "gold_light": (255, 228, 150),
    "cream": (255, 246, 222),
    "ivory": (250, 242, 222),
    "ivory_shade": (214, 198, 160),
    "coral": (232, 104, 74),
    "coral_dark": (168, 58, 40),
    "teal_button": (44, 128, 138),
    "teal_button_dark": (22, 80, 92),
    "text_dark": (40, 28, 16),
}

_font_cache = {}


def font(path, size):
    key = (path, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(path, size)
    return _font_cache[key]


class Output:
    """The output tree. Every file goes through here so that names are checked against the pack's
    name record (32 bytes of name, 4 of extension, ASCII, one dot) and collisions of case are caught."""

    def __init__(self, root):
        self.root = root
        self.written = {}

    def path(self, rel):
        self._check_name(rel)
        key = rel.upper()
        if key in self.written and self.written[key] != rel:
            raise ValueError("two spellings of one pack name: %s and %s" % (self.written[key], rel))
        self.written[key] = rel
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    @staticmethod
    def _check_name(rel):
        if not rel.isascii() or "\\" in rel:
            raise ValueError("data names are ASCII with forward slashes: %r" % rel)
        for part in rel.split("/"):
            stem, dot, ext = part.partition(".")
            if part.count(".") > 1 or len(stem.encode()) > 32 or len(ext.encode()) > 4 or not stem:
                raise ValueError("name does not fit the pack's name record: %r" % rel)

    def write_bytes(self, rel, data):
        with open(self.path(rel), "wb") as f:
            f.write(data)

    def write_text(self, rel, text):
        self.write_bytes(rel, text.encode("ascii"))


def ini_text(sections):
    """sections: list of (name, list of (key, value)). Values must survive the INI store's trimming."""
    lines = []
    for name, items in sections:
        lines.append("[%s]" % name)
        for key, value in items:
            value = str(value)
            if value != value.strip():
                raise ValueError("INI value would lose its edge blanks: %s=%r" % (key, value))
            lines.append("%s=%s" % (key, value))
        lines.append("")
    return "\r\n".join(lines)


def mask_name(rel):
    """The mask file the surface loader looks for first: underscore before the file part, .GIF."""
    folder, _, name = rel.rpartition("/")
    stem = name.rsplit(".", 1)[0]
    return (folder + "/" if folder else "") + "_" + stem + ".gif"


def save_picture(out, rel, img, quality=92):
    """Writes an RGBA or RGB picture in the format its extension names, plus its grey mask GIF when
    the picture has transparency. Colours under fully transparent pixels are flattened so they
    compress well; they are never shown."""
    ext = rel.rsplit(".", 1)[1].lower()
    alpha = None
    rgb = img.convert("RGB")
    if img.mode == "RGBA":
        alpha = img.getchannel("A")
        if alpha.getextrema() == (255, 255):
            alpha = None
        else:
            black = Image.new("RGB", img.size, (0, 0, 0))
            rgb = Image.composite(rgb, black, alpha.point(lambda a: 255 if a else 0))
    if ext == "jpg":
        rgb.save(out.path(rel), "JPEG", quality=quality, subsampling=0, optimize=False)
    elif ext == "gif":
        q = rgb.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.FLOYDSTEINBERG)
        q.save(out.path(rel), "GIF")
    elif ext == "bmp":
        rgb.save(out.path(rel), "BMP")
    else:
        raise ValueError(rel)
    if alpha is not None:
        alpha.save(out.path(mask_name(rel)), "GIF")


class AniFile:
    """An image definition file: titles, each a list of frames cut from one sheet or whole pictures."""

    def __init__(self, rel):
        self.rel = rel
        self.titles = []

    def sheet(self, title, image_rel, cell_w, cell_h, cells, offsets=None):
        if cell_w % 4:
            raise ValueError("%s/%s: cell width %d is not a multiple of 4" % (self.rel, title, cell_w))
        items = [("FrameAmount", len(cells)), ("Image", image_rel), ("Width", cell_w), ("Height", cell_h)]
        for n, c in enumerate(cells):
            items.append(("Frame%d" % n, c))
        for n, off in enumerate(offsets or []):
            if off != (0, 0):
                items.append(("FrameOffset%d" % n, "%d,%d" % off))
        self.titles.append((title, items))

    def single(self, title, image_rel, w, h):
        self.sheet(title, image_rel, w, h, [0])

    def frames(self, title, image_rels):
        items = [("FrameAmount", len(image_rels))]
        for n, r in enumerate(image_rels):
            items.append(("Frame%d" % n, r))
        self.titles.append((title, items))

    def write(self, out):
        out.write_text(self.rel, ini_text(self.titles))

    def title_names(self):
        return [t for t, _ in self.titles]


def pad4(n):
    return (n + 3) // 4 * 4


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def vgradient(size, top, bottom):
    w, h = size
    col = Image.new("RGB", (1, h))
    for y in range(h):
        col.putpixel((0, y), lerp(top, bottom, y / max(1, h - 1)))
    return col.resize((w, h), Image.NEAREST)


def supersampled(size, scale, draw_fn, mode="RGBA"):
    """Draws at scale times the size and reduces with premultiplied alpha, for smooth edges."""
    w, h = size
    big = Image.new(mode, (w * scale, h * scale), (0, 0, 0, 0) if mode == "RGBA" else 0)
    draw_fn(big, ImageDraw.Draw(big), scale)
    if mode == "RGBA":
        return big.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")
    return big.resize((w, h), Image.LANCZOS)


def rounded_mask(size, radius, scale=4):
    def draw(img, d, s):
        d.rounded_rectangle((0, 0, size[0] * s - 1, size[1] * s - 1), radius * s, fill=255)
    return supersampled(size, scale, draw, mode="L")


def text_size(fnt, text):
    box = fnt.getbbox(text)
    return box[2] - box[0], box[3] - box[1], box


def draw_text_fx(img, xy, text, fnt, fill, shadow=None, outline=None, stroke=0, anchor="la"):
    """Text with an optional soft drop shadow and outline, composited onto an RGBA picture."""
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    if shadow:
        sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
        sd = ImageDraw.Draw(sh)
        sd.text((xy[0] + 2, xy[1] + 2), text, font=fnt, fill=shadow, anchor=anchor,
                stroke_width=stroke, stroke_fill=shadow)
        sh = sh.filter(ImageFilter.GaussianBlur(1.2))
        img.alpha_composite(sh)
    d.text(xy, text, font=fnt, fill=fill, anchor=anchor, stroke_width=stroke,
           stroke_fill=outline if outline else fill)
    img.alpha_composite(layer)


def gradient_text(img, xy, text, fnt, top, bottom, outline, stroke=2, anchor="la", shadow=True):
    """Text filled with a vertical gradient and outlined, composited onto an RGBA picture."""
    w, h = img.size
    mask_fill = Image.new("L", (w, h), 0)
    mask_all = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask_fill).text(xy, text, font=fnt, fill=255, anchor=anchor)
    ImageDraw.Draw(mask_all).text(xy, text, font=fnt, fill=255, anchor=anchor, stroke_width=stroke, stroke_fill=255)
    box = mask_all.getbbox()
    if not box:
        return
    if shadow:
        sh = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        sh.putalpha(mask_all.point(lambda a: a * 150 // 255))
        sh = sh.transform(sh.size, Image.AFFINE, (1, 0, -3, 0, 1, -3)).filter(ImageFilter.GaussianBlur(1.5))
        img.alpha_composite(sh)
    grad = Image.new("RGB", (w, h))
    grad.paste(vgradient((w, box[3] - box[1]), top, bottom), (0, box[1]))
    base = Image.new("RGBA", (w, h), outline + (0,))
    base.putalpha(mask_all)
    fill = grad.convert("RGBA")
    fill.putalpha(mask_fill)
    img.alpha_composite(base)
    img.alpha_composite(fill)


def sanitize(s):
    return re.sub(r"[^A-Za-z0-9]", "", s)
