"""Screen definitions under ini/gui and their pictures: every window, dialog and control the game loads."""
from PIL import Image, ImageDraw

from . import controls, widgets as W
from .common import PALETTE as P, SANS_BOLD, SERIF_BOLD, AniFile, font, gradient_text, ini_text, save_picture, \
    sanitize

GUI = "ani/gui"


class Screen:
    """One screen definition file and the image definition file of its pictures."""

    def __init__(self, out, name, ani_ref=None):
        self.out = out
        self.name = name
        self.sections = []
        self.ani = AniFile("%s/%s.Ani" % (GUI, name))
        # how the definitions name the image definition file (the code may fix a spelling)
        self.ani_ref = ani_ref or self.ani.rel
        self.shared = {}
        self.kinds = []

    def section(self, name, kind, items):
        """A section of the definition, read by the loader of its kind (as the control list names them)."""
        self.sections.append((name, items))
        self.kinds.append((name, kind))

    @staticmethod
    def rect(x, y, w, h):
        return [("PosX", x), ("PosY", y), ("Width", w), ("Height", h)]

    def picture(self, title, rel, img, quality=92):
        if rel not in self.shared:
            save_picture(self.out, rel, img, quality=quality)
            self.shared[rel] = img.size
        self.ani.single(title, rel, img.width, img.height)

    def window(self, x, y, w, h, title=None, img=None, quality=90):
        items = self.rect(x, y, w, h)
        if img is not None:
            self.picture(title, "%s/%s/%s.jpg" % (GUI, self.name, title), img, quality)
            items += [("AniPath", self.ani_ref), ("Title", title)]
        self.section(self.name, "Window", items)

    def button(self, name, x, y, w, h, label=None, icon=None, style="teal", label_size=17):
        key = "%s%s%dx%d%s" % (sanitize(label or ""), icon or "", w, h, style[0])
        rel = "%s/Button/%s.gif" % (GUI, key)
        if rel not in BUTTON_FILES:
            save_picture(self.out, rel, W.button_sheet(w, h, style, label, icon, label_size))
            BUTTON_FILES.add(rel)
        states = ["Normal", "Down", "Disabled", "Focus"]
        for i, s in enumerate(states):
            self.ani.sheet("%s%s" % (name, s), rel, w, h, [i])
        self.section(name, "Button", self.rect(x, y, w, h) + [
            ("AniPath", self.ani_ref), ("TitleNormal", name + "Normal"), ("TitleDown", name + "Down"),
            ("TitleInvalidation", name + "Disabled"), ("TitleFocus", name + "Focus")])

    def check_box(self, name, x, y, w, h):
        for checked, title in ((True, "CheckOn"), (False, "CheckOff")):
            rel = "%s/Check%s.gif" % (GUI, "On" if checked else "Off")
            if title not in self.ani.title_names():
                if rel not in BUTTON_FILES:
                    save_picture(self.out, rel, W.check_box(checked))
                    BUTTON_FILES.add(rel)
                self.ani.single(title, rel, 28, 28)
        self.section(name, "CheckBox", self.rect(x, y, w, h) + [
            ("AniPath", self.ani_ref), ("TitleCheck", "CheckOn"), ("TitleUnCheck", "CheckOff")])

    def static(self, name, x, y, w, h, font_name, colour=0xFFFFFFFF, spacing=0, text=None, offset=(0, 0)):
        items = self.rect(x, y, w, h) + [("FontName", font_name), ("FontSize", spacing),
                                         ("TextColor", "0x%08X" % colour),
                                         ("TextOffsetX", offset[0]), ("TextOffsetY", offset[1])]
        if text:
            items.append(("Text", text))
        self.section(name, "Static", items)

    def edit(self, name, x, y, w, h, max_chars, focus, limit=""):
        rel = "%s/Edit%dx%d.gif" % (GUI, w, h)
        if "EditField" not in self.ani.title_names():
            save_picture(self.out, rel, W.edit_field(w, h))
            self.ani.single("EditField", rel, w, h)
        items = self.rect(x, y, w, h) + [
            ("AniPath", self.ani_ref), ("Title", "EditField"), ("FontName", "Normal"), ("FontSize", 0),
            ("TextColor", "0xFFFFF4D6"), ("TextOffsetX", 10), ("TextOffsetY", 6), ("CurColor", "0xFFF2C14E"),
            ("MaxCharCount", max_chars), ("Passowrd", 0), ("Focus", 1 if focus else 0)]
        if limit:
            items.append(("LimitChar", limit))
        self.section(name, "Edit", items)

    def write(self):
        controls.check(self.name, self.kinds)
        self.out.write_text("ini/gui/%s.ini" % self.name, ini_text(self.sections))
        if self.ani.titles:
            self.ani.write(self.out)


