#!/usr/bin/env python3
"""Finds eight tank colours that stay apart for every player, colour-blind or not.

Each colour is measured as the player sees it: the 0..1 values are sRGB, and a
deficiency is simulated with the Machado, Oliveira and Fernandes (2009) matrices
at full severity on linear RGB. Differences are CIEDE2000. The search walks a
grid of 0.05 steps from random starts (fixed seed, so every run prints the same
palette) and keeps the palette whose worst difference, measured against its aim,
is the highest: how far that lies above the aim is the palette's margin.

Prints the palette in the order of the players, then the figures it reaches.
"""

import itertools
import math
import random

GRID_STEPS = 20  # channel values 0.00, 0.05, ... 1.00
SEED = 1
RESTARTS = 12
STEPS_PER_RESTART = 6000

# The least differences allowed between two tanks, and between a tank and what
# it stands against.
PAIR_AIM = {"normal": 20.0, "protanopia": 12.0, "deuteranopia": 12.0, "tritanopia": 12.0}
BACKGROUND_AIM = 15.0
# A tank darker than this sinks into the night sky whatever its hue.
LEAST_LIGHTNESS = 40.0

VISIONS = {
    "normal": None,
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779),
                   (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}

# What a tank stands against: the sky's gradient and the ground's surface band,
# which shades from dark olive to the yellow of the earth below it. The
# gradients are sampled between their ends as the screen blends them.
SKY_TOP, SKY_BOTTOM = (0.0, 0.0, 0.4), (0.6, 0.0, 0.4)
GROUND_SURFACE, GROUND_EARTH = (0.4, 0.4, 0.0), (0.8, 0.8, 0.0)
GRADIENT_SAMPLES = 5

# The palette the players knew before; the new colours go to the players whose
# old colour they are closest to.
PREVIOUS = ((1.0, 0.15, 0.15), (0.3, 0.55, 1.0), (0.2, 1.0, 0.2), (1.0, 1.0, 0.2),
            (1.0, 0.55, 0.0), (0.0, 1.0, 1.0), (1.0, 0.3, 1.0), (1.0, 1.0, 1.0))


def decode(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def encode(c):
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def simulate(rgb, matrix):
    if matrix is None:
        return rgb
    linear = [decode(c) for c in rgb]
    seen = [min(1.0, max(0.0, sum(m * c for m, c in zip(row, linear)))) for row in matrix]
    return tuple(encode(c) for c in seen)


def lab(rgb):
    r, g, b = (decode(c) for c in rgb)
    xyz = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b,
           0.2126729 * r + 0.7151522 * g + 0.0721750 * b,
           0.0193339 * r + 0.1191920 * g + 0.9503041 * b)
    white = (0.95047, 1.0, 1.08883)

    def f(t):
        return t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29

    fx, fy, fz = (f(v / w) for v, w in zip(xyz, white))
    return (116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz))


def ciede2000(lab1, lab2):
    l1, a1, b1 = lab1
    l2, a2, b2 = lab2
    c_mean = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(c_mean ** 7 / (c_mean ** 7 + 25 ** 7)))
    a1p, a2p = a1 * (1 + g), a2 * (1 + g)
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360 if c1p else 0.0
    h2p = math.degrees(math.atan2(b2, a2p)) % 360 if c2p else 0.0
    dl, dc = l2 - l1, c2p - c1p
    dh = 0.0
    if c1p * c2p:
        dh = h2p - h1p
        if dh > 180:
            dh -= 360
        elif dh < -180:
            dh += 360
    big_dh = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))
    l_mean, cp_mean = (l1 + l2) / 2, (c1p + c2p) / 2
    h_mean = h1p + h2p
    if c1p * c2p:
        if abs(h1p - h2p) <= 180:
            h_mean /= 2
        elif h1p + h2p < 360:
            h_mean = (h_mean + 360) / 2
        else:
            h_mean = (h_mean - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(h_mean - 30)) + 0.24 * math.cos(math.radians(2 * h_mean))
         + 0.32 * math.cos(math.radians(3 * h_mean + 6)) - 0.20 * math.cos(math.radians(4 * h_mean - 63)))
    sl = 1 + 0.015 * (l_mean - 50) ** 2 / math.sqrt(20 + (l_mean - 50) ** 2)
    sc = 1 + 0.045 * cp_mean
    sh = 1 + 0.015 * cp_mean * t
    rt = (-2 * math.sqrt(cp_mean ** 7 / (cp_mean ** 7 + 25 ** 7))
          * math.sin(math.radians(60 * math.exp(-(((h_mean - 275) / 25) ** 2)))))
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (big_dh / sh) ** 2
                     + rt * (dc / sc) * (big_dh / sh))


