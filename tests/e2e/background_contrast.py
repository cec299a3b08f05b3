"""The enemy fire must read against the ground: prints, for each enemy weapon colour, its
luminance contrast (the WCAG formula) against the background as drawn (the front layer over
the back layer, a whole 768-row period of each), at the 5th percentile of the pixels, and fails
below 3:1 (2:1 for the blue curving laser, whose own luminance is only 0.075).
Usage: background_contrast.py BACK_LAYER.rgba FRONT_LAYER.rgba (600 x 768, 8-bit RGBA each)"""
import array
import sys

# The enemy weapons' colours: curving lasers, ring volleys and falling fans, rising fans and
# rings, bolt volleys, sweep streams.
WEAPONS = {
    "blue curving laser 000AFF": (0x00, 0x0A, 0xFF, 2.0),
    "magenta pellets F000FF": (0xF0, 0x00, 0xFF, 3.0),
    "violet pellets F00FFF": (0xF0, 0x0F, 0xFF, 3.0),
    "yellow pellets FFFF00": (0xFF, 0xFF, 0x00, 3.0),
    "yellow bolts FFF000": (0xFF, 0xF0, 0x00, 3.0),
    "cyan bolts 0FFFFF": (0x0F, 0xFF, 0xFF, 3.0),
    "cyan sweeps 00FFFF": (0x00, 0xFF, 0xFF, 3.0),
}


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(r, g, b):
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def main():
    back = array.array("B", open(sys.argv[1], "rb").read())
    front = array.array("B", open(sys.argv[2], "rb").read())
    cache = {}
    lums = []
    for i in range(0, len(back), 4):
        a = front[i + 3] / 255
        rgb = tuple(round(front[i + k] * a + back[i + k] * (1 - a)) for k in range(3))
        if rgb not in cache:
            cache[rgb] = luminance(*rgb)
        lums.append(cache[rgb])
    lums.sort()
    failed = False
    for name, (r, g, b, target) in WEAPONS.items():
        fire = luminance(r, g, b)
        ratios = sorted((max(fire, l) + 0.05) / (min(fire, l) + 0.05) for l in lums)
        fifth = ratios[len(ratios) // 20]
        mark = "ok" if fifth >= target else "BELOW TARGET"
        print(f"{name}: contrast {fifth:.2f}:1 at the 5th percentile "
              f"(median {ratios[len(ratios) // 2]:.2f}:1, target {target}:1) {mark}")
        failed = failed or fifth < target
    sys.exit(1 if failed else 0)


main()