BUTTON_FILES = set()


# ---------------------------------------------------------------- pictures of the screens

def logo(img, cx, y, size):
    gradient_text(img, (cx, y), "Pairwick", font(SERIF_BOLD, size), (255, 246, 200), (230, 150, 40), (70, 32, 6),
                  stroke=max(2, size // 16), anchor="mt")


def heading(img, cx, y, text, size=22):
    gradient_text(img, (cx, y), text, font(SERIF_BOLD, size), P["gold_light"], P["gold"], (40, 20, 4), stroke=2,
                  anchor="mt")


def scatter_tiles(img, tiles, spots):
    for (x, y), t in zip(spots, tiles):
        img.alpha_composite(t, (x, y))


def login_background(samples, bar):
    img = W.felt_background(11, centre=(400, 230))
    spots = [(80, 90), (118, 112), (640, 96), (680, 118), (110, 380), (150, 360), (620, 370), (660, 392),
             (250, 300), (516, 300)]
    pool = samples["Animals"][0:2] + samples["Symbols"][2:4] + samples["Badges"][12:14] + samples["Animals"][22:24] + \
        samples["Symbols"][12:13] + samples["Badges"][26:27]
    scatter_tiles(img, pool, spots)
    logo(img, 400, 150, 96)
    W.text_block(img, (400, 270), "a game of pairs", size=22, colour=P["cream"], anchor="ma")
    x, y, w, h = bar
    img.alpha_composite(W.groove(w + 8, h + 8), (x - 4, y - 4))
    return img


def setup_background():
    img = W.felt_background(12, centre=(400, 260))
    logo(img, 400, 8, 58)
    heading(img, 400, 98, "Choose your tiles")
    heading(img, 400, 250, "Choose a layout")
    W.text_block(img, (290, 481), "Deal number", size=16, bold=True, colour=P["cream"], anchor="ra")
    return img


def game_background():
    img = W.felt_background(13, centre=(400, 280))
    band = Image.new("RGBA", (800, 600), (0, 0, 0, 0))
    d = ImageDraw.Draw(band)
    d.rectangle((0, 0, 800, 44), fill=(4, 16, 22, 150))
    d.line((0, 44, 800, 44), fill=P["gold"] + (120,))
    d.rectangle((0, 548, 800, 600), fill=(4, 16, 22, 150))
    d.line((0, 548, 800, 548), fill=P["gold"] + (120,))
    img.alpha_composite(band)
    fnt = font(SANS_BOLD, 15)
    ImageDraw.Draw(img).text((24, 15), "TIME", font=fnt, fill=P["gold"] + (255,))
    ImageDraw.Draw(img).text((640, 15), "TILES", font=fnt, fill=P["gold"] + (255,))
    logo(img, 400, 6, 30)
    return img


def tile_set_radio(tiles, name, checked):
    w, h = 200, 100
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    plate = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(plate)
    if checked:
        d.rounded_rectangle((0, 0, w - 1, h - 1), 14, fill=P["gold"] + (255,))
        d.rounded_rectangle((3, 3, w - 4, h - 4), 12, fill=(34, 84, 96, 255))
    else:
        d.rounded_rectangle((0, 0, w - 1, h - 1), 14, fill=(8, 24, 30, 170))
        d.rounded_rectangle((2, 2, w - 3, h - 3), 12, outline=(120, 140, 130, 140), width=1)
    img.alpha_composite(plate)
    for i, t in enumerate(tiles):
        img.alpha_composite(t, (46 + i * 38, 10))
    fnt = font(SANS_BOLD, 16)
    col = P["gold_light"] if checked else (196, 204, 196)

    def caption(ld):
        ld.text((w // 2 + 1, 80 + 1), name, font=fnt, fill=(0, 0, 0, 160), anchor="mm")
        ld.text((w // 2, 80), name, font=fnt, fill=col + (255,), anchor="mm")
    W.blended(img, caption)
    if not checked:
        dim = Image.new("RGBA", (w, h), (6, 20, 26, 90))
        dim.putalpha(Image.composite(Image.new("L", (w, h), 90), Image.new("L", (w, h), 0), img.getchannel("A")))
        img.alpha_composite(dim)
    return img


def layout_preview(grid):
    """A small picture of a layout: its tiles on felt, 9 x 10 pixels a cell."""
    w, h = 180, 100
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w - 1, h - 1), 8, fill=(10, 44, 52, 255))
    d.rounded_rectangle((1, 1, w - 2, h - 2), 7, outline=(60, 120, 120, 255))
    for y, row in enumerate(grid):
        for x, c in enumerate(row):
            if c:
                px, py = x * 9, y * 10
                d.rectangle((px, py + 1, px + 7, py + 9), fill=(40, 110, 84, 255))
                d.rectangle((px + 1, py, px + 8, py + 8), fill=(246, 236, 206, 255))
                d.line((px + 1, py, px + 8, py), fill=(255, 255, 248, 255))
    return img


def rules_picture(w, h, samples, penalties):
    """The rules: the link rule in words and four drawn examples, one of them around the edge."""
    img = W.panel(w, h, "How to play", 30)
    text = ("Click two tiles with the same picture. They are removed when a line of at most three straight "
            "segments joins them through empty places, even around the outside of the board.")
    W.text_block(img, (40, 74), text, size=15, width=w - 84)
    tw, th, pitch = 22, 28, 25
    pair_tile = samples["Badges"][4].resize((tw, th), Image.LANCZOS)
    others = [samples["Badges"][i].resize((tw, th), Image.LANCZOS) for i in (19, 31, 8, 27, 14)]
    # (label, the pair, other tiles in the way, the link through cell centres; row -1 is the border)
    examples = [
        ("Straight line", [(0, 1), (3, 1)], [(1, 0), (2, 2), (0, 2)], [(0, 1), (3, 1)]),
        ("One turn", [(0, 0), (3, 2)], [(1, 1), (2, 1), (0, 2)], [(0, 0), (3, 0), (3, 2)]),
        ("Two turns", [(0, 0), (3, 0)], [(1, 0), (2, 0), (1, 1), (2, 1)], [(0, 0), (0, 2), (3, 2), (3, 0)]),
        ("Around the edge", [(0, 0), (3, 0)], [(1, 0), (2, 0), (0, 1), (3, 1), (1, 1), (2, 1)],
         [(0, 0), (0, -1), (3, -1), (3, 0)]),
    ]
    for k, (name, pair, blockers, path) in enumerate(examples):
        bx = 40 + (k % 2) * 292
        by = 144 + (k // 2) * 122
        board = Image.new("RGBA", (266, 102), (0, 0, 0, 0))
        bd = ImageDraw.Draw(board)
        bd.rounded_rectangle((0, 0, 265, 101), 10, fill=(8, 40, 48, 255), outline=(70, 130, 128, 255))
        gx, gy = 83, 18
        for i, (cx, cy) in enumerate(blockers):
            board.alpha_composite(others[i % len(others)], (gx + cx * pitch, gy + cy * pitch))
        for (cx, cy) in pair:
            board.alpha_composite(pair_tile, (gx + cx * pitch, gy + cy * pitch))
        line = Image.new("RGBA", board.size, (0, 0, 0, 0))
        ld = ImageDraw.Draw(line)
        pts = [(gx + cx * pitch + tw // 2, gy + cy * pitch + th // 2 if cy >= 0 else gy - 12) for cx, cy in path]
        ld.line(pts, fill=(60, 30, 0, 160), width=6, joint="curve")
        ld.line(pts, fill=P["gold"] + (255,), width=4, joint="curve")
        for px, py in pts[1:-1]:
            ld.ellipse((px - 4, py - 4, px + 4, py + 4), fill=P["gold_light"] + (255,))
        board.alpha_composite(line)
        img.alpha_composite(board, (bx, by))
        W.text_block(img, (bx + 133, by + 104), name, size=14, bold=True, colour=P["gold_light"], anchor="ma")
    hint, shuffle, undo = penalties
    more = ("Stuck? Hint shows a pair (+%d s), Shuffle mixes the tiles (+%d s), Undo takes back a move "
            "(+%d s). Clear the board fast: the ten best times of every layout are kept." % (hint, shuffle, undo))
    y = W.text_block(img, (40, 392), more, size=14, width=w - 84)
    W.text_block(img, (40, y + 2), KEYS_TEXT, size=13, width=w - 84, line_gap=3, colour=P["gold_light"])
    return img


# Every key the game answers, as the rules list them.
KEYS_TEXT = ("Keys: arrows, Space or Enter pick tiles; H hint, S shuffle, U undo, Ctrl+Y redo, P pause, "
             "Esc menu, M sound, F11 full screen; Tab and Enter for buttons.")


def dialog_text(img, y, text, size=16, width=None):
    return W.text_block(img, (img.width // 2 - 2, y), text, size=size, width=width or img.width - 80, anchor="ma")


def label(img, xy, text, size=16):
    W.text_block(img, xy, text, size=size, bold=True, colour=P["cream"])


# ---------------------------------------------------------------- the screen definitions

SETUP_ANI_REF = "ani\\gui\\GameSetWnd.Ani"   # the spelling the setup screen's layout mark uses
LAYOUT_X = (80, 310, 540)
LAYOUT_Y = 290
NAME_CHARS = ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
              " -_.!'")


def build_login(out, samples):
    s = Screen(out, "LoginWnd")
    bar = (200, 452, 400, 20)
    s.window(0, 0, 800, 600, "Back", login_background(samples, bar), quality=88)
    s.button("PlayButton", 316, 500, 168, 56, "Play", style="coral", label_size=24)
    save_picture(out, "%s/LoginWnd/Bar.gif" % GUI, W.progress_bar(bar[2], bar[3]))
    s.ani.single("Bar", "%s/LoginWnd/Bar.gif" % GUI, bar[2], bar[3])
    s.section("PROGRESS", "Progress", s.rect(*bar) + [("AniPath", s.ani_ref), ("TitleProgress", "Bar")])
    s.write()
    return s


def build_setup(out, samples, layouts, select_mark):
    s = Screen(out, "GameSetWnd", SETUP_ANI_REF)
    # The setup layer draws this picture behind the window (LoadTitledImage of this section).
    s.picture("Back", "%s/GameSetWnd/Back.jpg" % GUI, setup_background(), quality=88)
    s.section("GameSetWnd", "TitledImage", [("AniPath", s.ani_ref), ("PosX", 0), ("PosY", 0), ("Title", "Back")])
    s.button("ButtonExit", 36, 522, 112, 44, "Exit")
    s.button("ButtonMenu", 160, 522, 112, 44, "Menu")
    s.button("ButtonRules", 284, 522, 112, 44, "Rules")
    s.button("ButtonStart", 412, 514, 168, 56, "Start", style="coral", label_size=24)
    s.button("ButtonLoadGame", 596, 522, 168, 44, "Continue")
    s.button("ButtonType_Left", 20, 316, 44, 48, icon="left")
    s.button("ButtonType_Right", 736, 316, 44, 48, icon="right")
    # a deal by its number: typed here, played with the tiles and layout chosen above
    s.edit("EditDeal", 300, 474, 132, 32, 10, False, "0123456789")
    s.button("ButtonPlayDeal", 444, 474, 140, 32, "Play Deal", label_size=15)
    from .tiles import TILE_SETS
    picks = {"Animals": (0, 1, 22), "Symbols": (2, 12, 14), "Badges": (4, 16, 24)}
    for i, (title, name) in enumerate(TILE_SETS):
        tiles = [samples[title][k] for k in picks[title]]
        for checked, suffix in ((True, "On"), (False, "Off")):
            rel = "%s/GameSetWnd/Set%s%s.gif" % (GUI, title, suffix)
            save_picture(out, rel, tile_set_radio(tiles, name, checked))
            s.ani.single("Set%s%s" % (title, suffix), rel, 200, 100)
        s.section("Radio_Title%d" % (i + 1), "CheckBox", s.rect(70 + 230 * i, 130, 200, 100) + [
            ("AniPath", s.ani_ref), ("TitleCheck", "Set%sOn" % title), ("TitleUnCheck", "Set%sOff" % title)])
    out.write_bytes("%s/GameSetWnd/Select.MJPG" % GUI, select_mark)
    s.ani.sheet("SelectRadio", "%s/GameSetWnd/Select.MJPG" % GUI, 208, 126, [0, 1])
    # layout pictures: their own image definition file, one title a layout
    lay = AniFile("%s/Layouts.Ani" % GUI)
    previews = Image.new("RGBA", (180 * 3, 100 * ((len(layouts) + 2) // 3)), (0, 0, 0, 0))
    for n, (_, _, grid, _) in enumerate(layouts):
        previews.paste(layout_preview(grid), ((n % 3) * 180, (n // 3) * 100))
    save_picture(out, "%s/Layouts.gif" % GUI, previews)
    for n in range(len(layouts)):
        lay.sheet("Layout%d" % n, "%s/Layouts.gif" % GUI, 180, 100, [n])
    lay.write(out)
    s.section("ImageType", "ImageList", [("AniPath", lay.rel), ("ImageAmount", len(layouts))] +
              [("TitleCheckImage%d" % n, "Layout%d" % n) for n in range(len(layouts))])
    for i, x in enumerate(LAYOUT_X):
        s.section("Radio_Type%d" % (i + 1), "CheckBox", s.rect(x, LAYOUT_Y, 180, 100) + [("AniPath", lay.rel)])
    for i, x in enumerate(LAYOUT_X):
        s.static("Static_TypeName%d" % (i + 1), x, 400, 200, 22, "Normal", 0xFFFFF4D6)
        s.static("Static_MaxPlayer%d" % (i + 1), x, 444, 200, 20, "Fixedsys11", 0xFFB8D8D0)
        s.static("Static_MaxTimer%d" % (i + 1), x, 424, 200, 20, "Fixedsys11", 0xFFF2C14E)
    # the page of layouts shown ("2 / 5"), above the right-hand paging arrow
    s.static("Static_Page", 728, 292, 60, 20, "Fixedsys11", 0xFFB8D8D0)
    # the saved game's layout and clock, under the button that resumes it
    s.static("Static_SavedGame", 580, 572, 216, 20, "Fixedsys11", 0xFFB8D8D0)
    s.write()
    return s, lay


SCENE_LABELS = {"ButtonHint": "Hint", "ButtonPause": "Pause", "ButtonShuffle": "Shuffle", "ButtonUndo": "Undo",
                "ButtonRedo": "Redo", "ButtonMenum": "Menu"}


def build_scene(out):
    s = Screen(out, "GameSceneWnd")
    # The buttons in a row in the order the screen creates them; Redo sits beside Undo, and six
    # buttons share the band the five had.
    for i, name in enumerate(controls.names("GameSceneWnd", "Button")):
        s.button(name, 30 + 126 * i, 554, 112, 42, SCENE_LABELS[name])
    # the deal number, in the top band between the title and the tile count
    s.static("StaticDeal", 486, 14, 148, 20, "Fixedsys11", 0xFFF2C14E)
    s.write()
    return s


def build_menu(out):
    s = Screen(out, "MenumWnd")
    entries = [("ButtonNewGame", "New Game"), ("ButtonRestart", "Restart"), ("ButtonScores", "Best Times"),
               ("ButtonStatistics", "Statistics"), ("ButtonWatch", "Watch"), ("ButtonRules", "Rules"),
               ("ButtonOption", "Options")]
    # The panel grows with its buttons and stays centred on the screen.
    w, h = 280, 80 + 56 * len(entries) + 70
    s.window(260, (600 - h) // 2, w, h, "Panel", W.panel(w, h, "Menu"))
    for i, (name, text) in enumerate(entries):
        s.button(name, 40, 80 + 56 * i, 200, 44, text)
    s.button("ButtonCancel", 40, 80 + 56 * len(entries) + 6, 200, 44, "Resume", style="coral")
    s.write()
    return s


def build_help(out, samples, penalties):
    s = Screen(out, "HelpWnd")
    w, h = 640, 556
    img = rules_picture(w, h, samples, penalties)
    # Short enough to leave room for Watch beside Close.
    label(img, (80, 510), "Don't show before each game", size=15)
    s.window(80, 22, w, h, "Rules", img, quality=90)
    s.check_box("DontShowCheck", 40, 504, 300, 28)
    s.button("ButtonWatch", 352, 498, 112, 42, "Watch")
    s.button("ButtonClose", 476, 498, 124, 42, "Close", style="coral")
    s.write()
    return s


def scroll_bar(s, name, x, y):
    w, h = 304, 24
    for title, rel, img in (("Groove", "%s/ScrollGroove.gif" % GUI, W.groove(w, h)),
                            ("ArrowLeft", "%s/ScrollLeft.gif" % GUI, W.round_button(24, "left")),
                            ("ArrowRight", "%s/ScrollRight.gif" % GUI, W.round_button(24, "right")),
                            ("Thumb", "%s/ScrollThumb.gif" % GUI, W.thumb(20, 24))):
        if title not in s.ani.title_names():
            s.picture(title, rel, img)
    s.section(name, "ScrollBar", s.rect(x, y, w, h) + [
        ("AniPath", s.ani_ref), ("Title", "Groove"), ("ScrollBarType", 1), ("ScrollRangeMin", 0),
        ("ScrollRangeMax", 100), ("TrackWidth", 20), ("TrackHeight", 24), ("TitleTrack", "Thumb"),
        ("ButtonWidth", 24), ("ButtonHeight", 24), ("TitleButton1", "ArrowLeft"), ("TitleButton2", "ArrowRight"),
        # volumes: an arrow steps by 5, a click in the groove pages by 20 toward it
        ("ScrollStep", 5), ("ScrollPage", 20)])


def build_options(out):
    s = Screen(out, "OptionDlg")
    w, h = 400, 436
    img = W.panel(w, h, "Options")
    label(img, (88, 88), "Full screen")
    label(img, (88, 132), "Automatic hints")
    label(img, (88, 176), "Only winnable deals")
    label(img, (48, 220), "Music volume")
    label(img, (48, 284), "Sound volume")
    s.window(200, 82, w, h, "Panel", img)
    s.check_box("FullScreenCheck", 48, 84, 260, 28)
    s.check_box("HintCheck", 48, 128, 260, 28)
    s.check_box("WinnableCheck", 48, 172, 260, 28)
    scroll_bar(s, "MusicScrollBar", 48, 246)
    scroll_bar(s, "SoundScrollBar", 48, 310)
    s.button("ButtonMoreGames", 48, 362, 140, 44, "Website")
    s.button("ButtonDone", 212, 362, 140, 44, "Done", style="coral")
    s.write()
    return s


def simple_dialog(out, name, x, y, w, h, title, text, buttons, write=True):
    s = Screen(out, name)
    img = W.panel(w, h, title)
    dialog_text(img, 76, text)
    s.window(x, y, w, h, "Panel", img)
    for bname, bx, by, bw, bh, btext, style in buttons:
        s.button(bname, bx, by, bw, bh, btext, style=style)
    if write:
        s.write()
    return s


def build_no_more(out):
    s = simple_dialog(out, "NoMoreDlg", 180, 180, 440, 236, "No more moves",
                      "No pair can be linked. Undo a move, shuffle the tiles or end the game.",
                      [("ButtonUndo", 30, 164, 120, 44, "Undo", "teal"),
                       ("ButtonShuffle", 160, 164, 120, 44, "Shuffle", "coral"),
                       ("ButtonEndGame", 290, 164, 120, 44, "End Game", "teal")], write=False)
    # What the two ways on cost; the game puts in the seconds it adds ({undo}, {shuffle}).
    s.static("StaticCost", 20, 130, 400, 22, "Fixedsys11", 0xFFF2C14E, 0,
             text="Undo costs {undo} s, Shuffle costs {shuffle} s.", offset=(62, 0))
    s.write()
    return s


def build_congratulation(out):
    s = Screen(out, "CongratulationDlg")
    w, h = 400, 290
    img = W.panel(w, h, "New best time!")
    label(img, (40, 88), "Your time")
    label(img, (40, 138), "Your name")
    s.window(200, 150, w, h, "Panel", img)
    s.button("ButtonOK", 140, 214, 120, 44, "OK", style="coral")
    s.edit("EditTimer", 160, 82, 200, 32, 16, False)
    s.edit("EditName", 160, 132, 200, 32, 16, True, NAME_CHARS)
    s.write()
    return s


def build_high_scores(out):
    s = Screen(out, "HighScoresDlg")
    w, h = 440, 566
    img = W.panel(w, h, "Best Times")
    d = ImageDraw.Draw(img)
    head = font(SANS_BOLD, 14)
    d.text((105, 126), "Name", font=head, fill=P["gold"] + (255,))
    d.text((290, 126), "Time", font=head, fill=P["gold"] + (255,))
    num = font(SANS_BOLD, 14)

    def rows(ld):
        ld.line((60, 146, 380, 146), fill=P["gold"] + (90,))
        for i in range(0, 10, 2):
            y = 153 + 30 * i
            ld.rounded_rectangle((58, y - 5, 382, y + 22), 6, fill=(255, 255, 255, 14))
    W.blended(img, rows)
    for i in range(10):
        d.text((92, 153 + 30 * i + 1), "%d." % (i + 1), font=num, fill=(200, 210, 200, 255), anchor="ra")
    s.window(180, 16, w, h, "Panel", img)
    s.button("ButtonClear", 60, 488, 140, 44, "Clear")
    s.button("ButtonClose", 240, 488, 140, 44, "Close", style="coral")
    s.button("ButtonLeft", 30, 74, 36, 36, icon="left")
    s.button("ButtonRight", 374, 74, 36, 36, icon="right")
    s.static("StaticTypeName", 76, 76, 290, 32, "Title", 0xFFFFFFFF, 0, offset=(8, 2))
    # Under the rows after a new best time: the place it took ({place} is filled in by the game).
    s.static("StaticPlace", 60, 456, 320, 22, "Fixedsys11", 0xFFF2C14E, 0, text="Your time took place {place}.",
             offset=(62, 0))
    s.write()
    return s


def build_result(out):
    """Over the setup screen after a cleared board whose time is not among the best: the time, the
    layout's best and who holds it, and the way on."""
    s = Screen(out, "GameResultDlg")
    w, h = 400, 290
    img = W.panel(w, h, "Board cleared!")
    label(img, (60, 88), "Your time")
    label(img, (60, 126), "Best time")
    label(img, (60, 164), "Held by")
    s.window(200, 155, w, h, "Panel", img)
    s.static("StaticYourTime", 200, 86, 150, 24, "Fixedsys11", 0xFFFFFFFF, 2, offset=(0, 3))
    s.static("StaticBestTime", 200, 124, 150, 24, "Fixedsys11", 0xFFF2C14E, 2, offset=(0, 3))
    s.static("StaticBestName", 200, 162, 150, 24, "Fixedsys11", 0xFFF2C14E, 2, offset=(0, 3))
    s.button("ButtonPlayAgain", 40, 214, 148, 44, "Play Again", style="coral")
    s.button("ButtonSetup", 212, 214, 148, 44, "Setup")
    s.write()
    return s


STATISTICS_ROWS = [
    ("Games", [("StaticStarted", "Started"), ("StaticFinished", "Finished"), ("StaticAbandoned", "Abandoned")]),
    ("Times", [("StaticBestTime", "Best"), ("StaticAverageTime", "Average"), ("StaticLastTime", "Last")]),
    ("Streak of finished games", [("StaticStreak", "Current"), ("StaticBestStreak", "Best")]),
    ("Help used", [("StaticHints", "Hints"), ("StaticShuffles", "Shuffles"), ("StaticUndos", "Undos")]),
]


def build_statistics(out):
    """The statistics of one layout, paged like the best times: a label per value drawn in the
    picture, the value a static beside it."""
    s = Screen(out, "StatisticsDlg")
    w, h = 440, 566
    img = W.panel(w, h, "Statistics")
    d = ImageDraw.Draw(img)
    head = font(SANS_BOLD, 14)
    rows = []
    y = 122
    for group, items in STATISTICS_ROWS:
        d.text((60, y), group, font=head, fill=P["gold"] + (255,))
        y += 22
        for name, text in items:
            rows.append((name, text, y))
            y += 23
        y += 4

    def bands(ld):
        for i, (_, _, ry) in enumerate(rows):
            if i % 2 == 0:
                ld.rounded_rectangle((58, ry - 3, 382, ry + 19), 6, fill=(255, 255, 255, 14))
    W.blended(img, bands)
    for _, text, ry in rows:
        label(img, (80, ry), text, size=14)
    s.window(180, 16, w, h, "Panel", img)
    s.button("ButtonClose", 150, 496, 140, 44, "Close", style="coral")
    s.button("ButtonLeft", 30, 74, 36, 36, icon="left")
    s.button("ButtonRight", 374, 74, 36, 36, icon="right")
    s.static("StaticTypeName", 76, 76, 290, 32, "Title", 0xFFFFFFFF, 0, offset=(8, 2))
    for name, _, ry in rows:
        s.static(name, 250, ry - 2, 130, 22, "Fixedsys11", 0xFFFFFFFF, 2, offset=(0, 2))
    s.write()
    return s


def build_complete_wnd(out):
    s = Screen(out, "GameCompleteWnd")
    # Covers the screen so the celebration is modal; its letters are drawn from ini/CompleteAni.ini.
    s.window(0, 0, 800, 600)
    s.write()
    return s


def build_screens(out, samples, layouts, select_mark, penalties):
    screens = [build_login(out, samples)]
    setup, layout_ani = build_setup(out, samples, layouts, select_mark)
    screens += [setup, build_scene(out), build_menu(out), build_help(out, samples, penalties), build_options(out)]
    screens.append(simple_dialog(out, "PauseGameDlg", 240, 200, 320, 196, "Paused",
                                 "The clock is stopped.", [("ButtonContinue", 90, 124, 140, 44, "Continue", "coral")]))
    screens.append(build_no_more(out))
    screens.append(simple_dialog(out, "SureDlg", 220, 206, 360, 196, "Clear best times?",
                                 "Every best time of this layout will be removed.",
                                 [("ButtonYes", 50, 126, 120, 44, "Yes", "teal"),
                                  ("ButtonNo", 190, 126, 120, 44, "No", "coral")]))
    screens += [build_congratulation(out), build_high_scores(out), build_statistics(out), build_complete_wnd(out),
                build_result(out)]
    unwritten = sorted(set(controls.SCREENS) - {s.name for s in screens})
    if unwritten:
        raise SystemExit("screens the game loads but no definition is written for: %s" % unwritten)
    return screens, layout_ani