def gradient(start, end):
    return [tuple(s + (e - s) * i / (GRADIENT_SAMPLES - 1) for s, e in zip(start, end))
            for i in range(GRADIENT_SAMPLES)]


BACKGROUNDS = gradient(SKY_TOP, SKY_BOTTOM) + gradient(GROUND_SURFACE, GROUND_EARTH)
GRID = [(r / GRID_STEPS, g / GRID_STEPS, b / GRID_STEPS) for r in range(GRID_STEPS + 1)
        for g in range(GRID_STEPS + 1) for b in range(GRID_STEPS + 1)]
SEEN = {rgb: {v: lab(simulate(rgb, m)) for v, m in VISIONS.items()} for rgb in GRID}


def background_share(rgb):
    """The worst difference to the sky or the ground, as a share of its aim."""
    return min(ciede2000(SEEN[rgb][v], lab(simulate(back, m))) / BACKGROUND_AIM
               for v, m in VISIONS.items() for back in BACKGROUNDS)


BACKGROUND_OK = {rgb: background_share(rgb) for rgb in GRID}


def pair_share(one, other):
    return min(ciede2000(SEEN[one][v], SEEN[other][v]) / PAIR_AIM[v] for v in VISIONS)


def worst(palette):
    """The palette's worst shares of the aims, least first: 1 meets an aim exactly.

    Compared as a whole, so that the climb also improves the second-worst pair
    while the worst one cannot move."""
    shares = [pair_share(palette[i], palette[j]) for i in range(len(palette))
              for j in range(i)]
    return sorted(shares + [BACKGROUND_OK[c] for c in palette])[:6]


def neighbour(rgb, rng):
    step = [rng.randint(-2, 2) for _ in range(3)]
    return tuple(min(GRID_STEPS, max(0, round(c * GRID_STEPS) + s)) / GRID_STEPS
                 for c, s in zip(rgb, step))


def usable(rgb):
    return BACKGROUND_OK[rgb] >= 1.0 and SEEN[rgb]["normal"][0] >= LEAST_LIGHTNESS


def climb(rng, candidates):
    palette = rng.sample(candidates, 8)
    score = worst(palette)
    for _ in range(STEPS_PER_RESTART):
        i = rng.randrange(8)
        trial = list(palette)
        trial[i] = neighbour(palette[i], rng) if rng.random() < 0.8 else rng.choice(candidates)
        if not usable(trial[i]):
            continue
        trial_score = worst(trial)
        if trial_score >= score:
            palette, score = trial, trial_score
    return score, palette


def by_previous_players(palette):
    """Orders the colours so that each player keeps a colour close to the old one."""
    old = [lab(c) for c in PREVIOUS]
    return min(itertools.permutations(palette),
               key=lambda p: sum(ciede2000(lab(c), o) for c, o in zip(p, old)))


def main():
    rng = random.Random(SEED)
    candidates = [rgb for rgb in GRID if usable(rgb)]
    best = max(climb(rng, candidates) for _ in range(RESTARTS))
    palette = by_previous_players(best[1])
    for player, rgb in enumerate(palette, start=1):
        print("Player %d: %.2f %.2f %.2f" % ((player,) + rgb))
    for v in VISIONS:
        pairs = min(ciede2000(SEEN[a][v], SEEN[b][v]) for a in palette for b in palette if a != b)
        back = min(ciede2000(SEEN[c][v], lab(simulate(g, VISIONS[v])))
                   for c in palette for g in BACKGROUNDS)
        print("%s: closest pair %.1f, closest to sky or ground %.1f" % (v, pairs, back))


if __name__ == "__main__":
    main()
