#!/usr/bin/env python3
"""Judges a lap's music bus as the player hears it, from the runner's WAV file.

  lap_music.py LAP.wav CUES.txt SOUND_DIR [--plot DATA_FILE] [--check]

Prints the longest stretch where the short-term loudness (3 s, EBU R 128) stays under -30 LUFS,
the quietest 100 ms at and after each track change, and how soon each track, alone, reaches
-26 LUFS short-term. With --check, exits 1 when the lap has a stretch under -30 LUFS of more
than 4 s, digital silence after its first track starts, or a track that takes over 6 s to reach
-26 LUFS. With --plot, writes "seconds LUFS" lines for a picture.
"""
import math
import re
import subprocess
import sys

STEP_SECONDS = 0.033
QUIET_LUFS, LONGEST_QUIET = -30.0, 4.0
START_LUFS, START_WITHIN = -26.0, 6.0
SILENT_DBFS = -60.0


def short_term(path, seconds=None):
    """(time, short-term LUFS) every 100 ms."""
    command = ["ffmpeg", "-nostdin", "-hide_banner", "-nostats", "-i", path]
    if seconds is not None:
        command[4:4] = ["-t", str(seconds)]
    command += ["-af", "ebur128=metadata=1,ametadata=print:key=lavfi.r128.S", "-f", "null", "-"]
    text = subprocess.run(command, capture_output=True, text=True, errors="replace").stderr
    series, time = [], None
    for line in text.splitlines():
        m = re.search(r"pts_time:([0-9.]+)", line)
        if m:
            time = float(m.group(1))
            continue
        m = re.search(r"lavfi\.r128\.S=(-?[0-9.inf]+)", line)
        if m and time is not None:
            value = float(m.group(1)) if "inf" not in m.group(1) else -120.0
            series.append((time, value))
    return series


def rms_windows(path):
    """The RMS level in dBFS of each 100 ms."""
    text = subprocess.run(
        ["ffmpeg", "-nostdin", "-hide_banner", "-i", path, "-af",
         "asetnsamples=4410,astats=metadata=1:reset=1,"
         "ametadata=print:key=lavfi.astats.Overall.RMS_level", "-f", "null", "-"],
        capture_output=True, text=True, errors="replace").stderr
    levels = []
    for line in text.splitlines():
        if "RMS_level=" in line:
            value = line.split("=")[-1].strip()
            levels.append(-120.0 if value in ("-inf", "inf") else float(value))
    return levels


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    check = "--check" in sys.argv
    plot = sys.argv[sys.argv.index("--plot") + 1] if "--plot" in sys.argv else None
    if plot in args:
        args.remove(plot)
    lap, cues_path, sound = args[:3]
    cues = []
    for line in open(cues_path):
        step, name = line.split()
        if name.startswith("bgm"):
            cues.append((int(step) * STEP_SECONDS, "bgm0" + name[-1]))
    faults = []

    series = short_term(lap)
    if plot:
        with open(plot, "w") as out:
            for t, value in series:
                out.write(f"{t:.1f} {max(value, -60.0):.2f}\n")
    # The short-term window needs 3 s of music: count from 3 s after the first track starts.
    first = cues[0][0]
    longest = run = 0.0
    where = 0.0
    for t, value in series:
        if t < first + 3.0:
            continue
        run = run + 0.1 if value < QUIET_LUFS else 0.0
        if run > longest:
            longest, where = run, t - run
    print(f"longest stretch under {QUIET_LUFS:.0f} LUFS short-term: {longest:.1f} s"
          + (f" (from {where:.1f} s)" if longest > 0 else ""))
    if longest > LONGEST_QUIET:
        faults.append(f"{longest:.1f} s under {QUIET_LUFS:.0f} LUFS from {where:.1f} s")

    levels = rms_windows(lap)
    silent = [i / 10 for i, level in enumerate(levels)
              if i / 10 >= first + 0.1 and level < SILENT_DBFS]
    changes = []
    for t, name in cues:
        around = levels[int(t * 10) - 10:int(t * 10) + 10]
        changes.append(f"{name} at {t:.1f} s: quietest 100 ms {min(around):.1f} dBFS"
                       if around else f"{name} at {t:.1f} s")
    print("track changes: " + "; ".join(changes))
    print(f"100 ms stretches under {SILENT_DBFS:.0f} dBFS after the first track starts: "
          f"{len(silent)}" + (f" (the first at {silent[0]:.1f} s)" if silent else ""))
    if silent:
        faults.append(f"{len(silent)} silent 100 ms stretches, the first at {silent[0]:.1f} s")

    for name in sorted({name for _, name in cues}):
        reached = next((t for t, value in short_term(f"{sound}/{name}.mp3", 10)
                        if value >= START_LUFS), math.inf)
        print(f"{name} alone reaches {START_LUFS:.0f} LUFS short-term after {reached:.1f} s")
        if reached > START_WITHIN:
            faults.append(f"{name} takes {reached:.1f} s to reach {START_LUFS:.0f} LUFS")

    if check and faults:
        print("FAIL: " + "; ".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
