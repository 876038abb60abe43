"""Game-level definitions: ini/GameScene.ini, ini/Loading.ini, ini/Sound.ini, ini/CompleteAni.ini and the
animation script."""
from . import effects as fx
from .common import ini_text
from .tiles import BLOCK_H, BLOCK_W, CELL_H, CELL_W, TILE_SETS

BOARD_POS = (40, 54)           # a 20 x 10 grid of 36 x 46 cells: 720 x 460, centred left to right

# Seconds. Penalties cost more than a quick look at the board would, but never ruin a good game.
GAME_TIMERS = [("LinkDelTimer", 1), ("AutoHintTimer", 12), ("ShuffleTimer", 20), ("HintTimer", 15),
               ("UndoTimer", 5), ("FindMatchTimer", 10)]

COOL_TEXTS = ["Nice!", "Great!", "Super!", "Excellent!", "Amazing!", "Unstoppable!"]

SOUNDS = [("Win", "sound/Win.OGGM"), ("RemoveBlock", "sound/RemoveBlock.WAVM"),
          ("SelectBlock", "sound/SelectBlock.WAVM"), ("ButtonDown", "sound/ButtonDown.WAVM"),
          ("ButtonFocus", "sound/ButtonFocus.WAVM"), ("NoRemove", "sound/NoRemove.OGGM"),
          ("SeriesRemove", "sound/SeriesRemove.OGGM")]
MUSIC = "sound/Theme.mid"


def penalties():
    t = dict(GAME_TIMERS)
    return t["HintTimer"], t["ShuffleTimer"], t["UndoTimer"]


