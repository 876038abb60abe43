"""The screens' controls as the game's code loads them: tools/datagen/controls.txt, written by the
screenlist tool from the game's screen tables. The screen definitions are written from it and checked
against it, so a definition cannot lack a control the code loads or carry one it does not."""
import os

LIST = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "controls.txt")


def load(path=LIST):
    """{window: [(section, kind), ...]} in the order of the screens' tables."""
    screens = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                window, name, kind = line.split()
                screens.setdefault(window, []).append((name, kind))
    return screens


SCREENS = load()


def names(window, kind):
    """The sections of one kind of a screen, in its table's order."""
    return [name for name, k in SCREENS[window] if k == kind]


def check(window, written):
    """Stops the generator when the sections written for a screen (name, kind) are not its table's."""
    expected = SCREENS.get(window)
    if expected is None:
        raise SystemExit("%s: no such screen in %s" % (window, LIST))
    if sorted(written) != sorted(expected):
        missing = sorted(set(expected) - set(written))
        extra = sorted(set(written) - set(expected))
        raise SystemExit("%s: sections differ from the screen's table (%s); missing %s, not loaded %s"
                         % (window, LIST, missing, extra))
