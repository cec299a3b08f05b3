#!/usr/bin/env python3
"""The largest likeness between a bar of melody and the bar eight bars later, in one track.

A bar is described by its spectrogram: sixteen windows (one per sixteenth note), each pooled
into 24 log-spaced bands from 80 Hz to 8 kHz; the likeness of two bars is the cosine of those
descriptions (1.0: the same sound). A loop repeated literally measures 0.9999.

    bar_similarity.py MONO_S16_22050.raw BAR_SECONDS MELODY_BAR...
"""
import array
import cmath
import math
import sys

RATE = 22050
SIZE = 1024


def fft(values):
    n = len(values)
    out = list(values)
    j = 0
    for i in range(1, n):  # bit-reversed order
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            out[i], out[j] = out[j], out[i]
    length = 2
    while length <= n:
        step = cmath.exp(-2j * math.pi / length)
        for start in range(0, n, length):
            w = 1
            for k in range(length // 2):
                a, b = out[start + k], out[start + k + length // 2] * w
                out[start + k], out[start + k + length // 2] = a + b, a - b
                w *= step
        length *= 2
    return out


WINDOW = [0.5 - 0.5 * math.cos(2 * math.pi * i / SIZE) for i in range(SIZE)]
EDGES = [round(80 * (100 ** (b / 24)) * SIZE / RATE) for b in range(25)]


def describe(samples, start, bar_frames):
    features = []
    for s in range(16):
        at = start + round(s * bar_frames / 16)
        chunk = samples[at:at + SIZE]
        if len(chunk) < SIZE:
            chunk = list(chunk) + [0] * (SIZE - len(chunk))
        spectrum = fft([v * w for v, w in zip(chunk, WINDOW)])
        power = [abs(c) ** 2 for c in spectrum[:SIZE // 2]]
        for b in range(24):
            low, high = EDGES[b], max(EDGES[b + 1], EDGES[b] + 1)
            features.append(math.sqrt(sum(power[low:high])))
    return features


def cosine(a, b):
    dot = sum(x * y for x, y in zip(a, b))
    return dot / math.sqrt(sum(x * x for x in a) * sum(y * y for y in b) or 1)


def main():
    path, bar_seconds, *bars = sys.argv[1:]
    samples = array.array("h", open(path, "rb").read())
    bar_frames = float(bar_seconds) * RATE
    melody = {int(b) for b in bars}
    cache = {}
    worst = (0.0, None)
    for bar in sorted(melody):
        if bar + 8 not in melody:
            continue
        for b in (bar, bar + 8):
            if b not in cache:
                cache[b] = describe(samples, round(b * bar_frames), bar_frames)
        likeness = cosine(cache[bar], cache[bar + 8])
        worst = max(worst, (likeness, bar))
    print(f"{worst[0]:.4f} (bar {worst[1]} against {worst[1] + 8})")


main()