def game_scene(out, layouts, tiles_ani_rel, scene_ani_rel):
    block = [("AniPath", tiles_ani_rel), ("Pos", "%d,%d" % BOARD_POS), ("OffsetPos", "0,0"),
             ("BlockSize", "%d,%d" % (BLOCK_W, BLOCK_H)),
             ("SpaceSize", "%d,%d" % (CELL_W - BLOCK_W, CELL_H - BLOCK_H)),
             ("BlockStyleAmount", 36), ("TypeAmount", len(TILE_SETS))]
    block += [("NormalTitle%d" % i, t) for i, (t, _) in enumerate(TILE_SETS)]
    # a selected tile glows warm: red and green raised, blue lowered
    block += [("SelectColor", "0xFFFFF0C0"), ("SelLightColor", "0x00503010")]
    bord = [("BordAmount", len(layouts))]
    for n, (name, rel, _, _) in enumerate(layouts):
        bord += [("BordFile%d" % n, rel), ("BordName%d" % n, name)]
    cool = [("FontName", "Cool"), ("FontSize", 1), ("MoveStepPt", "0,-2"), ("HideFrameCount", 10),
            ("TimeInterval", 4000), ("TextCount", len(COOL_TEXTS))]
    cool += [("Text%d" % i, t) for i, t in enumerate(COOL_TEXTS)]
    cool += [("NormalFrameCount", 14)]
    # the warning that a move has left the board impossible to clear: held longer than a series text
    cool += [("WarningText", "Unwinnable now - try Undo"), ("WarningFrameCount", 50)]
    sections = [
        ("Block", block),
        ("BlockBord", bord),
        ("GameSet", GAME_TIMERS),
        ("ImageBack", [("AniPath", scene_ani_rel), ("PosX", 0), ("PosY", 0), ("ImageAmount", 1),
                       ("TitleImage0", "Back")]),
        ("Text_Timer", [("PosX", 76), ("PosY", 6), ("Font", "Timer"), ("FontSize", 0)]),
        ("Text_BlockAmount", [("PosX", 700), ("PosY", 6), ("Font", "Timer"), ("FontSize", 0)]),
        ("BombAni", [("AniPath", "ani/Effect.Ani"), ("AniTitle", "Bomb"),
                     ("OffsetPos", "%d,%d" % (-fx.BOMB // 2, -fx.BOMB // 2))]),
        ("LineAni", [("AniPath", "ani/Effect.Ani"), ("AniTitle1", "LineH"), ("AniTitle2", "LineV"),
                     ("OffsetPos1", "0,%d" % (-fx.PIECE // 2)), ("OffsetPos2", "%d,0" % (-fx.PIECE // 2)),
                     ("WidthSpace", 0), ("HeightSpace", 0)]),
        ("CoolText", cool),
    ]
    out.write_text("ini/GameScene.ini", ini_text(sections))


def loading(out, ani_files):
    items = [("AniAmount", len(ani_files))] + [("AniPath%d" % i, a) for i, a in enumerate(ani_files)]
    out.write_text("ini/Loading.ini", ini_text([("LoadAni", items)]))


def sound(out):
    out.write_text("ini/Sound.ini", ini_text([("Sound", [("Music", MUSIC)] + SOUNDS)]))


def complete_ani(out):
    letter_w = fx.LETTER_W - 6
    left = (800 - letter_w * len(fx.LETTERS)) // 2 - 3
    items = [("AniPath", "ani/Complete.Ani"), ("CharInterval", 150), ("CompleteInterval", 600),
             ("BeginWaitTimer", 400), ("EndWaitTimer", 1800), ("OffsetPos", "0,0"),
             ("CharAniCount", len(fx.LETTERS))]
    items += [("CharAniName%d" % i, "Char%d" % i) for i in range(len(fx.LETTERS))]
    sections = [("CompleteAni", items)]
    for i in range(len(fx.LETTERS)):
        sections.append(("Char%d" % i, [("ShowPos", "%d,%d" % (left + i * letter_w, 230)),
                                        ("AniTitle", "Letter%d" % i), ("FrameSpeed", 50)]))
    sections.append(("Complete", [("ShowPos", "%d,%d" % ((800 - fx.BANNER_W) // 2, (600 - fx.BANNER_H) // 2)),
                                  ("AniTitle", "Banner"), ("FrameSpeed", 60)]))
    out.write_text("ini/CompleteAni.ini", ini_text(sections))


def sparkle_script(out):
    """An animation script for the engine's animation player: three stars that twinkle, drift and fade.
    The game's screens do not play it; the player's tests and the data test do."""
    sections = [("Sparkle", [("AniPath", "ani/Effect.Ani"), ("LoopCount", 2), ("AnimateCount", 3),
                             ("Animate0", "StarA"), ("AniBeginTime0", 0),
                             ("Animate1", "StarB"), ("AniBeginTime1", 240),
                             ("Animate2", "StarC"), ("AniBeginTime2", 480)])]
    for name, pos, drift in (("StarA", "360,260", "DriftUp"), ("StarB", "400,240", "DriftRight"),
                             ("StarC", "440,260", "DriftUp")):
        sections.append((name, [("AniTitle", "Star"), ("ShowPos", pos), ("FrameSpeed", 60), ("LoopCount", 3),
                                ("EndShow", 0), ("MoveLoop", 1), ("AlphaLoop", 1), ("MoveInfoCount", 1),
                                ("MoveInfo0", drift), ("MoveBeginTime0", 120), ("AlphaInfoCount", 2),
                                ("AlphaInfo0", "FadeIn"), ("AlphaBeginTime0", 0),
                                ("AlphaInfo1", "FadeOut"), ("AlphaBeginTime1", 960)]))
    sections.append(("DriftUp", [("FrameSpeed", 60), ("MovePosCount", 8)] +
                     [("MovePos%d" % i, "0,-3") for i in range(8)]))
    sections.append(("DriftRight", [("FrameSpeed", 60), ("MovePosCount", 8)] +
                     [("MovePos%d" % i, "3,-1") for i in range(8)]))
    sections.append(("FadeIn", [("FrameSpeed", 60), ("AlphaType", 1), ("AlphaFrameCount", 5)]))
    sections.append(("FadeOut", [("FrameSpeed", 60), ("AlphaType", 0), ("AlphaFrameCount", 8)]))
    out.write_text("ani/Script/Sparkle.Ani", ini_text(sections))
