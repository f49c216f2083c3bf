#!/usr/bin/env python3
"""Draws Harimo's side picture, as its pixels uncompressed for the Linux
window, and its application icon as PNG files (the sizes the Linux window
shows also as pixels uncompressed), and the Windows forms of
both: the picture as 24-bit BMP files at its natural size and at twice that
size (for screens above 96 dpi), the icon as an ICO file.

The picture shows what the wizard sets up: a small on-screen keyboard whose
keys are scanned row by row by a highlight frame, and the single switch that
selects the marked key. It is stored without the frame and the marked key
(side-keys), which each window draws on it where scan_frames.h says: the
frame on the row the scan stands on, or at rest on the third row with its
third key marked. Run from the repository root; the files land in
resources/ and src/form/.
"""
import struct
import zlib


def png(path, width, height, rows, color_type, bit_depth=8, palette=None):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + row for row in rows)
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, color_type, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    out += chunk(b"IDAT", zlib.compress(raw, 9))
    out += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


def bmp(path, width, height, px):
    """A 24-bit bottom-up BMP of rows of (r, g, b)."""
    stride = (width * 3 + 3) // 4 * 4
    data = b"".join(
        b"".join(bytes((b, g, r)) for r, g, b in px[y]) + b"\0" * (stride - width * 3) for y in reversed(range(height)))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + 40 + len(data), 0, 0, 54) + header + data)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


# The keyboard of the picture: 5 rows of 4 keys, the frame that marks the
# row being scanned, and at rest the row framed and the key marked in it.
KEY_X, KEY_Y, KEY_SIZE, KEY_GAP, ROWS = 12, 22, 17, 5, 5
SCAN_COLOUR, SCAN_WIDTH = (232, 120, 40), 3
SCANNED_ROW, MARKED_COLUMN, MARKED_KEY = 2, 2, (252, 200, 150)


def scan_frame(row):
    """The frame around a row of keys: (x0, y0, x1, y1), x1 and y1 outside."""
    y = KEY_Y + row * (KEY_SIZE + KEY_GAP)
    return KEY_X - 4, y - 4, KEY_X + 4 * (KEY_SIZE + KEY_GAP) - KEY_GAP + 4, y + KEY_SIZE + 4


def marked_key():
    """The inside of the key marked at rest, as scan_frame gives a frame.
    Neither it nor any frame reaches a pixel drawn after the keys."""
    x = KEY_X + MARKED_COLUMN * (KEY_SIZE + KEY_GAP)
    y = KEY_Y + SCANNED_ROW * (KEY_SIZE + KEY_GAP)
    return x + 3, y + 3, x + KEY_SIZE - 3, y + KEY_SIZE - 3


def row_keys(row):
    """The insides of the keys of a row (inside their edge), as scan_frame
    gives a frame: the reaction test lights them."""
    y = KEY_Y + row * (KEY_SIZE + KEY_GAP)
    return [(x + 1, y + 1, x + KEY_SIZE - 1, y + KEY_SIZE - 1)
            for x in (KEY_X + col * (KEY_SIZE + KEY_GAP) for col in range(4))]


