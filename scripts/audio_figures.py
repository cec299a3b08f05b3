#!/usr/bin/env python3
"""The figures that say how the sound carries, from decoded files (s16le, stereo, 44.1 kHz).

  audio_figures.py SOUND_RAW_DIR

SOUND_RAW_DIR holds bgm01.raw, bgm02.raw, bgm03.raw, bom2.raw and Loc2.raw. Prints:
- each track's share of its energy at 315-630 Hz, the low-mid band where parts crowd;
- the explosion against the music through a small speaker (a 200 Hz high-pass, 12 dB an
  octave): how much loudness each loses, and the explosion's shares under 60 Hz, at 60-250 Hz
  and at 1-4 kHz;
- the lock-on sound restarted every step as the game plays it (each cut play faded over 5 ms):
  its level, its share under 1 kHz, its strongest spectrum lines (a tone that wavers shows a
  cluster round its pitch; ticks show a comb, one line every 30.3 Hz), and its level against the
  music's in the third of an octave round its strongest line;
- the bed at the end of the final approach (from where the next lap's opening starts over it):
  its loudness alone, and how much louder the opening's first 14 s are with it underneath.
"""
import os
import sys

import numpy as np
from scipy.signal import sosfilt

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from sound_check import RATE, STEP, restarted  # noqa: E402 (the game's restart, as tested)

BED_STARTS = 1810 * STEP  # the next lap's opening starts 1810 steps into the final approach


def stereo(path):
    s = np.frombuffer(open(path, "rb").read(), dtype="<i2").astype(np.float64) / 32768.0
    return np.stack([s[0::2], s[1::2]])


def sos_filter(x, sections):
    return np.stack([sosfilt(np.array(sections), channel) for channel in x])


