"""The animated pointer "cur.ani" (RIFF ACON of 32 x 32 cursor frames)."""
import math
import struct

from PIL import Image, ImageDraw

from .common import PALETTE as P

SIZE = 32
FRAMES = 8
RATE_JIFFIES = 6          # 1/60 s units: 100 ms a frame
HOTSPOT = (1, 1)


def _arrow(frame):
    s = 8
    img = Image.new("RGBA", (SIZE * s, SIZE * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    pts = [(1, 1), (1, 21), (6, 16.5), (9.5, 24), (13, 22.5), (9.8, 15.2), (16.5, 15.2)]
    big = [(x * s, y * s) for x, y in pts]
    shadow = [(x + 1.5 * s, y + 1.5 * s) for x, y in big]
    d.polygon(shadow, fill=(0, 0, 0, 90))
    d.polygon(big, fill=(50, 26, 4, 255))
    inner = [(2.3, 4.2), (2.3, 18), (6.4, 14.3), (9.9, 21.6), (11.3, 21), (7.9, 13.6), (13.4, 13.6)]
    d.polygon([(x * s, y * s) for x, y in inner], fill=P["gold"] + (255,))
    d.polygon([(x * s, y * s) for x, y in inner[:3] + [(5.0, 12.0)]], fill=P["gold_light"] + (255,))
    # a twinkle that circles near the tip
    a = 2 * math.pi * frame / FRAMES
    cx, cy = (21 + 4 * math.cos(a)) * s, (8 + 4 * math.sin(a)) * s
    r = (2.2 + 1.0 * math.sin(a * 2)) * s
    for ang in (0, math.pi / 2):
        d.polygon([(cx + math.cos(ang) * r * 1.8, cy + math.sin(ang) * r * 1.8),
                   (cx + math.cos(ang + math.pi / 2) * r * 0.35, cy + math.sin(ang + math.pi / 2) * r * 0.35),
                   (cx - math.cos(ang) * r * 1.8, cy - math.sin(ang) * r * 1.8),
                   (cx - math.cos(ang + math.pi / 2) * r * 0.35, cy - math.sin(ang + math.pi / 2) * r * 0.35)],
                  fill=(255, 250, 220, 255))
    return img.convert("RGBa").resize((SIZE, SIZE), Image.LANCZOS).convert("RGBA")


def _cur(img):
    """One cursor file: ICONDIR, one entry with the hot spot, a 32-bit DIB with its AND mask."""
    w, h = img.size
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = img.getpixel((x, y))
            xor += bytes((b, g, r, a))
    mask_row = ((w + 31) // 32) * 4
    and_mask = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(mask_row)
        for x in range(w):
            if img.getpixel((x, y))[3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        and_mask += row
    dib = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0) + xor + and_mask
    head = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", w, h, 0, 0, HOTSPOT[0], HOTSPOT[1], len(dib), 22)
    return head + dib


def _chunk(tag, data):
    pad = b"\0" if len(data) % 2 else b""
    return tag + struct.pack("<I", len(data)) + data + pad


def cur_ani_bytes():
    frames = [_cur(_arrow(f)) for f in range(FRAMES)]
    anih = struct.pack("<9I", 36, FRAMES, FRAMES, 0, 0, 0, 0, RATE_JIFFIES, 1)
    fram = b"fram" + b"".join(_chunk(b"icon", f) for f in frames)
    body = b"ACON" + _chunk(b"anih", anih) + _chunk(b"LIST", fram)
    return b"RIFF" + struct.pack("<I", len(body)) + body