def side_picture(s=1):
    """The picture at scale s (every coordinate and size times s), without
    the frame and the marked key, which a window draws on it (scan_frames.h)."""
    w, h = 105 * s, 249 * s
    top, bottom = (214, 232, 247), (250, 252, 255)
    px = [[mix(top, bottom, y / (h - 1)) for _ in range(w)] for y in range(h)]

    def rect(x0, y0, x1, y1, color):
        for y in range(max(0, y0 * s), min(h, y1 * s)):
            for x in range(max(0, x0 * s), min(w, x1 * s)):
                px[y][x] = color

    def frame(x0, y0, x1, y1, color, width=2):
        rect(x0, y0, x1, y0 + width, color)
        rect(x0, y1 - width, x1, y1, color)
        rect(x0, y0, x0 + width, y1, color)
        rect(x1 - width, y0, x1, y1, color)

    def disc(cx, cy, r, color):
        # Centred on the middle of pixel (cx, cy) of the natural size.
        mx, my, rr = (cx + 0.5) * s - 0.5, (cy + 0.5) * s - 0.5, (r + 0.5) * s - 0.5
        for y in range(int(my - rr) - 1, int(my + rr) + 2):
            for x in range(int(mx - rr) - 1, int(mx + rr) + 2):
                if 0 <= x < w and 0 <= y < h and (x - mx) ** 2 + (y - my) ** 2 <= rr * rr:
                    px[y][x] = color

    # The keyboard.
    key, key_edge = (255, 255, 255), (120, 140, 170)
    x_start, y_start, size, gap = KEY_X, KEY_Y, KEY_SIZE, KEY_GAP
    for row in range(ROWS):
        for col in range(4):
            x0 = x_start + col * (size + gap)
            y0 = y_start + row * (size + gap)
            rect(x0, y0, x0 + size, y0 + size, key_edge)
            rect(x0 + 1, y0 + 1, x0 + size - 1, y0 + size - 1, key)

    # The switch: a big round button on a base, with a cable to the keyboard.
    rect(51, 138, 54, 176, (90, 100, 120))
    rect(22, 204, 83, 224, (70, 80, 100))
    disc(52, 196, 26, (200, 60, 50))
    disc(52, 192, 22, (235, 90, 70))
    disc(45, 185, 6, (250, 160, 140))

    name = "side-keys"
    if s == 1:
        rows = [b"".join(bytes(p) for p in line) for line in px]
        # The pixels uncompressed (rows of r, g, b), for the Linux window, which
        # shows them without an image reader at start-up.
        with open(f"resources/{name}.rgb", "wb") as f:
            f.write(b"".join(rows))
        bmp(f"resources/windows/{name}.bmp", w, h, px)
    else:
        bmp(f"resources/windows/{name}-{s}x.bmp", w, h, px)


def scan_frames_header(path):
    """Where the windows draw the frame and the marked key on the picture."""
    rgb = lambda c: "0x%02X%02X%02X" % c
    frames = ",\n".join("    TScanFrame{%d, %d, %d, %d}" % scan_frame(row) for row in range(ROWS))
    # As clang-format lays them out: three keys on the first line, the last below.
    key = lambda k: "TScanFrame{%d, %d, %d, %d}" % k
    keys = ",\n".join("    std::array{%s,\n               %s}" % (", ".join(map(key, row_keys(row)[:3])),
                                                               key(row_keys(row)[3]))
                       for row in range(ROWS))
    with open(path, "w") as f:
        f.write(f"""// Made by tools/make-images.py with the side picture, which is stored
// without what is written here: the frame that marks the row being scanned
// on the keyboard of the picture, row by row, and the key marked at rest, at
// the picture's natural size (x1 and y1 outside).
#pragma once

#include <array>

namespace harimo::form {{

struct TScanFrame {{
    int x0, y0, x1, y1;
}};
inline constexpr std::array kScanFrames{{
{frames},
}};
inline constexpr int kScanFrameWidth = {SCAN_WIDTH};
inline constexpr unsigned kScanFrameColour = {rgb(SCAN_COLOUR)};  // 0xRRGGBB
// The picture at rest: the frame on this row, and inside it this key
// filled with its colour.
inline constexpr int kScannedRowAtRest = {SCANNED_ROW};
inline constexpr TScanFrame kMarkedKeyAtRest{{{", ".join(map(str, marked_key()))}}};
inline constexpr unsigned kMarkedKeyColour = {rgb(MARKED_KEY)};
// The insides of each row's keys, which the reaction test fills with the
// marked key's colour to light the row.
inline constexpr std::array kRowKeys{{
{keys},
}};

}}  // namespace harimo::form
""")


PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def icon_pixels(n):
    """The icon on an n x n grid as palette indices, drawn on a 32-grid."""
    def at(x, y):
        gx, gy = x * 32 / n, y * 32 / n
        if (gx - 16) ** 2 + (gy - 22) ** 2 <= 8 ** 2 and gy >= 17:
            return 9   # the switch, red
        if 2 <= gx < 30 and 2 <= gy < 16:
            kx, ky = (gx - 2) % 7, (gy - 2) % 7
            if 1 <= kx < 6 and 1 <= ky < 6 and gx < 29 and gy < 15:
                return 11 if gy >= 9 else 15  # scanned row yellow, others white
            return 4   # keyboard body, navy
        if 15 <= gx < 17 and 16 <= gy < 18:
            return 8
        return None
    return [[at(x, y) for x in range(n)] for y in range(n)]


def icons():
    # The 32 x 32 icon in 16 colours, as the program's own icon.
    grid = icon_pixels(32)
    rows = []
    for line in grid:
        idx = [7 if v is None else v for v in line]   # light grey background
        rows.append(bytes((idx[i] << 4) | idx[i + 1] for i in range(0, 32, 2)))
    png("resources/icons/harimo-32.png", 32, 32, rows, color_type=3, bit_depth=4, palette=PALETTE)
    # The sizes a Linux desktop asks for, with a transparent background.
    for n in (16, 48, 64, 128, 256):
        grid = icon_pixels(n)
        rows = [b"".join(bytes((0, 0, 0, 0)) if v is None else bytes(PALETTE[v] + (255,)) for v in line) for line in grid]
        png(f"resources/icons/harimo-{n}.png", n, n, rows, color_type=6)
    # The sizes the Linux window gives its windows, the same pixels as the
    # PNG files uncompressed (rows of r, g, b, a): decoding a PNG file would
    # load libpng and each of Qt's image plugins in turn.
    for n in (16, 32, 48):
        background = bytes(PALETTE[7] + (255,)) if n == 32 else bytes((0, 0, 0, 0))
        with open(f"resources/icons/harimo-{n}.rgba", "wb") as f:
            f.write(b"".join(background if v is None else bytes(PALETTE[v] + (255,)) for line in icon_pixels(n) for v in line))


def ico(path):
    """The Windows icon: 16, 32 (16 colours, as the program's own icon), 48
    and 256 (PNG inside, as Windows reads it) pixels."""
    images = []
    for n in (16, 32, 48):
        grid = icon_pixels(n)
        if n == 32:
            xor = b"".join(bytes(((7 if a is None else a) << 4) | (7 if b is None else b)
                                 for a, b in zip(line[0::2], line[1::2])) for line in reversed(grid))
            palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
            header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 4, 0, 0, 0, 0, 16, 0)
            mask = b"\0" * (4 * n)  # the background is opaque grey, as in the PNG
            images.append((n, 16, 4, header + palette + xor + mask))
        else:
            xor = b"".join(b"".join(bytes((0, 0, 0, 0)) if v is None else bytes(PALETTE[v][::-1] + (255,)) for v in line)
                           for line in reversed(grid))
            mask_stride = (n + 31) // 32 * 4
            mask = b"".join(
                bytes(sum(0x80 >> b for b in range(8) if x * 8 + b < n and line[x * 8 + b] is None)
                      for x in range(mask_stride)) for line in reversed(grid))
            header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
            images.append((n, 0, 32, header + xor + mask))
    with open("resources/icons/harimo-256.png", "rb") as f:
        images.append((256, 0, 32, f.read()))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, colours, bits, data in images:
        out += struct.pack("<BBBBHHII", n % 256, n % 256, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, _, _, data in images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    import os
    os.makedirs("resources/windows", exist_ok=True)
    side_picture()
    side_picture(2)
    scan_frames_header("src/form/scan_frames.h")
    icons()
    ico("resources/windows/harimo.ico")
