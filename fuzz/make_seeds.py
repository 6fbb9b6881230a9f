#!/usr/bin/env python3
"""Writes the seed corpora of the tga, bitmap, picture, clip, scene and platform_api fuzz targets under fuzz/corpus/.

Every seed is made here from scratch; the JPEG and GIF seeds need ImageMagick's `convert`
and are skipped without it. Run from anywhere: fuzz/make_seeds.py
"""
import os
import shutil
import struct
import subprocess
import tempfile
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def put(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def pixels(width, height, alpha=None):
    out = bytearray()
    for y in range(height):
        for x in range(width):
            a = alpha if alpha is not None else (0, 128, 255, 37)[(x + y) % 4]
            out += bytes((x * 40 % 256, y * 60 % 256, 200, a))
    return bytes(out)


def tga(width, height, body=None, image_type=2, depth=32, descriptor=8):
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, image_type, 0, 0, 0, 0, 0, width, height, depth, descriptor)
    return header + (pixels(width, height) if body is None else body)


def png(width, height, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + rgba[y * width * 4:(y + 1) * width * 4] for y in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def bmp(width, height, bits=24):
    row = (width * bits // 8 + 3) & ~3
    body = bytearray()
    for y in range(height):
        line = bytearray()
        for x in range(width):
            line += bytes((x * 50 % 256, y * 70 % 256, 120, 255)[:bits // 8])
        body += line + bytes(row - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(body), 0, 0, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + 40 + len(body), 0, 0, 54) + header + bytes(body)


def tga_seeds():
    control = bytes(range(120, 160))  # surface near 0; coordinates near 0
    put("tga", "two_by_two", control + tga(2, 2))
    put("tga", "odd_size", control + tga(5, 3))
    put("tga", "truncated_row", control + tga(4, 4)[:18 + 4 * 4 * 2 + 6])
    put("tga", "huge_header", control + tga(65535, 65535, body=pixels(3, 1)))
    put("tga", "zero_width", control + tga(0, 7, body=b""))
    put("tga", "header_only", control + tga(9, 9, body=b""))
    put("tga", "short_header", control + b"\0\0\2\0\0")
    put("tga", "rle_kind", control + tga(3, 2, image_type=10, depth=24, descriptor=0x20))
    put("tga", "empty", b"")
    put("tga", "far_blits", bytes([250, 0, 0, 0x80, 249] * 8) + tga(3, 3))


def put_image(name, data):
    # The bitmap and picture targets read the same files.
    for target in ("bitmap", "picture"):
        put(target, name, data)


def image_seeds(tmp):
    control = bytes(range(110, 150))
    put_image("png_rgba", control + png(3, 2, pixels(3, 2)))
    put_image("png_opaque", control + png(4, 3, pixels(4, 3, alpha=255)))
    put_image("bmp24", control + bmp(5, 3))
    put_image("bmp32", control + bmp(2, 2, bits=32))
    put_image("bmp_truncated", control + bmp(8, 8)[:70])
    put_image("png_truncated", control + png(6, 6, pixels(6, 6))[:60])
    put_image("empty", b"")
    put_image("garbage", control + bytes(range(256)))
    convert = shutil.which("convert")
    if convert is None:
        return
    for name, args in (("jpeg", ["-size", "5x4", "gradient:red-blue", "-quality", "70"]),
                       ("gif", ["-size", "4x3", "pattern:checkerboard", "-colors", "4"])):
        path = os.path.join(tmp, "seed." + name)
        subprocess.run([convert, *args, path], check=True)
        with open(path, "rb") as f:
            data = f.read()
        put_image(name, control + data)
        put_image(name + "_truncated", control + data[: len(data) // 2])


def clip_seeds():
    # surface w, h; picture w, h, seed x2, style; key; grid stride extra; then steps.
    head = lambda sw, sh, pw, ph, style, key: bytes([sw, sh, pw, ph, 1, 2, style, key, 3])
    near = b"".join(bytes([op, 118, 122, 121, 119, 125, 126, 128, 60]) for op in range(8))
    put("clip", "all_forms_near", head(16, 9, 5, 4, 0, 0) + near)
    put("clip", "keyed_palette", head(12, 12, 7, 6, 3, 1) + near)
    put("clip", "alpha_runs", head(20, 5, 12, 3, 2, 2) + bytes([7, 117, 120, 122, 121, 130, 130, 90]) * 3)
    put("clip", "int_limits", head(8, 8, 4, 4, 1, 0) + bytes([4, 240, 249, 241, 248, 249, 249, 100]) * 4)
    put("clip", "empty_surface", head(0, 5, 3, 3, 0, 0) + near)
    put("clip", "negative_surface", head(0xF0, 5, 3, 3, 0, 0) + near)
    put("clip", "empty_picture", head(10, 10, 0, 3, 0, 0) + near)
    put("clip", "fills", head(13, 7, 1, 1, 0, 0) + bytes([0, 110, 118, 140, 130, 1, 2, 3]) * 4)


def scene_seeds():
    put("scene", "empty", b"")
    put("scene", "one_frame", bytes([30, 20, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15]))
    put("scene", "frames", bytes(range(0, 256, 3)) * 2)
    put("scene", "moves", bytes([40, 30] + [4, 3, 120, 125, 2, 8, 128, 12, 5] * 20))


def platform_api_seeds():
    # Operation bytes: 0 section, 1 delete section, 2 DC, 3 select, 4 blit, 5 picture, 6 lock,
    # 7 unlock, 8 draw picture, 9 shapes, 10 window place, 11 read window, 12 PNG, 13 counts.
    # Sizes: byte b < 240 is b % 49 - 8; coordinates: b < 240 is b - 120, 240..249 the limits.
    section = lambda slot, w, h: bytes([0, slot, w + 8, h + 8, 1, 0x33])
    dc = lambda slot: bytes([2, slot, 0])
    select = lambda dc_slot, section_slot: bytes([3, dc_slot, section_slot, 0])
    part = lambda *c: bytes(c)
    setup = section(0, 12, 9) + section(1, 7, 40) + dc(0) + dc(1) + select(0, 0) + select(1, 1)
    blits = b"".join(bytes([4, d, s]) + part(*c) for d, s, c in (
        (3, 0, (118, 119, 121, 122, 140, 130, 10)), (0, 3, (121, 120, 240, 120, 125, 125, 10)),
        (1, 0, (249, 120, 248, 121, 130, 130, 10)), (3, 3, (122, 121, 120, 120, 136, 128, 10))))
    put("platform_api", "blits", setup + blits)
    pictures = (bytes([5, 0, 15, 11, 1]) + bytes([5, 1, 20, 10, 0]) +
                bytes([6, 0, 158, 120, 121, 121, 1, 3, 0]) + bytes([7, 0]) +
                bytes([6, 1, 120, 131, 121, 121, 1, 3, 0]) + bytes([7, 1]) +
                bytes([6, 0, 249, 120, 121, 121, 1, 3, 1]) +
                b"".join(bytes([8, k % 2, 3, k]) + part(118, 119, 125, 126, 128, 127, 200) for k in range(6)))
    put("platform_api", "pictures", setup + pictures)
    shapes = b"".join(bytes([9, 3, k]) + part(240, 119, 249, 126, 121 + k, 123, 255) for k in range(4))
    put("platform_api", "shapes", setup + shapes)
    window = (bytes([10, 120, 120, 249, 123, 0, 0]) + bytes([11, 10, 0]) + bytes([10, 249, 240, 128, 128, 3]) +
              bytes([10, 0, 0, 240, 249, 2]) + bytes([11, 250, 0, 0, 0, 0x80]) + bytes([13, 241, 0]))
    put("platform_api", "window", window)
    png = bytes([12, 122, 122, 126]) + bytes([12, 122, 122, 114]) + bytes([12, 121, 122, 240])
    put("platform_api", "png", png)
    put("platform_api", "empty", b"")


def main():
    # Seeds are written over their namesakes; nothing else in a corpus folder is touched, since
    # the inputs of fixed findings are committed there beside the seeds.
    with tempfile.TemporaryDirectory() as tmp:
        tga_seeds()
        image_seeds(tmp)
        clip_seeds()
        scene_seeds()
        platform_api_seeds()


if __name__ == "__main__":
    main()
