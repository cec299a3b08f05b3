#!/usr/bin/python3
"""The figures an art change is judged by, read from the sheets a build made:
  the ground: the median s.d. of luminance inside 8 px blocks (calm at bullet scale), the s.d. of
    the means of 96 px blocks (large shapes), its mean, and the share of warm bright pixels;
  the large craft at 2x: the share of flat 8 x 8 blocks (s.d. under 4) inside each silhouette;
  the sparks and the debris: inked pixels (alpha of one half or more), the correlation of each
    with itself turned 90 degrees, and the debris's aspect (its principal axes);
  the clouds: the mean alpha of each 100 px column of the cloud layer;
  the cover: the sky's warmest band of 24 rows (red minus blue) and its top band.
Usage: /usr/bin/python3 scripts/measure-art.py [BUILD_DIR]   (Debian's python3: it has numpy)"""
import os
import subprocess
import sys

import numpy as np

FIELD_WIDTH, PERIOD = 600, 768
SPARKS = {"yellow spark": (62, 84, 16, 16), "orange spark": (94, 84, 16, 16)}
DEBRIS = (110, 0, 30, 30)


def large_cell(t):
    """The large design's rectangle on the 1x sheet (left, top, width, height)."""
    if t <= 3:
        return (300 * (t - 1), 100, 300, 300)
    column, row = (t - 4) % 3, (t - 4) // 3
    return (400 * column, 400 + 800 * row, 400, 800)


def read_rgba(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                         capture_output=True).stdout
    return np.frombuffer(raw, np.uint8).reshape(height, width, 4).astype(np.float64)


def luminance(rgb):
    return 0.2126 * rgb[..., 0] + 0.7152 * rgb[..., 1] + 0.0722 * rgb[..., 2]


def blocks(values, size):
    h, w = values.shape[0] // size * size, values.shape[1] // size * size
    return values[:h, :w].reshape(h // size, size, w // size, size).swapaxes(1, 2)


def ground(back):
    layer = back[:PERIOD, :FIELD_WIDTH]
    lum = luminance(layer)
    small = blocks(lum, 8).std(axis=(2, 3))
    large = blocks(lum, 96).mean(axis=(2, 3))
    warm = (lum > 110) & (layer[..., 0] - layer[..., 2] > 30)
    print(f"ground: luminance mean {lum.mean():.1f}; median s.d. in 8 px blocks "
          f"{np.median(small):.1f}; s.d. of 96 px block means {large.std():.1f}; "
          f"warm bright pixels {100 * warm.mean():.2f} %")


def craft(sheet2x):
    shares = []
    for t in range(1, 14):
        left, top, width, height = (2 * v for v in large_cell(t))
        cell = sheet2x[top:top + height, left:left + width]
        opaque = blocks(cell[..., 3], 8).min(axis=(2, 3)) == 255
        flat = blocks(luminance(cell), 8).std(axis=(2, 3)) < 4
        decks = luminance(cell)[cell[..., 3] == 255]
        share = 100 * (flat & opaque).sum() / max(1, opaque.sum())
        shares.append((share, t))
        print(f"design {t:2}: {share:4.0f} % of "
              f"{opaque.sum()} blocks flat; median luminance {np.median(decks):.0f}")
    worst = max(shares)
    print(f"flattest craft: design {worst[1]}, {worst[0]:.0f} % flat 8 x 8 blocks at 2x")


def particle(sheet, name, rect):
    left, top, width, height = rect
    cell = sheet[top:top + height, left:left + width]
    alpha = cell[..., 3]
    ink = alpha >= 128
    weight = luminance(cell) * alpha / 255
    turned = np.rot90(weight)
    correlation = np.corrcoef(weight.ravel(), turned.ravel())[0, 1]
    ys, xs = np.nonzero(ink)
    spread = np.cov(np.vstack([xs, ys])) if len(xs) > 1 else np.eye(2)
    axes = np.sqrt(np.maximum(np.linalg.eigvalsh(spread), 1e-9))
    print(f"{name}: {ink.sum()} inked pixels, {xs.ptp() + 1 if len(xs) else 0} x "
          f"{ys.ptp() + 1 if len(ys) else 0}; correlation with itself turned 90 degrees "
          f"{correlation:.2f}; aspect {axes.max() / axes.min():.2f}")


def clouds(back):
    alpha = back[2 * PERIOD:3 * PERIOD, :FIELD_WIDTH, 3]
    columns = [alpha[:, x:x + 100].mean() for x in range(0, FIELD_WIDTH, 100)]
    thick = alpha[alpha > 0]
    print("clouds: mean alpha per 100 px column " + " ".join(f"{c:.0f}" for c in columns) +
          f"; 95th percentile of cloud alpha {np.percentile(thick, 95) if thick.size else 0:.0f}")


def cover(back):
    sky = back[:PERIOD, FIELD_WIDTH:3 * FIELD_WIDTH, :3]
    bands = [sky[y:y + 24].reshape(-1, 3).mean(axis=0) for y in range(0, PERIOD // 2, 24)]
    warmest = max(range(len(bands)), key=lambda i: bands[i][0] - bands[i][2])
    r, g, b = bands[warmest]
    top = bands[0]
    print(f"cover: warmest sky band at rows {24 * warmest}-{24 * warmest + 23}, red minus blue "
          f"{r - b:.0f} ({r:.0f}, {g:.0f}, {b:.0f}); top band ({top[0]:.0f}, {top[1]:.0f}, "
          f"{top[2]:.0f})")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..",
                                                                "build")
    images = os.path.join(build, "images")
    back = read_rgba(os.path.join(images, "back01.png"))
    sheet = read_rgba(os.path.join(images, "jiki1.png"))
    ground(back)
    craft(read_rgba(os.path.join(images, "jiki1@2x.png")))
    for name, rect in SPARKS.items():
        particle(sheet, name, rect)
    particle(sheet, "debris", DEBRIS)
    clouds(back)
    cover(back)


if __name__ == "__main__":
    main()
