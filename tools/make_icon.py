#!/usr/bin/python3
"""Draws the program icon, a hand tally counter, into res/morvick.ico.

Run from the repository root:  /usr/bin/python3 tools/make_icon.py

One 32 x 32 image in 16 colours with a transparency mask, the format every
version of Windows shows. Standard library only; every run writes the same bytes.
"""

import math
import os
import struct

ICO_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "morvick.ico")

SIZE = 32

# The standard Windows 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GRAY, SILVER, RED, WHITE = 0, 1, 8, 7, 9, 15
CLEAR = None  # transparent

# 3 x 5 digits for the counter window.
DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "###"],
}


def draw():
    px = [[CLEAR] * SIZE for _ in range(SIZE)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = colour

    # Push button on top: a stem into the body and a wide cap, lit from the left.
    rect(13, 1, 18, 5, BLACK)
    rect(14, 2, 17, 5, SILVER)
    rect(14, 2, 14, 5, WHITE)
    rect(17, 2, 17, 5, GRAY)
    rect(11, 0, 20, 2, BLACK)
    rect(12, 1, 19, 1, WHITE)

    # Round body, chrome: highlight towards the top left, shadow towards the bottom right.
    cx, cy, r = 15.5, 17.5, 12.6
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x - cx, y - cy
            d = math.hypot(dx, dy)
            if d > r:
                continue
            if d > r - 1.2:
                px[y][x] = BLACK
                continue
            # Rim crescents: lit on the top left, in shadow on the bottom right.
            if math.hypot(dx + 2.5, dy + 2.5) > r - 0.6:
                px[y][x] = GRAY
            elif math.hypot(dx - 2.0, dy - 2.0) > r - 0.6:
                px[y][x] = WHITE
            else:
                px[y][x] = SILVER

    # Reset knob on the right side.
    rect(27, 16, 29, 19, BLACK)
    rect(27, 17, 28, 18, GRAY)

    # The window with its number wheels: black digits on white, the units wheel in red.
    rect(6, 13, 25, 21, BLACK)
    rect(7, 14, 24, 20, WHITE)
    for i, digit in enumerate("0042"):
        x0 = 8 + 4 * i
        if i:
            rect(x0 - 1, 14, x0 - 1, 20, SILVER)  # gap between two wheels
        ink = RED if i == 3 else BLACK
        for row, bits in enumerate(DIGITS[digit]):
            for col, bit in enumerate(bits):
                if bit == "#":
                    px[15 + row][x0 + col] = ink
    return px


def write_ico(px):
    xor_stride = SIZE // 2  # 4 bits a pixel; 16 bytes is already a multiple of 4
    and_stride = 4  # 32 bits a row
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(SIZE)):  # DIB rows run bottom-up
        for x in range(0, SIZE, 2):
            hi, lo = (px[y][x] or 0), (px[y][x + 1] or 0)
            xor.append(hi << 4 | lo)
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (px[y][x] is CLEAR)
        mask += struct.pack(">I", bits)
    assert len(xor) == xor_stride * SIZE and len(mask) == and_stride * SIZE

    # BITMAPINFOHEADER: the height counts the colour image and the mask together.
    dib = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(xor) + len(mask),
                      0, 0, 0, 0)
    dib += b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    dib += xor + mask

    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(dib), 6 + 16)
    with open(ICO_PATH, "wb") as f:
        f.write(header + entry + dib)


if __name__ == "__main__":
    write_ico(draw())
