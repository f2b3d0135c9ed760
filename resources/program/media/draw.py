#!/usr/bin/env python3
"""Draws the media windows' pictures in the program's 16 colours and writes them beside this script.

Run it again after a change; the build takes the files it writes, not this script."""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'pictures'))
from draw import (AQUA, BLUE, Canvas, GRAY, K, LIME, MAROON, NAVY, RED, SILVER, TEAL, WHITE, YELLOW,  # noqa: E402
                  text_width)

KEY = (255, 0, 255)  # the buttons' transparent colour


def write_png(name, canvas):
    raw = b''
    for row in canvas.pixels:
        raw += b'\0' + b''.join(bytes(c) for c in row)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    header = struct.pack('>IIBBBBB', canvas.width, canvas.height, 8, 2, 0, 0, 0)
    with open(os.path.join(HERE, name), 'wb') as file:
        file.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) +
                   chunk(b'IEND', b''))


def bevel(c, left, top, right, bottom, raised=True):
    light, dark = (WHITE, GRAY) if raised else (GRAY, WHITE)
    c.fill(left, top, right, top + 1, light)
    c.fill(left, top, left + 1, bottom, light)
    c.fill(left, bottom - 1, right, bottom, dark)
    c.fill(right - 1, top, right, bottom, dark)


def symbol_start(c, x, y, colour):
    """A triangle that points right, 9 high."""
    for i in range(9):
        c.fill(x + 2, y + i, x + 2 + 5 - abs(4 - i), y + i + 1, colour)


def symbol_pause(c, x, y, colour):
    c.fill(x, y, x + 3, y + 9, colour)
    c.fill(x + 5, y, x + 8, y + 9, colour)


def symbol_stop(c, x, y, colour):
    c.fill(x, y, x + 9, y + 9, colour)


def button_grid(width, height, draw_symbol):
    """Normal and pressed in the top row, focused and disabled below."""
    c = Canvas(2 * width, 2 * height, KEY)
    for row in range(2):
        for column in range(2):
            left, top = column * width, row * height
            pressed = row == 0 and column == 1
            disabled = row == 1 and column == 1
            c.fill(left + 1, top + 1, left + width - 1, top + height - 1, SILVER)
            c.frame(left, top, left + width, top + height, K)
            bevel(c, left + 1, top + 1, left + width - 1, top + height - 1, not pressed)
            if row == 1 and column == 0:
                c.frame(left + 3, top + 3, left + width - 3, top + height - 3, NAVY)
            shift = 1 if pressed else 0
            draw_symbol(c, left + shift, top + shift, GRAY if disabled else K)
    return c


def choice_button():
    """60 x 18: normal and pressed, 30 x 18 each, with an arrow that points at the picture."""
    grid = button_grid(30, 18, centred(symbol_start, 30, 18))
    c = Canvas(60, 18, KEY)
    for y in range(18):
        for x in range(60):
            c.set(x, y, grid.pixels[y][x])
    return c


def centred(symbol, width, height):
    return lambda c, x, y, colour: symbol(c, x + (width - 9) // 2, y + (height - 9) // 2, colour)


def close_symbol(c, x, y, colour):
    label = 'ENDE'
    c.text(x + (60 - text_width(label)) // 2, y + 8, label, colour)


def frame_picture(width, height, edge, bottom):
    """A teal frame with a lighter rim; the centre is left black."""
    c = Canvas(width, height, TEAL)
    c.fill(edge, edge, width - edge, height - bottom, K)
    bevel(c, 0, 0, width, height, True)
    bevel(c, edge - 1, edge - 1, width - edge + 1, height - bottom + 1, False)
    return c


def tile(colour, dot):
    c = Canvas(64, 64, colour)
    for y in range(0, 64, 8):
        for x in range((y // 8) % 2 * 4, 64, 8):
            c.set(x, y, dot)
    return c


def dialog_frame():
    """117 x 110: the edge strips of a 7-pixel bevel with a column of sunken corners at the right."""
    w = h = 7
    c = Canvas(117, 110, SILVER)
    c.fill(w, 0, 117 - 2 * w, h, WHITE)             # top strip
    c.fill(0, h, w, 110 - h, WHITE)                 # left strip
    c.fill(w, 110 - h, 117 - 2 * w, 110, GRAY)      # bottom strip
    c.fill(117 - 2 * w, h, 117 - w, 110 - h, GRAY)  # right strip
    for corner, colour in enumerate((GRAY, GRAY, WHITE, WHITE)):
        c.fill(117 - w, corner * h, 117, (corner + 1) * h, colour)
    c.fill(0, 0, w, h, WHITE)
    c.fill(117 - 2 * w, 0, 117 - w, h, SILVER)
    c.fill(0, 110 - h, w, 110, SILVER)
    c.fill(117 - 2 * w, 110 - h, 117 - w, 110, GRAY)
    return c


def missing_picture():
    c = Canvas(160, 120, NAVY)
    c.frame(0, 0, 160, 120, AQUA)
    c.line(0, 0, 159, 119, MAROON)
    c.line(159, 0, 0, 119, MAROON)
    return c


def knob():
    c = Canvas(23, 21, SILVER)
    c.frame(0, 0, 23, 21, K)
    bevel(c, 1, 1, 22, 20, True)
    c.fill(10, 4, 13, 17, BLUE)
    return c


def palette_source():
    c = Canvas(16, 1, K)
    for x, colour in enumerate((K, MAROON, (0, 128, 0), (128, 128, 0), NAVY, (128, 0, 128), TEAL, SILVER, GRAY, RED,
                                LIME, YELLOW, BLUE, (255, 0, 255), AQUA, WHITE)):
        c.set(x, 0, colour)
    return c


if __name__ == '__main__':
    write_png('start.png', button_grid(30, 22, centred(symbol_start, 30, 22)))
    write_png('pause.png', button_grid(30, 22, centred(symbol_pause, 30, 22)))
    write_png('stop.png', button_grid(30, 22, centred(symbol_stop, 30, 22)))
    write_png('choice.png', choice_button())
    write_png('knob.png', knob())
    write_png('missing.png', missing_picture())
    write_png('mediaframe.png', frame_picture(173, 159, 8, 34))
    write_png('menutile.png', tile(TEAL, AQUA))
    write_png('dialogframe.png', dialog_frame())
    write_png('close.png', button_grid(60, 22, close_symbol))
    write_png('dialogtile.png', tile(NAVY, BLUE))
    write_png('palette.png', palette_source())