def k_weighting():
    """The two K-weighting sections for 44.1 kHz (BS.1770's analogue prototypes)."""
    k = np.tan(np.pi * 1681.974450955533 / RATE)
    vh, q = 10 ** (3.999843853973347 / 20), 0.7071752369554196
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    k = np.tan(np.pi * 38.13547087602444 / RATE)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    high = [1, -2, 1, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return [shelf, high]


def high_pass(frequency):
    """A two-pole Butterworth high-pass (12 dB an octave), as a small speaker rolls off."""
    w = np.tan(np.pi * frequency / RATE)
    q = 1 / np.sqrt(2)
    a0 = 1 + w / q + w * w
    return [[1 / a0, -2 / a0, 1 / a0, 1, 2 * (w * w - 1) / a0, (1 - w / q + w * w) / a0]]


def loudness(x):
    """Integrated loudness in LUFS (gated 400 ms blocks, or one block for a short sound)."""
    w = sos_filter(x, k_weighting())
    power = (w ** 2).sum(axis=0)
    block, hop = int(0.4 * RATE), int(0.1 * RATE)
    if len(power) < block:
        blocks = np.array([power.mean()])
    else:
        blocks = np.array([power[i:i + block].mean()
                           for i in range(0, len(power) - block + 1, hop)])
    lufs = lambda m: -0.691 + 10 * np.log10(m + 1e-20)  # noqa: E731
    kept = blocks[lufs(blocks) > -70]
    if len(kept) == 0:
        return -120.0
    kept = kept[lufs(kept) > lufs(kept.mean()) - 10]
    return float(lufs(kept.mean()))


def spectrum(x, n=8192):
    m = x.mean(axis=0)
    power = np.zeros(n // 2 + 1)
    for i in range(0, max(1, len(m) - n), n // 2):
        piece = m[i:i + n]
        if len(piece) < n:
            piece = np.pad(piece, (0, n - len(piece)))
        power += np.abs(np.fft.rfft(piece * np.hanning(n))) ** 2
    return np.fft.rfftfreq(n, 1 / RATE), power


def share(freqs, power, low, high):
    band = (freqs >= low) & (freqs < high)
    return float(power[band].sum() / max(power[(freqs >= 20)].sum(), 1e-30))


def restarted_lock_on(lock):
    """The lock-on sound restarted every step for 2 s, each cut play faded over 5 ms."""
    mix, starts = restarted(lock.mean(axis=0), 2.0)
    return mix[starts[2]:starts[-1]]


def main():
    folder = sys.argv[1]
    tracks = {name: stereo(f"{folder}/{name}.raw") for name in ("bgm01", "bgm02", "bgm03")}
    hit, lock = stereo(f"{folder}/bom2.raw"), stereo(f"{folder}/Loc2.raw")

    for name, x in tracks.items():
        freqs, power = spectrum(x)
        print(f"{name}: {100 * share(freqs, power, 315, 630):.1f} % of its energy at 315-630 Hz, "
              f"{100 * share(freqs, power, 20, 110):.1f} % under 110 Hz")

    music = np.concatenate(list(tracks.values()), axis=1)
    hp = high_pass(200)
    music_loss = loudness(music) - loudness(sos_filter(music, hp))
    hit_loss = loudness(hit) - loudness(sos_filter(hit, hp))
    freqs, power = spectrum(hit, 4096)
    print(f"through a 200 Hz high-pass the explosion loses {hit_loss:.1f} LU, the music "
          f"{music_loss:.1f} LU: {hit_loss - music_loss:+.1f} LU more; the explosion "
          f"{loudness(hit):.1f} LUFS, {100 * share(freqs, power, 20, 60):.1f} % under 60 Hz, "
          f"{100 * share(freqs, power, 60, 250):.1f} % at 60-250 Hz, "
          f"{100 * share(freqs, power, 1000, 4000):.1f} % at 1-4 kHz")

    held = restarted_lock_on(lock)
    n = len(held)
    lines = np.abs(np.fft.rfft(held * np.hanning(n))) ** 2
    lfreqs = np.fft.rfftfreq(n, 1 / RATE)
    peaks = [i for i in range(1, len(lines) - 1)
             if lines[i] >= lines[i - 1] and lines[i] > lines[i + 1] and lfreqs[i] >= 20]
    peaks.sort(key=lambda i: -lines[i])
    top = lines[peaks[0]]
    strong = [i for i in peaks if lines[i] >= top * 10 ** (-20 / 10)][:8]
    near = [i for i in strong if i != peaks[0] and abs(lfreqs[i] - lfreqs[peaks[0]]) < 100]
    level = 20 * np.log10(np.sqrt(np.mean(held ** 2)) + 1e-12)
    centre = float((lines * lfreqs).sum() / lines.sum())
    mf, mp = spectrum(music)
    lf, lp = spectrum(held[None, :])
    strongest = lfreqs[peaks[0]]
    band = (strongest / 2 ** (1 / 6), strongest * 2 ** (1 / 6))
    in_band = lambda f, p, s: 10 * np.log10(  # noqa: E731 (mean power per sample in a band)
        p[(f >= band[0]) & (f < band[1])].sum() / s + 1e-30)
    music_frames = (music.shape[1] - 8192) // 4096 + 1
    lock_frames = max(1, (len(held) - 8192) // 4096 + 1)
    over = in_band(lf, lp, lock_frames) - in_band(mf, mp, music_frames)
    low = float(lines[(lfreqs >= 20) & (lfreqs < 1000)].sum() / lines[lfreqs >= 20].sum())
    print(f"lock-on restarted every step: {level:.1f} dBFS, centred at {centre:.0f} Hz, "
          f"{100 * low:.1f} % under 1 kHz; lines "
          + ", ".join(f"{lfreqs[i]:.0f} Hz {10 * np.log10(lines[i] / top):+.0f} dB" for i in strong)
          + f"; {len(near)} within 100 Hz of the strongest; "
          f"{over:+.1f} dB against the music at {band[0]:.0f}-{band[1]:.0f} Hz")

    bed = tracks["bgm03"][:, int(BED_STARTS * RATE):]
    opening = tracks["bgm01"][:, :int(14 * RATE)]
    under = bed[:, :opening.shape[1]]
    print(f"bed alone (bgm03 from {BED_STARTS:.2f} s): {loudness(bed):.1f} LUFS; "
          f"the opening's first 14 s {loudness(opening):.1f} LUFS alone, "
          f"{loudness(opening + under):.1f} with the bed under it "
          f"({loudness(opening + under) - loudness(opening):+.1f} LU)")


if __name__ == "__main__":
    main()
