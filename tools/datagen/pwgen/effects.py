"""Animated pictures: explosion, link line pieces, twinkle star, completion letters and banner, layout mark."""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

from .common import PALETTE as P, SANS_BOLD, SERIF_BOLD, AniFile, font, gradient_text, lerp, save_picture
from .mjpg import mjpg_bytes

BOMB = 64
BOMB_FRAMES = 12
PIECE = 12
PIECE_FRAMES = 6
STAR = 32
STAR_FRAMES = 8
LETTER_W, LETTER_H = 96, 112
LETTER_FRAMES = 10
LETTERS = "BRAVO!"
BANNER_W, BANNER_H = 400, 160
BANNER_FRAMES = 12
SELECT_W, SELECT_H = 208, 126      # the layout picture (180 x 100) plus the mark's margins 14, 13


def _glow_dot(img, cx, cy, r, colour, alpha):
    """A soft round glow, brightest in the middle, composited over the picture."""
    if alpha <= 0 or r <= 0:
        return
    m = Image.new("L", img.size, 0)
    md = ImageDraw.Draw(m)
    steps = 12
    for k in range(steps):
        rr = r * (1 - k / float(steps))
        md.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), fill=int(alpha * ((k + 1) / float(steps)) ** 1.6))
    layer = Image.new("RGBA", img.size, colour + (0,))
    layer.putalpha(m)
    img.alpha_composite(layer)


def _layer(img):
    """A transparent layer to draw on without blending into the picture's transparent black."""
    return Image.new("RGBA", img.size, (0, 0, 0, 0))


