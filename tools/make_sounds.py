#!/usr/bin/python3
"""Synthesises the three built-in sound cues into res/.

Run from the repository root:  /usr/bin/python3 tools/make_sounds.py

Standard library only, and the noise comes from a seeded generator, so every run
writes the same bytes. tests/sound_files_test.cpp checks the result.
"""

import math
import os
import random
import struct

RES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")

# Peak level of every cue: well clear of full scale, so no player or mixer clips it.
PEAK_DBFS = -3.0


def raised_cosine(x):
    """0 at x <= 0, 1 at x >= 1, smooth in between."""
    if x <= 0.0:
        return 0.0
    if x >= 1.0:
        return 1.0
    return 0.5 - 0.5 * math.cos(math.pi * x)


def gate(t, start, stop, fade_in, fade_out):
    """Envelope that opens at start over fade_in seconds and closes to 0 exactly at stop."""
    if t < start or t >= stop:
        return 0.0
    g = raised_cosine((t - start) / fade_in) if fade_in > 0 else 1.0
    return g * raised_cosine((stop - t) / fade_out)


def normalise(samples, peak_dbfs=PEAK_DBFS):
    peak = max(abs(s) for s in samples)
    gain = 10.0 ** (peak_dbfs / 20.0) / peak
    return [s * gain for s in samples]


def write_wav(name, rate, bits, channels):
    """channels: one list of floats in [-1, 1] per channel, all the same length."""
    frames = len(channels[0])
    data = bytearray()
    for i in range(frames):
        for ch in channels:
            s = ch[i]
            if bits == 8:
                data.append(128 + int(round(s * 127)))
            else:
                data += struct.pack("<h", int(round(s * 32767)))
    block_align = len(channels) * bits // 8
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, len(channels), rate,
                                    rate * block_align, block_align, bits)
    header += b"data" + struct.pack("<I", len(data))
    with open(os.path.join(RES_DIR, name), "wb") as f:
        f.write(header + bytes(data))


def make_count():
    """A crisp mechanical tick, then the lever's much softer return tick."""
    rate, frames = 22050, 4475
    rng = random.Random(20240611)
    # High-passed noise (a first difference) gives the tick its edge.
    white = [rng.uniform(-1.0, 1.0) for _ in range(frames + 1)]
    noise = [white[i + 1] - white[i] for i in range(frames)]

    def tick(t, start, stop, modes, noise_level, noise_tau, i):
        u = t - start
        env = gate(t, start, stop, 0.0008, 0.012)
        if env == 0.0:
            return 0.0
        s = noise_level * noise[i] * math.exp(-u / noise_tau)
        for freq, amp, tau in modes:
            s += amp * math.exp(-u / tau) * math.sin(2 * math.pi * freq * u)
        return env * s

    press = [(1650.0, 0.55, 0.009), (3100.0, 0.45, 0.006), (5300.0, 0.30, 0.004)]
    release = [(1900.0, 0.55, 0.006), (3500.0, 0.40, 0.004), (5800.0, 0.25, 0.003)]
    out = []
    for i in range(frames):
        t = i / rate
        s = tick(t, 0.0, 0.060, press, 0.35, 0.002, i)
        s += 0.22 * tick(t, 0.120, 0.150, release, 0.30, 0.0015, i)
        out.append(s)
    write_wav("count.wav", rate, 16, [normalise(out)])


def make_cancel():
    """A short buzzer: five partials 100 Hz apart around 3.8 kHz beat into a 100 Hz buzz."""
    rate, frames = 11025, 1805
    last = (frames - 1) / rate
    partials = [(3600.0, 0.45), (3700.0, 0.7), (3800.0, 1.0), (3900.0, 0.7), (4000.0, 0.45)]
    out = []
    for i in range(frames):
        t = i / rate
        s = sum(a * math.sin(2 * math.pi * f * t) for f, a in partials)
        # The last frame is exactly 0; the fades keep both ends free of clicks.
        out.append(s * gate(t, 0.0, last, 0.004, 0.004))
    out = normalise(out, -4.0)
    # Both channels carry the same buzz: it sounds centred and sums to mono unchanged.
    write_wav("cancel.wav", rate, 8, [out, out])


def make_reset():
    """Two strokes of a small bell (fundamental 700 Hz), 240 ms apart, rung out by 0.54 s."""
    rate, frames = 11025, 7571
    f0 = 700.0
    # Bell-like partials: (ratio to f0, amplitude, decay time); upper ones die faster.
    partials = [(1.0, 1.0, 0.100), (2.0, 0.30, 0.055), (2.76, 0.22, 0.040), (5.40, 0.10, 0.020)]
    end = 0.540

    def stroke(t, start):
        u = t - start
        env = gate(t, start, end, 0.002, 0.080)
        if env == 0.0:
            return 0.0
        return env * sum(a * math.exp(-u / tau) * math.sin(2 * math.pi * f0 * r * u)
                         for r, a, tau in partials)

    out = [stroke(i / rate, 0.0) + 0.85 * stroke(i / rate, 0.240) for i in range(frames)]
    write_wav("reset.wav", rate, 16, [normalise(out)])


if __name__ == "__main__":
    make_count()
    make_cancel()
    make_reset()
