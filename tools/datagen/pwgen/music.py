"""The background tune, composed here as a Standard MIDI File: 32 bars at 96 beats a minute (80 s),
piano melody over harp arpeggios, a string pad and a soft bass, made to loop without a seam."""
import struct

TPQ = 480
BPM = 96
BAR = 4 * TPQ
E = TPQ // 2   # an eighth

# chord symbols to (bass root, pad voicing)
CHORDS = {
    "C": (36, [60, 64, 67]), "Am": (45, [57, 60, 64]), "F": (41, [57, 60, 65]), "G": (43, [55, 59, 62]),
    "Dm": (38, [57, 62, 65]), "Em": (40, [55, 59, 64]), "G7": (43, [53, 59, 62]),
}

A_CHORDS = ["C", "Am", "F", "G", "C", "Am", "Dm G", "C"]
B_CHORDS = ["F", "G", "Em", "Am", "F", "G", "Dm", "G7"]

N = {"G4": 67, "A4": 69, "B4": 71, "C5": 72, "D5": 74, "E5": 76, "F5": 77, "G5": 79, "A5": 81, "B5": 83,
     "C6": 84, "D6": 86, "E6": 88, "R": None}


def m(text):
    """A bar of melody: "E5:2 G5:2 ..." with durations in eighths."""
    out = []
    for tok in text.split():
        name, dur = tok.split(":")
        out.append((N[name], int(dur)))
    assert sum(d for _, d in out) == 8, text
    return out


A1 = [m("E5:2 G5:2 E5:1 D5:1 C5:2"), m("A4:2 C5:2 E5:3 D5:1"), m("C5:2 F5:2 A5:2 G5:1 F5:1"),
      m("G5:4 D5:2 B4:2"), m("E5:2 G5:2 C6:3 B5:1"), m("A5:2 G5:2 E5:2 C5:2"), m("D5:2 F5:2 B4:2 D5:2"),
      m("C5:6 R:2")]
A2 = A1[:4] + [m("E5:1 F5:1 G5:2 C6:2 E6:2"), m("D6:2 C6:2 A5:2 E5:2"), m("F5:2 E5:2 D5:2 B4:2"),
               m("C5:4 E5:2 G5:2")]
B = [m("A5:3 G5:1 F5:2 A5:2"), m("B5:3 A5:1 G5:2 D5:2"), m("G5:3 F5:1 E5:2 B4:2"), m("C5:2 E5:2 A5:4"),
     m("A5:2 C6:2 A5:2 F5:2"), m("G5:2 B5:2 D6:4"), m("F5:2 E5:2 D5:2 A4:2"), m("B4:2 D5:2 F5:2 G5:2")]
A3 = A1[:7] + [m("E5:2 D5:2 C5:2 G4:2")]

SECTIONS = [(A1, A_CHORDS, False), (A2, A_CHORDS, True), (B, B_CHORDS, True), (A3, A_CHORDS, False)]


def _vlq(v):
    assert v >= 0
    out = [v & 0x7F]
    v >>= 7
    while v:
        out.append(0x80 | (v & 0x7F))
        v >>= 7
    return bytes(reversed(out))


def _track(events, end_tick):
    """events: (tick, order, bytes); note-offs sort before note-ons at the same tick."""
    data = bytearray()
    last = 0
    # a note still ringing at the end of the loop is cut there, so the piece repeats without a seam
    events = [(min(tick, end_tick), order, ev) for tick, order, ev in events]
    for tick, _, ev in sorted(events, key=lambda e: (e[0], e[1])):
        data += _vlq(tick - last) + ev
        last = tick
    data += _vlq(end_tick - last) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def _note(events, ch, tick, length, key, vel):
    events.append((tick, 1, bytes([0x90 | ch, key, vel])))
    events.append((tick + length, 0, bytes([0x80 | ch, key, 0])))


def compose():
    melody, flute, harp, pad, bass, perc = [], [], [], [], [], []
    setup = [(0, 0, bytes([0xC0 | 0, 0])), (0, 0, bytes([0xC0 | 1, 73])), (0, 0, bytes([0xC0 | 2, 46])),
             (0, 0, bytes([0xC0 | 3, 48])), (0, 0, bytes([0xC0 | 4, 32]))]
    for ch, vol, rev in ((0, 96, 50), (1, 70, 60), (2, 84, 60), (3, 64, 70), (4, 96, 30), (9, 60, 30)):
        setup += [(0, 0, bytes([0xB0 | ch, 7, vol])), (0, 0, bytes([0xB0 | ch, 91, rev])),
                  (0, 0, bytes([0xB0 | ch, 10, 64 + (ch - 2) * 6 if ch in (1, 2, 3) else 64]))]
    bar = 0
    for tune, chords, double in SECTIONS:
        for k in range(8):
            start = bar * BAR
            t = start
            for key, dur in tune[k]:
                if key is not None:
                    vel = 84 if (t - start) % TPQ == 0 else 72
                    _note(melody, 0, t, dur * E - 20, key, vel)
                    if double:
                        _note(flute, 1, t, dur * E - 20, key + 12 if key < 80 else key, 46)
                t += dur * E
            names = chords[k].split()
            span = BAR // len(names)
            for j, name in enumerate(names):
                root, voicing = CHORDS[name]
                cs = start + j * span
                for key in voicing:
                    _note(pad, 3, cs, span - 10, key - 12, 40)
                # harp: rising broken chord in eighths
                pattern = [voicing[0] - 12, voicing[1] - 12, voicing[2] - 12, voicing[0], voicing[1], voicing[2],
                           voicing[1], voicing[0]]
                for i in range(span // E):
                    _note(harp, 2, cs + i * E, E * 2, pattern[i % len(pattern)], 46 if i % 2 else 54)
                _note(bass, 4, cs, span // 2 - 20 if span == BAR else span - 20, root, 74)
                if span == BAR:
                    _note(bass, 4, cs + BAR // 2, BAR // 2 - 20, root + 7, 62)
            # a soft shaker on the off-beats, kept under everything
            for i in range(8):
                if i % 2:
                    _note(perc, 9, start + i * E, E // 2, 70, 26)
            bar += 1
    end = bar * BAR
    tempo = [(0, 0, b"\xff\x51\x03" + struct.pack(">I", 60000000 // BPM)[1:]),
             (0, 0, b"\xff\x58\x04\x04\x02\x18\x08")]
    tracks = [_track(tempo, end), _track(setup + melody + flute, end), _track(harp, end), _track(pad, end),
              _track(bass + perc, end)]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TPQ)
    return header + b"".join(tracks)


def build_music(out, rel):
    out.write_bytes(rel, compose())
