"""The enemy fire must read against the ground: for each enemy weapon colour, the share of the
background's pixels (the front layer over the back layer as drawn, a whole 768-row period of
each) that the fire stands out from, by brightness or by hue. Brightness: a WCAG contrast ratio
of at least 3:1 (2:1 for the blue curving laser, whose ratio cannot pass 2.6:1 even on black).
Hue: at least 50 CIELAB units apart. Fails when a colour stands out from less than 95 %.
Usage: background_contrast.py BACK_LAYER.rgba FRONT_LAYER.rgba (600 x 768, 8-bit RGBA each)"""
import array
import math
import os
import re
import sys

# The enemy weapons' colours, read from the game's own palette (the block under "Enemy fire"),
# each with the contrast it needs: 2:1 for the blue curving laser, 3:1 for the rest.
PALETTE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "game",
                       "fire_palette.h")
DIM_BLUE = "kLaserBlue"


def enemy_fire(path=PALETTE):
    weapons = {}
    in_enemy_fire = False
    with open(path, encoding="utf-8") as header:
        for line in header:
            if line.strip().startswith("//"):
                in_enemy_fire = "Enemy fire" in line
                continue
            found = re.search(r"(k\w+) = 0x([0-9A-Fa-f]{6});\s*//\s*(.*)", line)
            if in_enemy_fire and found:
                name, hex_colour, what = found.groups()
                rgb = int(hex_colour, 16)
                weapons[f"{what} {hex_colour.upper()}"] = (
                    rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, 2.0 if name == DIM_BLUE else 3.0)
    if len(weapons) < 2 or not any(v[3] == 2.0 for v in weapons.values()):
        sys.exit(f"background_contrast.py: no enemy fire colours found in {path}")
    return weapons


WEAPONS = enemy_fire()
NEEDED = 0.95
HUE_DISTANCE = 50.0


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(r, g, b):
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def lab(r, g, b):
    """CIELAB under D65 from sRGB."""
    rl, gl, bl = linear(r), linear(g), linear(b)
    x = (0.4124 * rl + 0.3576 * gl + 0.1805 * bl) / 0.95047
    y = 0.2126 * rl + 0.7152 * gl + 0.0722 * bl
    z = (0.0193 * rl + 0.1192 * gl + 0.9505 * bl) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116

    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def main():
    back = array.array("B", open(sys.argv[1], "rb").read())
    front = array.array("B", open(sys.argv[2], "rb").read())
    counts = {}  # each drawn colour and how many pixels have it
    for i in range(0, len(back), 4):
        a = front[i + 3] / 255
        rgb = tuple(round(front[i + k] * a + back[i + k] * (1 - a)) for k in range(3))
        counts[rgb] = counts.get(rgb, 0) + 1
    total = sum(counts.values())
    ground = {rgb: (luminance(*rgb), lab(*rgb)) for rgb in counts}
    failed = False
    for name, (r, g, b, target) in WEAPONS.items():
        fire, fire_lab = luminance(r, g, b), lab(r, g, b)
        by_light = by_hue = either = 0
        for rgb, n in counts.items():
            lum, ground_lab = ground[rgb]
            bright = (max(fire, lum) + 0.05) / (min(fire, lum) + 0.05) >= target
            hue = math.dist(fire_lab, ground_lab) >= HUE_DISTANCE
            by_light += n * bright
            by_hue += n * hue
            either += n * (bright or hue)
        share = either / total
        mark = "ok" if share >= NEEDED else "BELOW TARGET"
        print(f"{name}: stands out from {share:.1%} of the ground (brightness {target}:1 on "
              f"{by_light / total:.1%}, {HUE_DISTANCE:.0f} CIELAB units on {by_hue / total:.1%}) {mark}")
        failed = failed or share < NEEDED
    sys.exit(1 if failed else 0)


main()
