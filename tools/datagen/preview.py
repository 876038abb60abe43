#!/usr/bin/python3
"""Composes the game's screens from the generated data/ the way the engine reads it (INI definitions,
image definition files, masks, bitmap fonts), for looking at the art and the layout without the game.
Writes PNG pictures into the folder given (default /tmp/pairwick-preview)."""
import argparse
import io
import os
import struct
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from pwgen import controls  # noqa: E402
from pwgen.blockcodec import decode  # noqa: E402


class Data:
    def __init__(self, root):
        self.root = root
        self.files = {}
        for dp, _, fs in os.walk(root):
            for f in fs:
                rel = os.path.relpath(os.path.join(dp, f), root).replace(os.sep, "/")
                self.files[rel.upper()] = os.path.join(dp, f)
        self.ini_cache = {}
        self.pic_cache = {}

    def path(self, name):
        return self.files.get(name.replace("\\", "/").strip().upper())

    def ini(self, name):
        key = name.replace("\\", "/").strip().upper()
        if key not in self.ini_cache:
            sections, cur = {}, None
            with open(self.path(name), "rb") as f:
                for raw in f.read().split(b"\n"):
                    line = raw.decode("latin-1").strip()
                    if not line or line.startswith(";"):
                        continue
                    if line.startswith("[") and line.endswith("]") and line[1:-1].strip():
                        cur = sections.setdefault(line[1:-1].strip().upper(), {})
                    elif "=" in line and cur is not None:
                        k, v = line.split("=", 1)
                        if k.strip():
                            cur.setdefault(k.strip().upper(), v.strip())
            self.ini_cache[key] = sections
        return self.ini_cache[key]

    def picture(self, name):
        key = name.upper()
        if key not in self.pic_cache:
            p = self.path(name)
            if name.upper().endswith(".MJPG"):
                img = read_mjpg(open(p, "rb").read())
            else:
                img = Image.open(p).convert("RGB").convert("RGBA")
                folder, _, base = name.replace("\\", "/").rpartition("/")
                mask = self.path((folder + "/" if folder else "") + "_" + base.rsplit(".", 1)[0] + ".GIF")
                if mask:
                    img.putalpha(Image.open(mask).convert("RGB").getchannel("B"))
            self.pic_cache[key] = img
        return self.pic_cache[key]

    def frame(self, ani, title, index=0):
        sec = self.ini(ani)[title.upper()]
        count = int(sec["FRAMEAMOUNT"])
        n = index % count
        if "IMAGE" in sec:
            pic = self.picture(sec["IMAGE"])
            w, h = int(sec["WIDTH"]), int(sec["HEIGHT"])
            c = int(sec["FRAME%d" % n])
            cols = pic.width // w
            return pic.crop(((c % cols) * w, (c // cols) * h, (c % cols) * w + w, (c // cols) * h + h))
        return self.picture(sec["FRAME%d" % n])

    def frame_count(self, ani, title):
        return int(self.ini(ani)[title.upper()]["FRAMEAMOUNT"])


def unpack(data, total):
    out, i = bytearray(), 0
    while i < len(data):
        plain, stored = struct.unpack("<HH", data[i:i + 4])
        plain, stored = plain or 65536, stored or 65536
        block = data[i + 4:i + 4 + stored]
        out += block if plain == stored else decode(block, plain)
        i += 4 + stored
    assert len(out) == total
    return bytes(out)


def read_mjpg(d):
    co, cl, pl, us, ao, al, au, at = struct.unpack("<8i", d[8:40])
    stream = unpack(d[co:co + pl], us) + d[co + pl:co + cl]
    img = Image.open(io.BytesIO(stream)).convert("RGBA")
    if al > 0 and at == 3:
        img.putalpha(Image.frombytes("L", img.size, unpack(d[ao:ao + al], au)[:img.width * img.height]))
    return img


class Canvas:
    def __init__(self, data):
        self.data = data
        self.img = Image.new("RGBA", (800, 600), (0, 0, 0, 255))

    def ani(self, x, y, ani, title, index=0, alpha=255):
        fr = self.data.frame(ani, title, index)
        if alpha != 255:
            fr = fr.copy()
            fr.putalpha(fr.getchannel("A").point(lambda a: a * alpha // 255))
        self.img.alpha_composite(fr, (0, 0), (max(0, -x), max(0, -y))) if x < 0 or y < 0 else \
            self.img.alpha_composite(fr, (x, y))

    def text(self, x, y, text, font_name, spacing=0, colour=0xFFFFFFFF):
        sec = self.data.ini("Font/Font.ini")[font_name.upper()]
        pic = self.data.picture(sec["IMAGE"])
        h = int(sec["HEIGHT"])
        chars = sec["TEXT"]
        tint = ((colour >> 16) & 255, (colour >> 8) & 255, colour & 255)
        a = colour >> 24
        for ch in text:
            if ch not in chars:
                x += int(sec["WIDTH"]) + spacing
                continue
            n = chars.index(ch)
            left, right = map(int, sec["CHARPOS%d" % n].split(","))
            off = int(sec.get("OFFSETPOS%d" % n, "0,0").split(",")[0])
            g = pic.crop((left, 0, right, h))
            if colour != 0xFFFFFFFF:
                r, gg, b, al = g.split()
                r, gg, b = (ch_.point(lambda v, t=t: v * t // 255) for ch_, t in zip((r, gg, b), tint))
                g = Image.merge("RGBA", (r, gg, b, al.point(lambda v: v * a // 255)))
            self.img.alpha_composite(g, (x + off, y))
            x += right - left + off + spacing

    def measure(self, text, font_name, spacing=0):
        sec = self.data.ini("Font/Font.ini")[font_name.upper()]
        chars, w = sec["TEXT"], 0
        for i, ch in enumerate(text):
            if ch in chars:
                n = chars.index(ch)
                left, right = map(int, sec["CHARPOS%d" % n].split(","))
                w += right - left + int(sec.get("OFFSETPOS%d" % n, "0,0").split(",")[0])
            else:
                w += int(sec["WIDTH"])
            if i < len(text) - 1:
                w += spacing
        return w

    def window(self, screen, name, origin=(0, 0)):
        sec = self.data.ini("ini/gui/%s.ini" % screen)[name.upper()]
        x = origin[0] + int(sec.get("POSX", 0)) + int(sec.get("ANIOFFSETX", 0))
        y = origin[1] + int(sec.get("POSY", 0)) + int(sec.get("ANIOFFSETY", 0))
        if sec.get("ANIPATH") and sec.get("TITLE"):
            self.ani(x, y, sec["ANIPATH"], sec["TITLE"])
        return (origin[0] + int(sec.get("POSX", 0)), origin[1] + int(sec.get("POSY", 0)))

    def control(self, screen, name, origin, state="TITLENORMAL", text=None, checked=None):
        sec = self.data.ini("ini/gui/%s.ini" % screen)[name.upper()]
        x, y = origin[0] + int(sec.get("POSX", 0)), origin[1] + int(sec.get("POSY", 0))
        if checked is not None:
            self.ani(x, y, sec["ANIPATH"], sec["TITLECHECK" if checked else "TITLEUNCHECK"])
        elif state in sec:
            self.ani(x, y, sec["ANIPATH"], sec[state])
        if sec.get("TITLE") and sec.get("ANIPATH"):
            self.ani(x, y, sec["ANIPATH"], sec["TITLE"])
        if "TITLETRACK" in sec:
            bw = int(sec["BUTTONWIDTH"])
            self.ani(x, y, sec["ANIPATH"], sec["TITLEBUTTON1"])
            self.ani(x + int(sec["WIDTH"]) - bw, y, sec["ANIPATH"], sec["TITLEBUTTON2"])
            self.ani(x + bw + 90, y, sec["ANIPATH"], sec["TITLETRACK"])
        if "TITLEPROGRESS" in sec:
            fr = self.data.frame(sec["ANIPATH"], sec["TITLEPROGRESS"]).crop((0, 0, int(sec["WIDTH"]) * 2 // 3, int(sec["HEIGHT"])))
            self.img.alpha_composite(fr, (x, y))
        text = text if text is not None else sec.get("TEXT")
        if text and "{" in text:
            # what the game puts into the texts: the penalties it adds, a best time's place
            timers = self.data.ini("ini/GameScene.ini")["GAMESET"]
            text = text.replace("{undo}", timers["UNDOTIMER"]).replace("{shuffle}", timers["SHUFFLETIMER"])
            text = text.replace("{place}", "2")
        if text:
            self.text(x + int(sec.get("TEXTOFFSETX", 0)), y + int(sec.get("TEXTOFFSETY", 0)), text,
                      sec["FONTNAME"], int(sec.get("FONTSIZE", 0)), int(sec.get("TEXTCOLOR", "-1"), 0) & 0xFFFFFFFF)
        return x, y, int(sec.get("WIDTH", 0)), int(sec.get("HEIGHT", 0))

    def dim(self, colour=0x60000000):
        self.img.alpha_composite(Image.new("RGBA", (800, 600), (0, 0, 0, colour >> 24)))

    def save(self, path):
        self.img.convert("RGB").save(path)


def layout(data, n):
    scene = data.ini("ini/GameScene.ini")
    rel = scene["BLOCKBORD"]["BORDFILE%d" % n]
    raw = open(data.path(rel), "rb").read()
    w, h = struct.unpack("<ii", raw[:8])
    return w, h, raw[8:], scene["BLOCKBORD"]["BORDNAME%d" % n]


def game_screen(data, layout_index=0, tile_set=0, with_effects=True):
    c = Canvas(data)
    scene = data.ini("ini/GameScene.ini")
    back = scene["IMAGEBACK"]
    c.ani(int(back["POSX"]), int(back["POSY"]), back["ANIPATH"], back["TITLEIMAGE0"])
    blk = scene["BLOCK"]
    px, py = map(int, blk["POS"].split(","))
    bw, bh = map(int, blk["BLOCKSIZE"].split(","))
    sw, sh = map(int, blk["SPACESIZE"].split(","))
    w, h, cells, _ = layout(data, layout_index)
    title = blk["NORMALTITLE%d" % tile_set]
    k = 0
    removed = {5, 6, 17}
    for y in range(h):
        for x in range(w - 1, -1, -1):
            if cells[y * w + x] == 1:
                k += 1
                if k in removed:
                    continue
                c.ani(px + x * (bw + sw), py + y * (bh + sh), blk["ANIPATH"], title, (k * 7) % 36)
    for name in controls.names("GameSceneWnd", "Button"):
        state = {"ButtonShuffle": "TITLEFOCUS", "ButtonRedo": "TITLEINVALIDATION"}.get(name, "TITLENORMAL")
        c.control("GameSceneWnd", name, (0, 0), state)
    t = scene["TEXT_TIMER"]
    c.text(int(t["POSX"]), int(t["POSY"]), "00:03:27", t["FONT"], int(t["FONTSIZE"]))
    t = scene["TEXT_BLOCKAMOUNT"]
    c.text(int(t["POSX"]), int(t["POSY"]), " 86", t["FONT"], int(t["FONTSIZE"]))
    msg = "Tiles are not the same!"
    c.text((800 - c.measure(msg, "Fixedsys11", 1)) // 2, 533, msg, "Fixedsys11", 1, 0xFFADDBFF)
    if with_effects:
        bomb, line = scene["BOMBANI"], scene["LINEANI"]
        pitch_x, pitch_y = bw + sw, bh + sh
        a = (px + 3 * pitch_x + bw // 2, py + 1 * pitch_y + bh // 2)
        b = (px + 3 * pitch_x + bw // 2, py + 0 * pitch_y + bh // 2 - pitch_y * 0)
        pts = [(px + 2 * pitch_x + bw // 2, py + 2 * pitch_y + bh // 2), (px + 2 * pitch_x + bw // 2, py + bh // 2 - 0),
               (px + 6 * pitch_x + bw // 2, py + bh // 2)]
        del a, b
        ox1, oy1 = map(int, line["OFFSETPOS1"].split(","))
        ox2, oy2 = map(int, line["OFFSETPOS2"].split(","))
        for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
            if y1 == y2:
                for x in range(min(x1, x2), max(x1, x2), 12):
                    c.ani(x + ox1, y1 + oy1, line["ANIPATH"], line["ANITITLE1"], x // 12)
            else:
                for y in range(min(y1, y2), max(y1, y2), 12):
                    c.ani(x1 + ox2, y + oy2, line["ANIPATH"], line["ANITITLE2"], y // 12)
        bx, by = map(int, bomb["OFFSETPOS"].split(","))
        for p, f in ((pts[0], 3), (pts[-1], 3)):
            c.ani(p[0] + bx, p[1] + by, bomb["ANIPATH"], bomb["ANITITLE"], f)
        cool = scene["COOLTEXT"]
        c.text(300, 300, cool["TEXT2"], cool["FONTNAME"], int(cool["FONTSIZE"]))
    return c


# Values the statistics dialog shows in the preview.
STATISTICS_SAMPLE = {"STATICSTARTED": "12", "STATICFINISHED": "9", "STATICABANDONED": "2", "STATICBESTTIME": "00:03:27",
                     "STATICAVERAGETIME": "00:05:02", "STATICLASTTIME": "00:04:40", "STATICSTREAK": "3",
                     "STATICBESTSTREAK": "5", "STATICHINTS": "14", "STATICSHUFFLES": "4", "STATICUNDOS": "21"}

# What the result of a cleared board shows in the preview.
RESULT_SAMPLE = {"STATICYOURTIME": "00:05:12", "STATICBESTTIME": "00:03:27", "STATICBESTNAME": "Ada"}


def dialog(c, name, mask=True):
    if mask:
        c.dim()
    origin = c.window(name, name)
    sections = c.data.ini("ini/gui/%s.ini" % name)
    for sec_name in sections:
        if sec_name == name.upper():
            continue
        sec = sections[sec_name]
        if "TITLECHECK" in sec:
            c.control(name, sec_name, origin, checked=sec_name != "FULLSCREENCHECK")
        elif sec_name == "EDITTIMER":
            c.control(name, sec_name, origin, text="00:03:27")
        elif sec_name == "EDITNAME":
            c.control(name, sec_name, origin, text="Ada")
        elif sec_name == "STATICTYPENAME":
            c.control(name, sec_name, origin, text=layout(c.data, 3)[3])
        elif sec_name in RESULT_SAMPLE:
            c.control(name, sec_name, origin, text=RESULT_SAMPLE[sec_name])
        elif sec_name in STATISTICS_SAMPLE:
            c.control(name, sec_name, origin, text=STATISTICS_SAMPLE[sec_name])
        else:
            c.control(name, sec_name, origin, "TITLEINVALIDATION" if sec_name == "BUTTONNEWGAME" else "TITLENORMAL")
    return origin


def setup_screen(data):
    """The setup screen with the second tile set and the first layout chosen."""
    c = Canvas(data)
    gs = data.ini("ini/gui/GameSetWnd.ini")["GAMESETWND"]
    c.ani(0, 0, gs["ANIPATH"], gs["TITLE"])
    for name in controls.names("GameSetWnd", "Button"):
        c.control("GameSetWnd", name, (0, 0), "TITLEINVALIDATION" if name == "ButtonLoadGame" else "TITLENORMAL")
    for i in range(1, 4):
        c.control("GameSetWnd", "Radio_Title%d" % i, (0, 0), checked=(i == 2))
    imgs = data.ini("ini/gui/GameSetWnd.ini")["IMAGETYPE"]
    for i in range(1, 4):
        x, y, w, h = c.control("GameSetWnd", "Radio_Type%d" % i, (0, 0))
        c.ani(x, y, imgs["ANIPATH"], imgs["TITLECHECKIMAGE%d" % (i - 1)])
        if i == 1:
            c.ani(x - 14, y - 13, "ani\\gui\\GameSetWnd.Ani", "SelectRadio", 0)
        else:
            c.img.alpha_composite(Image.new("RGBA", (w, h), (0, 0, 0, 112)), (x, y))
        c.control("GameSetWnd", "Static_TypeName%d" % i, (0, 0), text=layout(data, i - 1)[3])
        c.control("GameSetWnd", "Static_MaxTimer%d" % i, (0, 0), text="Best times 00:04:1%d" % i if i != 3 else "")
        c.control("GameSetWnd", "Static_MaxPlayer%d" % i, (0, 0), text="Ann" if i != 3 else "")
    c.control("GameSetWnd", "Static_Page", (0, 0), text="1 / 5")
    return c


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--data", default=os.path.join(os.path.dirname(os.path.dirname(HERE)), "data"))
    ap.add_argument("--out", default="/tmp/pairwick-preview")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    data = Data(args.data)

    c = Canvas(data)
    c.window("LoginWnd", "LoginWnd")
    c.control("LoginWnd", "PROGRESS", (0, 0))
    c.control("LoginWnd", "PlayButton", (0, 0))
    c.save(os.path.join(args.out, "login.png"))

    setup_screen(data).save(os.path.join(args.out, "setup.png"))

    for n in range(len(data.ini("ini/GameScene.ini")["BLOCKBORD"]) // 2):
        game_screen(data, n, n % 3, n == 0).save(os.path.join(args.out, "game%02d.png" % n))

    for name in ("MenumWnd", "HelpWnd", "OptionDlg", "PauseGameDlg", "NoMoreDlg", "SureDlg", "CongratulationDlg",
                 "HighScoresDlg", "StatisticsDlg", "GameResultDlg"):
        # The result of a cleared board shows over the setup screen; the others over a game.
        c = setup_screen(data) if name == "GameResultDlg" else game_screen(data, 0, 2, False)
        origin = dialog(c, name)
        if name == "HighScoresDlg":
            for i, (who, t) in enumerate([("Ada", "00:03:27"), ("Grace", "00:04:02"), ("Linus", "00:05:40"),
                                         ("Edsger", "00:07:13")]):
                c.text(origin[0] + 105, origin[1] + 153 + 30 * i, who, "Fixedsys11", 2,
                       0xFFFF5555 if i == 1 else 0xFFFFFFFF)
                c.text(origin[0] + 290, origin[1] + 153 + 30 * i, t, "Fixedsys11", 2,
                       0xFFFF5555 if i == 1 else 0xFFFFFFFF)
        c.save(os.path.join(args.out, "dlg_%s.png" % name))

    c = game_screen(data, 0, 0, False)
    ca = data.ini("ini/CompleteAni.ini")
    path = ca["COMPLETEANI"]["ANIPATH"]
    for i in range(int(ca["COMPLETEANI"]["CHARANICOUNT"])):
        sec = ca[ca["COMPLETEANI"]["CHARANINAME%d" % i].upper()]
        x, y = map(int, sec["SHOWPOS"].split(","))
        c.ani(x, y, path, sec["ANITITLE"], min(9, 12 - 2 * i))
    c.save(os.path.join(args.out, "complete_letters.png"))
    c = game_screen(data, 0, 0, False)
    sec = ca["COMPLETE"]
    x, y = map(int, sec["SHOWPOS"].split(","))
    c.ani(x, y, path, sec["ANITITLE"], 99999 % 12 if False else 11)
    c.save(os.path.join(args.out, "complete_banner.png"))


if __name__ == "__main__":
    main()
