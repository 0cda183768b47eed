"""The colours that the X server's colour-vision test reads the colour-vision
window against (tests/x11/vision_picks.json), computed by colorspacious
(Debian's python3-colorspacious 1.1.2) alone: after each pick, every colour
cell of the palette as it is and as seen with the pick's deficiency and
severity (its sRGB1+CVD space, Machado, Oliveira and Fernandes 2009, clipped
to 0..1 and rounded to bytes as a display does; for achromatopsia its sRGB1
-> XYZ100 luminance in grey), and the ramp's pairs (each cell's contrast
cell as text on it) that pass a level by WCAG's ratio, cut to hundredths, and
fail it between the two colours as seen.

The table starts from a palette and lists the cells picked in turn, each
with a double-click that generates the palette again from the cell's
colour, with the simulation the window is set to before it. Without --write
the table's own colours are simulated again and everything compared; with
--write the palettes are taken from shades-palette along the picks and the
rest filled in.

    /usr/bin/python3 vision_table.py TABLE [--write SHADES_PALETTE]
"""

import json
import math
import re
import subprocess
import sys

from colorspacious_vision import seen_bytes

PATH = sys.argv[1]
WRITE = len(sys.argv) > 2 and sys.argv[2] == "--write"
# The levels in the window's order, with their least shown ratios.
LEVELS = [("aaNormal", 450), ("aaaNormal", 700), ("aaLarge", 300), ("aaaLarge", 450),
          ("graphics", 300)]
RAMP = 60
SWATCHES = 21

with open(PATH, encoding="utf-8") as f:
    table = json.load(f)


def seen(hex_colours, deficiency, severity):
    """The colours as colorspacious sees them at `severity` hundredths."""
    return ["#%02x%02x%02x" % tuple(row)
            for row in seen_bytes(hex_colours, deficiency, severity / 100.0)]


def luminance(hex_colour):
    def linear(c):
        s = c / 255.0
        return s / 12.92 if s <= 0.04045 else ((s + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(int(hex_colour[i:i + 2], 16)) for i in (1, 3, 5))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def hundredths(a, b):
    la, lb = luminance(a), luminance(b)
    return math.floor((max(la, lb) + 0.05) / (min(la, lb) + 0.05) * 100 + 1e-9)


def lost_pairs(cells):
    lost = []
    for i in range(RAMP):
        text, background = cells["Label3(%d)" % i], cells["Label1(%d)" % i]
        before = hundredths(text[0], background[0])
        after = hundredths(text[1], background[1])
        levels = [key for key, least in LEVELS if before >= least > after]
        if levels:
            lost.append({"cell": "Label1(%d)" % i, "ratio": "%.2f" % (before / 100),
                         "seen": "%.2f" % (after / 100), "levels": levels})
    return lost


def simulated(pick, originals):
    names = list(originals)
    colours = seen([originals[n] for n in names], pick["deficiency"], pick["severity"])
    return {name: [originals[name], colour] for name, colour in zip(names, colours)}


def palette_of(colour):
    """Every colour cell of shades-palette's palette of the colour, by its
    name in the window."""
    done = subprocess.run([sys.argv[3], "--format", "json", colour],
                          capture_output=True, text=True, check=True)
    tokens = json.loads(done.stdout)
    values = {group: [t["$value"] for t in members.values()] for group, members in tokens.items()}
    cells = {}
    for i in range(RAMP):
        cells["Label1(%d)" % i] = values["ramp"][i]
        cells["Label3(%d)" % i] = values["contrast"][i]
    cells["Label2(0)"], cells["Label2(1)"] = values["preview"]
    for k in range(2, SWATCHES):
        cells["Label2(%d)" % k] = values["swatch"][k - 2]
    return cells


if WRITE:
    palette = palette_of(table["start"])
    for pick in table["picks"]:
        pick["picked"] = palette[pick["cell"]]
        palette = palette_of(pick["picked"])
        pick["cells"] = simulated(pick, palette)
        pick["lost"] = lost_pairs(pick["cells"])
    text = json.dumps(table, indent=2, ensure_ascii=False)
    # A cell, or a pair's levels, on one line.
    text = re.sub(r'\[\s+("[^"\]]*"(?:,\s+"[^"\]]*")*)\s+\]',
                  lambda m: "[" + re.sub(r",\s+", ", ", m.group(1)) + "]", text)
    text = re.sub(r'\{\s+("cell": [^{}]+?)\s+\}',
                  lambda m: "{" + re.sub(r",\s+", ", ", m.group(1)) + "}", text)
    with open(PATH, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    sys.exit(0)

wrong = 0
compared = 0
for pick in table["picks"]:
    originals = {name: pair[0] for name, pair in pick["cells"].items()}
    want = simulated(pick, originals)
    for name, pair in pick["cells"].items():
        compared += 1
        if want[name] != pair:
            print("%s %s: table %s, colorspacious %s" % (pick["cell"], name, pair[1], want[name][1]))
            wrong += 1
    if lost_pairs(want) != pick["lost"]:
        print("%s: table's lost pairs %s, by colorspacious %s" % (pick["cell"], pick["lost"],
                                                                 lost_pairs(want)))
        wrong += 1
print("%d colours of %d picks checked, %d differences" % (compared, len(table["picks"]), wrong))
sys.exit(1 if wrong else 0)
