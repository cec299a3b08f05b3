"""Counts the pixels of the stage's actors in a screenshot: green lock-on lasers, the sight
frame, enemy bodies (their crimson paint) and bursts (the gold and orange of their embers and the
glowing cracks of their wreckage: redder than the yellow pellets, far warmer than the city's
windows). Prints
"lasers sight enemies debris"."""

import sys

from png_stats import read_png


def main():
    width, height, channels, rows = read_png(sys.argv[1])
    lasers = sight = enemies = debris = 0
    for line in rows:
        for i in range(0, width * channels, channels):
            r, g, b = line[i], line[i + 1], line[i + 2]
            if 140 <= g <= 200 and r < 60 and b < 60:
                lasers += 1
            elif g >= 180 and 40 <= r <= 110 and 60 <= b <= 140:
                sight += 1
            elif r >= 110 and r >= 2 * g and r >= 2 * b:  # enemy paint, the lock marker
                enemies += 1
            elif r >= 220 and g >= 80 and r - g >= 25 and b <= g - 40:  # embers, hot cracks
                debris += 1
    print(lasers, sight, enemies, debris)


if __name__ == "__main__":
    main()
