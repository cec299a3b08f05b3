#!/usr/bin/env python3
"""Judges the two effects the game plays and the music's top octave, from decoded samples
(s16le, stereo, 44.1 kHz).

  sound_check.py bom2.raw Loc2.raw [MUSIC.raw ...]

The explosion is a crunch over a short body: a tenth or more of its energy at 1-4 kHz, where
laptop and phone speakers still play it, little over 6 kHz (a crackle, not a hiss), almost
nothing under 60 Hz (the kick's and the bass's room), and a body that is gone by 250 ms. The
lock-on sound is restarted every step (33 ms) while an enemy sits in the sight, each restart
fading the cut play out over 5 ms as the game's mixer does: it must then be an even purr of
ticks, each step's level within 1.5 dB of the others, between -56 and -40 dBFS, each tick dead
(40 dB down) from 12 ms until the next restart has cut it and faded it (40 ms), and no more
than a tenth of its energy under 1 kHz, among the melodies. The encoder keeps
each music track's top octave: its 19-20 kHz band within 30 dB of its 15-16 kHz band (a 17 kHz
low-pass leaves it about 60 dB under); and no track carries an offset of more than 0.002 over
any second.
"""
import sys

import numpy as np

RATE = 44100
STEP = 0.033
FADE = int(RATE * 5 / 1000)


def mono(path):
    s = np.frombuffer(open(path, "rb").read(), dtype="<i2").astype(np.float64) / 32768.0
    return (s[0::2] + s[1::2]) / 2


def band_share(x, low, high):
    spectrum = np.abs(np.fft.rfft(x)) ** 2
    freqs = np.fft.rfftfreq(len(x), 1 / RATE)
    return float(spectrum[(freqs >= low) & (freqs < high)].sum() / max(spectrum.sum(), 1e-30))


def first_sound(x, floor_db=-50):
    loud = np.nonzero(np.abs(x) > 10 ** (floor_db / 20))[0]
    return (int(loud[0]), int(loud[-1])) if len(loud) else (0, -1)


def explosion(x):
    start, _ = first_sound(x)
    x = x[start:]
    at = lambda a, b: x[int(a * RATE):int(b * RATE)]  # noqa: E731 (a window in seconds)
    whole = at(0.0, 0.4)
    crunch, hiss, sub = band_share(whole, 1000, 4000), band_share(whole, 6000, 22050), \
        band_share(whole, 20, 60)
    body = lambda w: float((np.abs(np.fft.rfft(w, RATE)) ** 2)[60:250].sum())  # noqa: E731
    left = body(at(0.25, 0.4)) / max(body(at(0.0, 0.15)), 1e-30)
    print(f"explosion: {100 * crunch:.0f} % of its energy at 1-4 kHz, {100 * hiss:.1f} % over "
          f"6 kHz, {100 * sub:.1f} % under 60 Hz; its 60-250 Hz body at 250-400 ms "
          f"{10 * np.log10(left + 1e-30):.0f} dB under its first 150 ms")
    faults = []
    if crunch < 0.1:
        faults.append(f"the explosion has {100 * crunch:.0f} % of its energy at 1-4 kHz")
    if hiss > 0.1:
        faults.append(f"the explosion hisses: {100 * hiss:.0f} % of its energy over 6 kHz")
    if sub > 0.05:
        faults.append(f"the explosion has {100 * sub:.0f} % of its energy under 60 Hz")
    if left > 0.01:
        faults.append("the explosion's body still sounds at 250 ms")
    return faults


def restarted(x, seconds):
    """The sound restarted every step for `seconds`, as the game plays a held lock: each play
    from its first sample, each cut play fading out over 5 ms. The mix and the plays' starts."""
    starts = [round(k * STEP * RATE) for k in range(int(seconds / STEP) + 1)]
    mix = np.zeros(starts[-1] + len(x))
    for k, at in enumerate(starts):
        play = x.copy()
        if k + 1 < len(starts):
            cut = starts[k + 1] - at
            if cut < len(play):
                fade = np.arange(min(FADE, len(play) - cut))
                play[cut:cut + len(fade)] *= 1.0 - (fade + 1) / (FADE + 1)
                play[cut + len(fade):] = 0
        mix[at:at + len(play)] += play
    return mix, starts


def lock_on(x):
    length_ms = 1000 * len(x) / RATE
    # Restarted every step for a second, as a player holding an enemy in the sight hears it.
    mix, starts = restarted(x, 1.0)
    held = mix[starts[2]:starts[-1]]
    steps = [mix[starts[k]:starts[k] + int(STEP * RATE) - 1] for k in range(2, len(starts) - 1)]
    levels = [20 * np.log10(np.sqrt(np.mean(step ** 2)) + 1e-12) for step in steps]
    swing, level = max(levels) - min(levels), 20 * np.log10(np.sqrt(np.mean(held ** 2)))
    # What sounds of a play from 12 ms until the next restart has cut it and faded it out (40 ms),
    # against its loudest: anything there would be cut every step. (After it, what the last play
    # says when the lock drops.)
    quiet = x[int(0.012 * RATE):int(0.040 * RATE)]
    left = max(-120.0, 20 * np.log10(np.abs(quiet).max() / np.abs(x).max() + 1e-12))
    low = band_share(held, 20, 1000)
    print(f"lock-on: {length_ms:.0f} ms alone, {left:.0f} dB at 12-40 ms, where restarts cut it; "
          f"restarted every step: level {level:.1f} dBFS, steps within {swing:.1f} dB, "
          f"{100 * low:.1f} % of its energy under 1 kHz")
    faults = []
    if length_ms < 33:
        faults.append(f"the lock-on sound lasts {length_ms:.0f} ms, less than a step")
    if swing > 1.5:
        faults.append(f"the restarted lock-on sound swings by {swing:.1f} dB from step to step")
    if not -56 <= level <= -40:
        faults.append(f"the restarted lock-on sound sits at {level:.1f} dBFS")
    if left > -40:
        faults.append(f"a restart cuts the lock-on sound {left:.0f} dB under its loudest")
    if low > 0.1:
        faults.append(f"the lock-on sound has {100 * low:.0f} % of its energy among the melodies")
    return faults


def music(path):
    """The encoder kept the top octave, and the track carries no constant offset (a SoundFont's
    lead can bring one; it wastes headroom and thumps at the track's start and end)."""
    x, n = mono(path), 8192
    power = np.zeros(n // 2 + 1)
    for i in range(0, len(x) - n, 4 * n):
        power += np.abs(np.fft.rfft(x[i:i + n] * np.hanning(n))) ** 2
    freqs = np.fft.rfftfreq(n, 1 / RATE)
    band = lambda low, high: power[(freqs >= low) & (freqs < high)].mean()  # noqa: E731
    under = 10 * np.log10(band(19000, 20000) / max(band(15000, 16000), 1e-30))
    offset = max(abs(x[i:i + RATE].mean()) for i in range(0, len(x) - RATE, RATE))
    print(f"{path.rsplit('/', 1)[-1]}: 19-20 kHz {under:+.1f} dB against 15-16 kHz; "
          f"the largest offset over a second {offset:.4f}")
    faults = [f"{path}: the encoder cut the top ({under:.0f} dB)"] if under < -30 else []
    if offset > 0.002:
        faults.append(f"{path}: an offset of {offset:.4f}")
    return faults


def main():
    faults = explosion(mono(sys.argv[1])) + lock_on(mono(sys.argv[2]))
    for path in sys.argv[3:]:
        faults += music(path)
    if faults:
        print("FAIL: " + "; ".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
