#!/usr/bin/env python3
"""Finds a window's client area, captured on X11, in a screenshot of a
Wayland compositor's output, pixel for pixel, and reads the title bar above
it: how many button glyphs its right end holds, and whether it shows a title.

    window_in_screenshot.py SCREENSHOT.png CLIENT.png

Prints "found X Y buttons N title yes|no" and exits 0 when the client area
lies in the screenshot unchanged; prints "not found" and exits 1 otherwise.
"""
import subprocess
import sys

# The title bar the window's decoration draws above the client area: its
# height, and the strip at its right end where the buttons lie.
TITLE_HEIGHT = 30
BUTTON_STRIP_WIDTH = 80
BUTTON_ROWS = range(6, 24)
# A pixel this far from the title bar's own colour, summed over the
# channels, is ink: a glyph's stroke or the title's text.
INK_DISTANCE = 96


def read_rgb(path):
    """The image as (width, height, bytes of 8-bit R, G, B rows)."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    pixels = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                            capture_output=True).stdout
    width, height = int(size[0]), int(size[1])
    assert len(pixels) == width * height * 3, path
    return width, height, pixels


def most_varied_row(width, height, pixels):
    """The row of the client area with the most colour changes along it, so
    that it occurs in the screenshot only where the client area lies."""
    def changes(y):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        return sum(row[i:i + 3] != row[i + 3:i + 6] for i in range(0, len(row) - 3, 3))
    return max(range(height), key=changes)


def locate(screen, client):
    screen_width, screen_height, screen_pixels = screen
    width, height, pixels = client
    stride = screen_width * 3
    key_y = most_varied_row(width, height, pixels)
    key = pixels[key_y * width * 3:(key_y + 1) * width * 3]
    start = screen_pixels.find(key)
    while start >= 0:
        if start % 3 == 0:
            x, y = (start % stride) // 3, start // stride - key_y
            if (x + width <= screen_width and 0 <= y and y + height <= screen_height and all(
                    screen_pixels[(y + row) * stride + x * 3:(y + row) * stride + (x + width) * 3]
                    == pixels[row * width * 3:(row + 1) * width * 3] for row in range(height))):
                return x, y
        start = screen_pixels.find(key, start + 1)
    return None


def ink_columns(screen, left, right, rows):
    """For each column from left to right, whether any of the rows holds ink
    there, against the most common colour of that stretch."""
    screen_width, _, pixels = screen
    def pixel(x, y):
        i = (y * screen_width + x) * 3
        return pixels[i:i + 3]
    stretch = [pixel(x, y) for y in rows for x in range(left, right)]
    background = max(set(stretch), key=stretch.count)
    def ink(p):
        return sum(abs(a - b) for a, b in zip(p, background)) >= INK_DISTANCE
    return [any(ink(pixel(x, y)) for y in rows) for x in range(left, right)]


def runs(columns):
    return sum(1 for i, inked in enumerate(columns) if inked and (i == 0 or not columns[i - 1]))


def main():
    screen, client = read_rgb(sys.argv[1]), read_rgb(sys.argv[2])
    found = locate(screen, client)
    if found is None:
        print("not found")
        return 1
    x, y = found
    width = client[0]
    top = y - TITLE_HEIGHT
    if top < 0:
        print(f"found {x} {y} buttons 0 title no")
        return 0
    rows = [top + row for row in BUTTON_ROWS]
    buttons = runs(ink_columns(screen, x + width - BUTTON_STRIP_WIDTH, x + width, rows))
    title = any(ink_columns(screen, x + width // 4, x + 3 * width // 4, rows))
    print(f"found {x} {y} buttons {buttons} title {'yes' if title else 'no'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
