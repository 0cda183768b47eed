"""How colorspacious (Debian's python3-colorspacious 1.1.2) sees colours
with a colour-vision deficiency, clipped and rounded to bytes as a display
does: shared by the scripts that measure the program's simulation."""

import numpy as np
from colorspacious import cspace_convert

# colorspacious's names for the anomalies, whose severity 100 is the lack.
CONE = {"protanopia": "protanomaly", "deuteranopia": "deuteranomaly",
        "tritanopia": "tritanomaly"}


def byte_rows(hex_colours):
    return np.array([[int(h[i:i + 2], 16) for i in (1, 3, 5)] for h in hex_colours])


def seen_bytes(hex_colours, deficiency, severity):
    """The colours as seen, a row of bytes each: for the cone deficiencies its
    sRGB1+CVD space (Machado, Oliveira and Fernandes 2009) at `severity`
    0..1, for achromatopsia its sRGB1 -> XYZ100 luminance in grey."""
    srgb = byte_rows(hex_colours) / 255.0
    if deficiency == "achromatopsia":
        luminance = cspace_convert(srgb, "sRGB1", "XYZ100")[:, 1] / 100.0
        seen = cspace_convert(np.repeat(luminance[:, None], 3, axis=1), "sRGB1-linear", "sRGB1")
    else:
        seen = cspace_convert(srgb, {"name": "sRGB1+CVD", "cvd_type": CONE[deficiency],
                                     "severity": severity * 100}, "sRGB1")
    return np.floor(np.clip(seen, 0.0, 1.0) * 255.0 + 0.5).astype(int)
