#!/usr/bin/env python3
"""Writes glow_star.png beside this script: the demo's PNG sprite with per-pixel alpha.

A five-pointed star, 64 x 64, warm white at its heart fading to orange, inside a soft glow
whose alpha falls off with the distance from the star's edge. Straight (not premultiplied)
RGBA, 8 bits a channel, written with the standard library only (zlib, struct). Run it again
to remake the file; its pixels do not depend on the machine.
"""
import math
import os
import struct
import zlib

SIZE = 64
POINTS = 5
OUTER = 26.0   # the tips' distance from the centre
INNER = 11.0   # the notches' distance
GLOW = 7.0     # how far the glow reaches beyond the edge


def star_radius(angle):
    """The star's edge distance in the direction `angle` (radians, 0 pointing up)."""
    sector = 2 * math.pi / POINTS
    a = (angle % sector) / sector            # 0 at a tip, 0.5 at a notch, 1 at the next tip
    t = abs(a - 0.5) * 2                     # 1 at a tip, 0 at a notch
    return INNER + (OUTER - INNER) * t


def pixel(x, y):
    dx = x + 0.5 - SIZE / 2
    dy = y + 0.5 - SIZE / 2
    r = math.hypot(dx, dy)
    edge = star_radius(math.atan2(dx, -dy))
    inside = edge - r                        # > 0 inside the star
    heart = max(0.0, 1.0 - r / OUTER)
    red = 255
    green = round(150 + 105 * heart)
    blue = round(60 + 180 * heart ** 2)
    if inside >= 1:
        alpha = 255
    elif inside > 0:                         # one pixel of soft edge
        alpha = round(255 * (0.55 + 0.45 * inside))
    else:                                    # the glow: quadratic fall-off to 0
        glow = max(0.0, 1.0 + inside / GLOW)
        alpha = round(140 * glow * glow)
    if alpha == 0:
        return (0, 0, 0, 0)
    return (red, green, blue, alpha)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    rows = b"".join(b"\x00" + bytes(c for x in range(SIZE) for c in pixel(x, y)) for y in range(SIZE))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "glow_star.png")
    with open(path, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
