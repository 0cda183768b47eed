"""Measures shades-palette --simulate against colorspacious (Debian's
python3-colorspacious 1.1.2), whose sRGB1+CVD space applies Machado, Oliveira
and Fernandes's 2009 matrices to linear sRGB, and, for achromatopsia, against
its sRGB1 -> XYZ100 luminance in grey. colorspacious neither clips nor rounds:
its channels are clipped to 0..1 and rounded to bytes here, as a display does.

The colours: every colour of five palettes, at each deficiency and at
severities 0.3, 0.6 and 1.0, as shades-palette writes the palette so seen;
and 10,000 seeded random colours (the same as check_colours.mjs), each the
colour of a palette's first preview. Every channel must agree within one
step of 8 bits; how many agree exactly is reported, and every colour that
differs by more is named. For achromatopsia the two luminances differ in
their weights: WCAG's are rounded to four places (0.2126, 0.7152, 0.0722),
colorspacious takes the row of the inverse of sRGB's XYZ matrix (0.212586,
0.715170, 0.072201), which moves a grey lying next to a half step by one.

    /usr/bin/python3 check_vision_colorspacious.py SHADES_PALETTE
"""

import json
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

import numpy as np
from colorspacious import __version__ as colorspacious_version
from colorspacious import cspace_convert

PROGRAM = sys.argv[1]
PALETTES = ["#4682B4", "#FF0000", "#808080", "#00FF80", "#2A0F3C"]
CONE = {"protanopia": "protanomaly", "deuteranopia": "deuteranomaly",
        "tritanopia": "tritanomaly"}
SEVERITIES = [0.3, 0.6, 1.0]
RANDOM_COLOURS = 10000


def random_colours(seed, count):
    """mulberry32, as check_colours.mjs draws its colours."""
    out = []
    a = seed & 0xFFFFFFFF
    for _ in range(count):
        a = (a + 0x6D2B79F5) & 0xFFFFFFFF
        t = a
        t = ((t ^ (t >> 15)) * (t | 1)) & 0xFFFFFFFF
        t ^= (t + (((t ^ (t >> 7)) * (t | 61)) & 0xFFFFFFFF)) & 0xFFFFFFFF
        out.append("#%06x" % (((t ^ (t >> 14)) & 0xFFFFFFFF) & 0xFFFFFF))
    return out


def tokens(arguments):
    """The palette's colours by name, as the design tokens give them."""
    done = subprocess.run([PROGRAM, "--format", "json", *arguments],
                          capture_output=True, text=True, check=True)
    return {group + "-" + name: token["$value"]
            for group, members in json.loads(done.stdout).items()
            for name, token in members.items()}


def simulation(deficiency, severity):
    if deficiency == "achromatopsia":
        return ["--simulate", deficiency]
    return ["--simulate", deficiency, "--severity", repr(severity)]


def byte_rows(hex_colours):
    return np.array([[int(h[i:i + 2], 16) for i in (1, 3, 5)] for h in hex_colours])


def theirs(originals, deficiency, severity):
    """colorspacious's simulation of the colours, clipped and rounded."""
    srgb = byte_rows(originals) / 255.0
    if deficiency == "achromatopsia":
        luminance = cspace_convert(srgb, "sRGB1", "XYZ100")[:, 1] / 100.0
        seen = cspace_convert(np.repeat(luminance[:, None], 3, axis=1), "sRGB1-linear", "sRGB1")
    else:
        seen = cspace_convert(srgb, {"name": "sRGB1+CVD", "cvd_type": CONE[deficiency],
                                     "severity": severity * 100}, "sRGB1")
    return np.floor(np.clip(seen, 0.0, 1.0) * 255.0 + 0.5).astype(int)


# The runs: (what is simulated, the colour given, original colours by name).
simulations = [(d, s) for d in CONE for s in SEVERITIES] + [("achromatopsia", 1.0)]
originals = {seed: tokens([seed]) for seed in PALETTES}
randoms = random_colours(20261225, RANDOM_COLOURS)
jobs = [(seed, d, s, True) for seed in PALETTES for d, s in simulations]
jobs += [(colour, d, s, False) for colour in randoms for d, s in simulations]

compared = {}  # (deficiency, severity) -> [compared, exact, within one]
differing = []


def run(job):
    colour, deficiency, severity, whole = job
    seen = tokens([*simulation(deficiency, severity), colour])
    if whole:
        names = sorted(originals[colour])
        before = [originals[colour][name] for name in names]
    else:
        names = ["preview-1"]
        before = [colour]
    return job, names, before, [seen[name] for name in names]


with ThreadPoolExecutor(max_workers=4) as pool:
    results = list(pool.map(run, jobs))

worst = 0
for (colour, deficiency, severity, _), names, before, ours in results:
    expected = theirs(before, deficiency, severity)
    difference = np.abs(byte_rows(ours) - expected).max(axis=1)
    tally = compared.setdefault((deficiency, severity), [0, 0, 0])
    tally[0] += len(names)
    tally[1] += int((difference == 0).sum())
    tally[2] += int((difference <= 1).sum())
    worst = max(worst, int(difference.max()))
    for k in np.nonzero(difference > 1)[0]:
        differing.append("%s %s of %s (%s): ours %s, colorspacious #%02x%02x%02x"
                         % (deficiency, severity, before[k], names[k], ours[k],
                            *expected[k]))

print("colorspacious %s: %d palettes, %d random colours" %
      (colorspacious_version, len(PALETTES), RANDOM_COLOURS))
total = [0, 0, 0]
for (deficiency, severity), (count, exact, within) in compared.items():
    label = deficiency if deficiency == "achromatopsia" else "%s %.1f" % (deficiency, severity)
    print("  %-18s %6d colours, %6d the same bytes, %6d within one step" %
          (label, count, exact, within))
    total = [a + b for a, b in zip(total, (count, exact, within))]
print("all: %d colours, %d the same bytes, %d within one step, largest difference %d" %
      (total[0], total[1], total[2], worst))
for line in differing[:50]:
    print("  differs: " + line)
sys.exit(1 if differing else 0)