def bomb_frames():
    rnd = random.Random(1202)
    sparks = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.6, 1.0), rnd.choice([P["gold_light"], P["gold"], P["coral"],
                                                                                 (255, 255, 255)]))
              for _ in range(14)]
    frames = []
    s = 4
    for f in range(BOMB_FRAMES):
        t = f / (BOMB_FRAMES - 1)
        img = Image.new("RGBA", (BOMB * s, BOMB * s), (0, 0, 0, 0))
        c = BOMB * s / 2
        # fireball: orange outside, white-hot inside, shrinking as it burns out
        fire = (1 - t) ** 1.2
        _glow_dot(img, c, c, (12 + 18 * t ** 0.5) * s, (250, 120, 30), int(235 * fire))
        _glow_dot(img, c, c, (8 + 10 * t ** 0.5) * s, (255, 214, 90), int(255 * fire))
        _glow_dot(img, c, c, (5 + 4 * t) * s, (255, 255, 235), int(255 * (1 - t) ** 2))
        # shock ring
        ring = _layer(img)
        ring_r = (6 + 24 * t ** 0.7) * s
        ring_a = int(230 * (1 - t) ** 1.1)
        ImageDraw.Draw(ring).ellipse((c - ring_r, c - ring_r, c + ring_r, c + ring_r),
                                     outline=P["gold_light"] + (ring_a,), width=max(1, int((3.5 - 2.5 * t) * s)))
        img.alpha_composite(ring.filter(ImageFilter.GaussianBlur(0.8 * s)))
        # sparks fly out and fade
        sp = _layer(img)
        d = ImageDraw.Draw(sp)
        for ang, speed, col in sparks:
            dist = (4 + 26 * speed * t ** 0.6) * s
            x, y = c + math.cos(ang) * dist, c + math.sin(ang) * dist
            a = int(255 * (1 - t) ** 0.8)
            r = (2.8 - 1.8 * t) * s
            tail = (4 + 7 * (1 - t)) * s
            d.line((x - math.cos(ang) * tail, y - math.sin(ang) * tail, x, y), fill=col + (a * 2 // 3,),
                   width=int(1.6 * s))
            d.ellipse((x - r, y - r, x + r, y + r), fill=col + (a,))
        img.alpha_composite(sp.filter(ImageFilter.GaussianBlur(0.4 * s)))
        frames.append(img.convert("RGBa").resize((BOMB, BOMB), Image.LANCZOS).convert("RGBA"))
    return frames


def line_piece(f, vertical):
    """A piece of the glowing link line; a bright bead travels along it as the frames cycle."""
    s = 4
    img = Image.new("RGBA", (PIECE * s, PIECE * s), (0, 0, 0, 0))
    mid = PIECE * s / 2
    for half, colour, alpha in ((3.5, P["gold"], 80), (2.0, P["gold"], 220), (0.8, (255, 250, 220), 255)):
        layer = _layer(img)
        ImageDraw.Draw(layer).rectangle((0, mid - half * s, PIECE * s, mid + half * s), fill=colour + (alpha,))
        img.alpha_composite(layer)
    bx = ((f + 0.5) / PIECE_FRAMES) * PIECE * s
    _glow_dot(img, bx, mid, 4.5 * s, (255, 255, 240), 255)
    img = img.convert("RGBa").resize((PIECE, PIECE), Image.LANCZOS).convert("RGBA")
    return img.transpose(Image.Transpose.ROTATE_90) if vertical else img


def star_frame(f):
    s = 4
    img = Image.new("RGBA", (STAR * s, STAR * s), (0, 0, 0, 0))
    c = STAR * s / 2
    pulse = 0.55 + 0.45 * math.sin(math.pi * f / STAR_FRAMES)
    rot = math.radians(45 * f / STAR_FRAMES)
    _glow_dot(img, c, c, 10 * s * pulse, P["gold_light"], 220)
    rays = _layer(img)
    d = ImageDraw.Draw(rays)
    for k in range(4):
        a = rot + k * math.pi / 2
        r = 15 * s * pulse
        w = 2.2 * s
        pts = [(c + math.cos(a) * r, c + math.sin(a) * r),
               (c + math.cos(a + math.pi / 2) * w, c + math.sin(a + math.pi / 2) * w),
               (c, c), (c + math.cos(a - math.pi / 2) * w, c + math.sin(a - math.pi / 2) * w)]
        d.polygon(pts, fill=(255, 252, 230, 255))
    img.alpha_composite(rays)
    return img.convert("RGBa").resize((STAR, STAR), Image.LANCZOS).convert("RGBA")


def _sheet(frames, columns):
    w, h = frames[0].size
    rows = (len(frames) + columns - 1) // columns
    sheet = Image.new("RGBA", (w * columns, h * rows), (0, 0, 0, 0))
    for i, fr in enumerate(frames):
        sheet.paste(fr, ((i % columns) * w, (i // columns) * h))
    return sheet


def letter_frame(ch, f):
    """The letter drops in, overshoots and settles, leaving a small sparkle behind."""
    t = f / (LETTER_FRAMES - 1)
    scale = [0.25, 0.55, 0.85, 1.12, 1.22, 1.12, 0.98, 0.94, 0.98, 1.0][f]
    lift = int(40 * (1 - min(1.0, t * 2.2)) ** 2)
    big = Image.new("RGBA", (LETTER_W * 2, LETTER_H * 2), (0, 0, 0, 0))
    fnt = font(SERIF_BOLD, 150)
    gradient_text(big, (LETTER_W, LETTER_H + 12), ch, fnt, (255, 248, 196), (236, 146, 30), (92, 40, 6), stroke=8,
                  anchor="mm", shadow=False)
    glow = big.getchannel("A").filter(ImageFilter.GaussianBlur(10))
    halo = Image.new("RGBA", big.size, (255, 214, 120, 0))
    halo.putalpha(glow.point(lambda a: a * 150 // 255))
    halo.alpha_composite(big)
    w = max(1, int(LETTER_W * scale))
    h = max(1, int(LETTER_H * scale))
    small = halo.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")
    frame = Image.new("RGBA", (LETTER_W, LETTER_H), (0, 0, 0, 0))
    frame.alpha_composite(small, ((LETTER_W - w) // 2, (LETTER_H - h) // 2 - lift if (LETTER_H - h) // 2 - lift >= 0
                                  else 0))
    if f >= 6:
        k = f - 6
        _glow_dot(frame, LETTER_W - 18 - 2 * k, 20 + k, 9 - k, (255, 255, 240), 240 - 50 * k)
    return frame


def banner_frame(f):
    """The closing banner: a ribbon with the message grows in and a ring of stars turns around it."""
    t = min(1.0, f / 6.0)
    ease = 1 - (1 - t) ** 3
    big = Image.new("RGBA", (BANNER_W * 2, BANNER_H * 2), (0, 0, 0, 0))
    d = ImageDraw.Draw(big, "RGBA")
    cx, cy = BANNER_W, BANNER_H
    rw, rh = 330, 76
    # ribbon tails
    for sgn in (-1, 1):
        x0 = cx + sgn * (rw - 20)
        pts = [(x0, cy - 40), (x0 + sgn * 110, cy - 40), (x0 + sgn * 80, cy + 4), (x0 + sgn * 110, cy + 48),
               (x0, cy + 48)]
        d.polygon(pts, fill=P["coral_dark"] + (255,))
    d.rounded_rectangle((cx - rw, cy - rh, cx + rw, cy + rh), 30, fill=P["gold_dark"] + (255,))
    d.rounded_rectangle((cx - rw + 6, cy - rh + 6, cx + rw - 6, cy + rh - 6), 26, fill=P["coral"] + (255,))
    d.rounded_rectangle((cx - rw + 14, cy - rh + 14, cx + rw - 14, cy + rh - 14), 20, outline=P["gold_light"] + (200,),
                        width=3)
    gradient_text(big, (cx, cy + 4), "Board cleared!", font(SERIF_BOLD, 74), (255, 252, 220), P["gold_light"],
                  (110, 30, 10), stroke=5, anchor="mm")
    w = max(1, int(BANNER_W * (0.3 + 0.7 * ease)))
    h = max(1, int(BANNER_H * (0.3 + 0.7 * ease)))
    small = big.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")
    frame = Image.new("RGBA", (BANNER_W, BANNER_H), (0, 0, 0, 0))
    frame.alpha_composite(small, ((BANNER_W - w) // 2, (BANNER_H - h) // 2))
    for k in range(10):
        a = 2 * math.pi * k / 10 + f * 0.18
        x = BANNER_W / 2 + math.cos(a) * 180 * ease
        y = BANNER_H / 2 + math.sin(a) * 64 * ease
        _glow_dot(frame, x, y, 6 + 2 * ((k + f) % 2), (255, 250, 210), int(240 * ease))
    return frame


def select_frame(f):
    """The mark around the chosen layout picture; the two frames pulse."""
    s = 4
    img = Image.new("RGBA", (SELECT_W * s, SELECT_H * s), (0, 0, 0, 0))
    hole = (14 * s, 13 * s, (14 + 180) * s, (13 + 100) * s)
    strength = 1.0 if f == 0 else 0.55
    m = Image.new("L", img.size, 0)
    md = ImageDraw.Draw(m)
    for k in range(12, 0, -1):
        md.rounded_rectangle((hole[0] - k * s, hole[1] - k * s, hole[2] + k * s, hole[3] + k * s), (8 + k) * s,
                             fill=int(230 * strength * ((13 - k) / 12.0) ** 2))
    glow = Image.new("RGBA", img.size, P["gold_light"] + (0,))
    glow.putalpha(m.filter(ImageFilter.GaussianBlur(2 * s)))
    img.alpha_composite(glow)
    rim = _layer(img)
    ImageDraw.Draw(rim).rounded_rectangle((hole[0] - 3 * s, hole[1] - 3 * s, hole[2] + 3 * s, hole[3] + 3 * s), 9 * s,
                                          fill=(P["gold"] if f == 0 else P["gold_dark"]) + (255,))
    img.alpha_composite(rim)
    cut = Image.new("L", img.size, 255)
    ImageDraw.Draw(cut).rounded_rectangle(hole, 6 * s, fill=0)
    alpha = Image.composite(img.getchannel("A"), Image.new("L", img.size, 0), cut)
    img.putalpha(alpha)
    return img.convert("RGBa").resize((SELECT_W, SELECT_H), Image.LANCZOS).convert("RGBA")


def build_effects(out):
    """ani/Effect.Ani: Bomb, LineH, LineV, Star."""
    ani = AniFile("ani/Effect.Ani")
    save_picture(out, "ani/Effect/Bomb.gif", _sheet(bomb_frames(), 4))
    ani.sheet("Bomb", "ani/Effect/Bomb.gif", BOMB, BOMB, list(range(BOMB_FRAMES)))
    lines = [line_piece(f, False) for f in range(PIECE_FRAMES)] + [line_piece(f, True) for f in range(PIECE_FRAMES)]
    save_picture(out, "ani/Effect/Line.gif", _sheet(lines, PIECE_FRAMES))
    ani.sheet("LineH", "ani/Effect/Line.gif", PIECE, PIECE, list(range(PIECE_FRAMES)))
    ani.sheet("LineV", "ani/Effect/Line.gif", PIECE, PIECE, list(range(PIECE_FRAMES, 2 * PIECE_FRAMES)))
    save_picture(out, "ani/Effect/Star.gif", _sheet([star_frame(f) for f in range(STAR_FRAMES)], STAR_FRAMES))
    ani.sheet("Star", "ani/Effect/Star.gif", STAR, STAR, list(range(STAR_FRAMES)))
    ani.write(out)
    return ani


def build_complete(out):
    """ani/Complete.Ani: six letters and the closing banner, in the game's own .MJPG format."""
    ani = AniFile("ani/Complete.Ani")
    frames = [letter_frame(ch, f) for ch in LETTERS for f in range(LETTER_FRAMES)]
    out.write_bytes("ani/Complete/Letters.MJPG", mjpg_bytes(_sheet(frames, LETTER_FRAMES), quality=85, subsampling=2,
                                                                    hidden=(255, 214, 120)))
    for i in range(len(LETTERS)):
        ani.sheet("Letter%d" % i, "ani/Complete/Letters.MJPG", LETTER_W, LETTER_H,
                  list(range(i * LETTER_FRAMES, (i + 1) * LETTER_FRAMES)))
    out.write_bytes("ani/Complete/Banner.MJPG", mjpg_bytes(_sheet([banner_frame(f) for f in range(BANNER_FRAMES)], 4),
                                                           quality=85, subsampling=2))
    ani.sheet("Banner", "ani/Complete/Banner.MJPG", BANNER_W, BANNER_H, list(range(BANNER_FRAMES)))
    ani.write(out)
    return ani


def select_radio_bytes():
    return mjpg_bytes(_sheet([select_frame(0), select_frame(1)], 2), quality=92)
