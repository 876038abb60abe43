"""The seven event sounds, synthesised: short bell, wood and glass tones, some .WAVM, some .OGGM."""
import math
import os
import random
import struct
import subprocess
import tempfile

RATE = 22050
PEAK = 0.6          # of full scale: effects sit under the music, never clip when several overlap


def _env(t, attack, decay):
    a = min(1.0, t / attack) if attack > 0 else 1.0
    return a * math.exp(-t / decay)


def _bell(freq, dur, decay, partials=((1, 1.0), (2.0, 0.35), (3.01, 0.18), (4.2, 0.08)), attack=0.002):
    n = int(dur * RATE)
    out = [0.0] * n
    for mul, amp in partials:
        f = freq * mul
        if f >= RATE / 2:
            continue
        d = decay / (1 + 0.6 * (mul - 1))
        w = 2 * math.pi * f / RATE
        for i in range(n):
            t = i / RATE
            out[i] += amp * math.sin(w * i) * _env(t, attack, d)
    return out


def _mix(dst, src, at):
    start = int(at * RATE)
    need = start + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v
    return dst


def _finish(samples, peak=PEAK, tail=0.01):
    """Normalise, fade the last milliseconds so nothing clicks, convert to 16-bit."""
    m = max(1e-9, max(abs(v) for v in samples))
    fade = int(tail * RATE)
    n = len(samples)
    pcm = bytearray()
    for i, v in enumerate(samples):
        g = peak / m
        if i >= n - fade:
            g *= (n - i) / float(fade)
        pcm += struct.pack("<h", int(max(-32767, min(32767, round(v * g * 32767)))))
    return bytes(pcm)


def select_block():
    # a light wooden tap with a soft pitched ring
    s = _bell(1046.5, 0.12, 0.035, ((1, 1.0), (2.76, 0.3)))
    rnd = random.Random(5)
    for i in range(int(0.006 * RATE)):
        s[i] += rnd.uniform(-0.5, 0.5) * (1 - i / (0.006 * RATE))
    return s


def remove_block():
    # two bright chime notes a fifth apart, the second a moment later
    s = _bell(1318.5, 0.42, 0.16)
    return _mix(s, [0.8 * v for v in _bell(1975.5, 0.34, 0.13)], 0.055)


def button_focus():
    return _bell(1760.0, 0.05, 0.012, ((1, 1.0),), attack=0.003)


def button_down():
    # a soft pop: a short downward sweep
    n = int(0.07 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 640 - 3800 * t
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * _env(t, 0.002, 0.02))
    return out


def no_remove():
    # two muted low notes going down: "not this one"
    s = _bell(392.0, 0.16, 0.06, ((1, 1.0), (2, 0.2)), attack=0.004)
    return _mix(s, _bell(329.6, 0.22, 0.07, ((1, 1.0), (2, 0.2)), attack=0.004), 0.11)


def series_remove():
    # a quick rising glockenspiel arpeggio
    s = []
    for k, f in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        _mix(s, [0.8 * v for v in _bell(f, 0.4, 0.14)], 0.06 * k)
    return s


def win():
    # a small fanfare: arpeggio up, then the full chord with a shimmer
    s = []
    for k, f in enumerate((523.25, 659.25, 783.99, 1046.5)):
        _mix(s, _bell(f, 0.5, 0.2, ((1, 1.0), (2, 0.4), (3, 0.15))), 0.11 * k)
    for f in (523.25, 659.25, 783.99, 1046.5, 1318.5):
        _mix(s, [0.55 * v for v in _bell(f, 1.3, 0.55, ((1, 1.0), (2, 0.3), (4, 0.06)))], 0.5)
    rnd = random.Random(9)
    for k in range(10):
        f = rnd.choice((2093.0, 2637.0, 3136.0))
        _mix(s, [0.18 * v for v in _bell(f, 0.25, 0.08, ((1, 1.0),))], 0.55 + 0.08 * k)
    return s


def wavm(pcm):
    """The platform wave-format record (PCM, mono, 16-bit) followed by the samples."""
    return struct.pack("<HHIIHHH", 1, 1, RATE, RATE * 2, 2, 16, 0) + pcm


def oggm(pcm, serial):
    """The decoded length, then an Ogg Vorbis stream made by oggenc with a fixed serial number."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "in.raw")
        ogg = os.path.join(tmp, "out.ogg")
        with open(raw, "wb") as f:
            f.write(pcm)
        subprocess.run(["oggenc", "-Q", "-r", "-B", "16", "-C", "1", "-R", str(RATE), "--raw-endianness", "0",
                        "-q", "6", "--serial", str(serial), "-o", ogg, raw], check=True)
        decoded = subprocess.run(["oggdec", "-Q", "-R", "-b", "16", "-e", "0", "-s", "1", "-o", "-", ogg],
                                 check=True, stdout=subprocess.PIPE).stdout
        with open(ogg, "rb") as f:
            stream = f.read()
    return struct.pack("<I", len(decoded)) + stream


SOUND_MAKERS = {
    "sound/Win.OGGM": win, "sound/RemoveBlock.WAVM": remove_block, "sound/SelectBlock.WAVM": select_block,
    "sound/ButtonDown.WAVM": button_down, "sound/ButtonFocus.WAVM": button_focus, "sound/NoRemove.OGGM": no_remove,
    "sound/SeriesRemove.OGGM": series_remove,
}


def build_sounds(out, names):
    for serial, rel in enumerate(names, start=1):
        pcm = _finish(SOUND_MAKERS[rel]())
        data = oggm(pcm, 7100 + serial) if rel.endswith(".OGGM") else wavm(pcm)
        out.write_bytes(rel, data)
