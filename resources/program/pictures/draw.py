#!/usr/bin/env python3
"""Draws the shell's pictures in the 16 colours of the standard VGA palette and writes them beside this script.

Run it again after a change; the build takes the files it writes, not this script."""

import math
import os
import struct
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

K, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = (
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192))
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = (
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255),
    (255, 255, 255))
CLEAR = None

# A 5 by 7 font for the texts of the splash picture and the media picture.
FONT = {
    'A': "01110 10001 10001 11111 10001 10001 10001", 'B': "11110 10001 10001 11110 10001 10001 11110",
    'C': "01110 10001 10000 10000 10000 10001 01110", 'D': "11110 10001 10001 10001 10001 10001 11110",
    'E': "11111 10000 10000 11110 10000 10000 11111", 'F': "11111 10000 10000 11110 10000 10000 10000",
    'G': "01110 10001 10000 10111 10001 10001 01111", 'H': "10001 10001 10001 11111 10001 10001 10001",
    'I': "01110 00100 00100 00100 00100 00100 01110", 'K': "10001 10010 10100 11000 10100 10010 10001",
    'L': "10000 10000 10000 10000 10000 10000 11111", 'M': "10001 11011 10101 10101 10001 10001 10001",
    'N': "10001 11001 10101 10011 10001 10001 10001", 'O': "01110 10001 10001 10001 10001 10001 01110",
    'P': "11110 10001 10001 11110 10000 10000 10000", 'R': "11110 10001 10001 11110 10100 10010 10001",
    'S': "01111 10000 10000 01110 00001 00001 11110", 'T': "11111 00100 00100 00100 00100 00100 00100",
    'U': "10001 10001 10001 10001 10001 10001 01110", 'W': "10001 10001 10001 10101 10101 10101 01010",
    'Z': "11111 00001 00010 00100 01000 10000 11111", 'Ä': "01010 00000 01110 10001 11111 10001 10001",
    'Ü': "01010 00000 10001 10001 10001 10001 01110", 'V': "10001 10001 10001 10001 10001 01010 00100",
    '0': "01110 10001 10011 10101 11001 10001 01110", '1': "00100 01100 00100 00100 00100 00100 01110",
    '6': "00110 01000 10000 11110 10001 10001 01110", '7': "11111 00001 00010 00100 01000 01000 01000",
    '9': "01110 10001 10001 01111 00001 00010 01100", '.': "00000 00000 00000 00000 00000 01100 01100",
    ' ': "00000 00000 00000 00000 00000 00000 00000", '-': "00000 00000 00000 11111 00000 00000 00000",
}


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, left, top, right, bottom, colour):
        for y in range(top, bottom):
            for x in range(left, right):
                self.set(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        self.fill(left, top, right, top + 1, colour)
        self.fill(left, bottom - 1, right, bottom, colour)
        self.fill(left, top, left + 1, bottom, colour)
        self.fill(right - 1, top, right, bottom, colour)

    def box(self, left, top, right, bottom, face, edge=K):
        self.fill(left, top, right, bottom, face)
        self.frame(left, top, right, bottom, edge)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.set(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self.set(x, y, colour)

    def ring(self, cx, cy, radius, colour):
        for i in range(360):
            angle = math.radians(i)
            self.set(round(cx + radius * math.cos(angle)), round(cy + radius * math.sin(angle)), colour)

    def text(self, x, y, text, colour, scale=1):
        for char in text:
            rows = FONT[char].split()
            for row, bits in enumerate(rows):
                for column, bit in enumerate(bits):
                    if bit == '1':
                        self.fill(x + column * scale, y + row * scale, x + (column + 1) * scale,
                                  y + (row + 1) * scale, colour)
            x += 6 * scale

    def paste(self, other, left, top):
        for y in range(other.height):
            for x in range(other.width):
                self.set(left + x, top + y, other.pixels[y][x])


def text_width(text, scale=1):
    return 6 * scale * len(text) - scale


def write_png(name, canvas):
    raw = b''
    for row in canvas.pixels:
        raw += b'\0' + b''.join(bytes(c) + b'\xff' if c else b'\0\0\0\0' for c in row)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    header = struct.pack('>IIBBBBB', canvas.width, canvas.height, 8, 6, 0, 0, 0)
    with open(os.path.join(HERE, name), 'wb') as file:
        file.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) +
                   chunk(b'IEND', b''))


def write_bmp(path, canvas):
    """A 24-bit Windows bitmap, rows from the bottom."""
    stride = (canvas.width * 3 + 3) // 4 * 4
    rows = b''
    for row in reversed(canvas.pixels):
        line = b''.join(bytes((c[2], c[1], c[0])) for c in row)
        rows += line + b'\0' * (stride - len(line))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(rows), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as file:
        file.write(header + info + rows)


# The toolbar: 13 pictures of 32 by 30 on the grey of a button's face, in the order of the toolbar's buttons.
def page(c, left=8, top=3, right=24, bottom=27, fold=True):
    c.box(left, top, right, bottom, WHITE)
    if fold:
        c.fill(right - 5, top, right, top + 5, SILVER)
        c.line(right - 5, top, right - 5, top + 5, K)
        c.line(right - 5, top + 5, right - 1, top + 5, K)
        c.line(right - 5, top, right - 1, top + 4, K)


def lines(c, left, top, right, count, colour=GRAY, gap=3):
    for i in range(count):
        c.fill(left, top + i * gap, right, top + i * gap + 1, colour)


def draw_new(c):
    page(c)
    lines(c, 11, 11, 21, 4)
    c.disc(24, 23, 4, YELLOW)
    c.ring(24, 23, 4, OLIVE)


def draw_open(c):
    c.box(3, 9, 25, 26, OLIVE)
    c.box(3, 7, 12, 10, OLIVE)
    points = [(7, 13), (29, 13), (25, 26), (3, 26)]
    for y in range(13, 26):
        t = (y - 13) / 13
        c.fill(round(7 - 4 * t), y, round(29 - 4 * t), y + 1, YELLOW)
    c.line(7, 13, 29, 13, K)
    c.line(29, 13, 25, 26, K)
    c.line(7, 13, 3, 26, K)
    c.line(3, 25, 25, 25, K)
    c.line(18, 2, 24, 2, GREEN)
    c.line(24, 2, 24, 8, GREEN)
    c.line(22, 6, 24, 8, GREEN)
    c.line(26, 6, 24, 8, GREEN)


def draw_save(c):
    c.box(5, 3, 27, 27, NAVY)
    c.box(9, 3, 23, 13, WHITE)
    lines(c, 11, 6, 21, 2, GRAY)
    c.box(10, 17, 22, 27, SILVER)
    c.fill(12, 19, 15, 25, NAVY)


def draw_print(c):
    page(c, 10, 2, 22, 14, fold=False)
    c.box(4, 13, 28, 24, SILVER)
    c.fill(5, 14, 27, 15, WHITE)
    c.fill(7, 21, 25, 22, K)
    c.disc(24, 17, 1, LIME)
    page(c, 9, 21, 23, 28, fold=False)
    lines(c, 11, 24, 21, 1)


def draw_navigator(c):
    c.fill(15, 4, 17, 28, MAROON)
    c.box(5, 5, 26, 11, YELLOW)
    c.line(26, 5, 29, 8, K)
    c.line(29, 8, 26, 11, K)
    c.fill(26, 6, 28, 10, YELLOW)
    c.box(6, 13, 27, 19, AQUA)
    c.line(6, 13, 3, 16, K)
    c.line(3, 16, 6, 19, K)
    c.fill(5, 14, 7, 18, AQUA)
    c.fill(9, 27, 23, 28, GREEN)


def draw_forms(c):
    for offset, face in ((6, SILVER), (3, WHITE), (0, WHITE)):
        c.box(6 + offset, 3 + offset, 22 + offset, 22 + offset, face)
    lines(c, 9, 7, 19, 4, NAVY)
    c.fill(9, 19, 14, 20, RED)


def draw_errors(c):
    page(c)
    lines(c, 11, 10, 21, 5)
    c.disc(22, 21, 6, RED)
    c.line(19, 18, 25, 24, WHITE)
    c.line(25, 18, 19, 24, WHITE)
    c.line(20, 18, 25, 23, WHITE)
    c.line(24, 18, 19, 23, WHITE)


def draw_my_data(c):
    c.disc(11, 8, 4, YELLOW)
    c.ring(11, 8, 4, OLIVE)
    c.box(5, 14, 18, 27, BLUE)
    c.box(17, 10, 29, 27, WHITE)
    lines(c, 19, 13, 27, 4, NAVY, 3)


def draw_itemization(c):
    page(c, 6, 3, 26, 27, fold=False)
    for i in range(5):
        c.fill(9, 7 + i * 4, 12, 9 + i * 4, NAVY)
        c.fill(14, 7 + i * 4, 23, 8 + i * 4, GRAY)
    c.fill(14, 25, 23, 26, K)


def draw_calculator(c):
    c.box(7, 2, 25, 28, GRAY)
    c.box(9, 4, 23, 10, TEAL)
    c.text(17, 4, '7', LIME) if False else c.fill(18, 5, 22, 9, LIME)
    for row in range(4):
        for column in range(3):
            c.box(9 + column * 5, 12 + row * 4, 13 + column * 5, 15 + row * 4, WHITE if row < 3 else RED)


def draw_assessment(c):
    page(c)
    lines(c, 11, 10, 21, 3)
    c.disc(16, 21, 5, MAROON)
    c.ring(16, 21, 5, K)
    c.fill(13, 21, 20, 22, YELLOW)
    c.fill(16, 18, 17, 25, YELLOW)


def draw_auditor(c):
    page(c, 4, 3, 20, 27, fold=False)
    lines(c, 7, 8, 17, 5)
    c.ring(19, 14, 6, K)
    c.ring(19, 14, 5, K)
    c.disc(19, 14, 4, AQUA)
    for i in range(6):
        c.fill(23 + i, 19 + i, 26 + i, 21 + i, MAROON)


def draw_help(c):
    c.disc(16, 15, 12, YELLOW)
    c.ring(16, 15, 12, OLIVE)
    c.text(11, 6, '?' if False else ' ', NAVY)
    glyph = ["01111110", "11000011", "00000011", "00000110", "00011100", "00011000", "00000000", "00011000"]
    for row, bits in enumerate(glyph):
        for column, bit in enumerate(bits):
            if bit == '1':
                c.fill(8 + column * 2, 6 + row * 2, 10 + column * 2, 8 + row * 2, NAVY)


TOOLBAR = [draw_new, draw_open, draw_save, draw_print, draw_navigator, draw_forms, draw_errors, draw_my_data,
           draw_itemization, draw_calculator, draw_assessment, draw_auditor, draw_help]


def toolbar():
    strip = Canvas(32 * len(TOOLBAR), 30, SILVER)
    for i, draw in enumerate(TOOLBAR):
        picture = Canvas(32, 30, SILVER)
        draw(picture)
        strip.paste(picture, 32 * i, 0)
    write_png('toolbar.png', strip)


def form_sheet(c, left, top, width, height):
    c.box(left, top, left + width, top + height, WHITE)
    c.fill(left + 6, top + 6, left + width - 6, top + 14, NAVY)
    for i in range(top + 22, top + height - 8, 8):
        c.fill(left + 6, i, left + width // 2, i + 1, GRAY)
        c.box(left + width // 2 + 4, i - 4, left + width - 6, i + 3, WHITE, GRAY)


def splash():
    width, height = 440, 260
    c = Canvas(width, height, NAVY)
    for y in range(0, height, 4):
        c.fill(0, y, width, y + 1, BLUE if y % 8 == 0 else NAVY)
    c.box(12, 12, width - 12, height - 12, SILVER)
    c.fill(13, 13, width - 13, 14, WHITE)
    c.fill(13, 13, 14, height - 13, WHITE)
    c.fill(13, height - 14, width - 13, height - 13, GRAY)
    c.fill(width - 14, 13, width - 13, height - 13, GRAY)
    form_sheet(c, 36, 44, 110, 150)
    form_sheet(c, 48, 56, 110, 150)
    c.disc(140, 182, 20, YELLOW)
    c.ring(140, 182, 20, OLIVE)
    c.text(128, 174, '96', MAROON, 2)
    c.text(172, 58, 'FISCALON', NAVY, 5)
    c.fill(172, 100, width - 30, 103, MAROON)
    c.text(172, 114, 'EINKOMMENSTEUER', K, 2)
    c.text(172, 134, 'ERKLÄRUNG 1996', K, 2)
    c.text(172, 176, 'VERSION 97', TEAL, 2)
    c.text(172, 214, 'BITTE WARTEN...', GRAY, 1)
    write_png('splash.png', c)


def print_marks():
    """The two states of a row of the print-run list, side by side: a ticked box for a chosen row, an empty one."""
    c = Canvas(28, 14, RED)
    for left in (0, 14):
        c.box(left + 1, 1, left + 13, 13, WHITE)
    for x0, y0, x1, y1 in ((3, 7, 6, 10), (6, 10, 11, 4), (3, 8, 6, 11), (6, 11, 11, 5)):
        c.line(x0, y0, x1, y1, NAVY)
    write_png('printmarks.png', c)


def side_buttons():
    """The pictures of the two small buttons beside a field's edit control, on the transparent red of a button face:
    a sheet with the lines of a list (the field's itemization) and an arrow out of a sheet (to the form the value
    comes from)."""
    c = Canvas(10, 10, RED)
    c.box(1, 0, 9, 10, WHITE)
    for y in (2, 4, 6):
        c.fill(3, y, 4, y + 1, NAVY)
        c.fill(5, y, 7, y + 1, K)
    c.fill(5, 8, 7, 9, NAVY)
    write_png('sideitemize.png', c)

    c = Canvas(10, 10, RED)
    c.box(0, 0, 6, 10, WHITE)
    c.fill(2, 2, 4, 3, GRAY)
    c.fill(2, 7, 4, 8, GRAY)
    c.fill(3, 4, 8, 6, NAVY)
    for step in range(3):
        c.fill(7 + step, 2 + step, 8 + step, 8 - step, NAVY)
    write_png('sidetracera.png', c)


def program_icon():
    c = Canvas(32, 32, CLEAR)
    form_sheet(c, 3, 1, 22, 28)
    c.disc(22, 22, 8, YELLOW)
    c.ring(22, 22, 8, OLIVE)
    c.text(17, 19, '96', MAROON) if False else c.fill(18, 21, 27, 24, MAROON)
    write_png('program.png', c)


def busy_icons():
    """Six frames of a calculator whose display fills up, with a pointer turning around it; also side by side on
    magenta, as the picture strip of an animated dialog."""
    strip = Canvas(32 * 6, 32, FUCHSIA)
    for frame in range(6):
        c = Canvas(32, 32, CLEAR)
        c.box(8, 4, 24, 28, GRAY)
        c.box(10, 6, 22, 11, TEAL)
        c.fill(11, 7, 11 + 2 * (frame + 1), 10, LIME)
        for row in range(3):
            for column in range(3):
                lit = (row * 3 + column) % 6 == frame
                c.box(10 + column * 4, 13 + row * 4, 13 + column * 4, 16 + row * 4, YELLOW if lit else WHITE)
        angle = math.radians(frame * 60 - 90)
        c.disc(16 + 14 * math.cos(angle), 16 + 14 * math.sin(angle), 2, RED)
        write_png('busy%d.png' % (frame + 1), c)
        strip.paste(Canvas(32, 32, FUCHSIA), 32 * frame, 0)
        for y in range(32):
            for x in range(32):
                if c.pixels[y][x]:
                    strip.set(32 * frame + x, y, c.pixels[y][x])
    write_png('busy-strip-for-tests.png', strip)


def cursors():
    def split(name, vertical):
        c = Canvas(32, 32, CLEAR)
        for offset, colour in ((-1, WHITE), (1, WHITE), (0, K)):
            pass
        if vertical:  # moves a horizontal edge up and down
            c.fill(4, 14, 28, 18, WHITE)
            c.fill(5, 15, 27, 17, K)
            for i in range(6):
                c.fill(16 - i - 1, 3 + i, 16 + i + 2, 4 + i, WHITE)
                c.fill(16 - i, 3 + i, 16 + i + 1, 4 + i, K)
                c.fill(16 - i - 1, 28 - i, 16 + i + 2, 29 - i, WHITE)
                c.fill(16 - i, 28 - i, 16 + i + 1, 29 - i, K)
            c.fill(15, 8, 18, 24, K)
        else:  # moves a vertical edge left and right
            c.fill(14, 4, 18, 28, WHITE)
            c.fill(15, 5, 17, 27, K)
            for i in range(6):
                c.fill(3 + i, 16 - i - 1, 4 + i, 16 + i + 2, WHITE)
                c.fill(3 + i, 16 - i, 4 + i, 16 + i + 1, K)
                c.fill(28 - i, 16 - i - 1, 29 - i, 16 + i + 2, WHITE)
                c.fill(28 - i, 16 - i, 29 - i, 16 + i + 1, K)
            c.fill(8, 15, 24, 18, K)
        write_png(name, c)

    split('splitrows.png', True)
    split('splitcolumns.png', False)


def media_poster():
    c = Canvas(160, 120, TEAL)
    c.box(8, 8, 152, 112, NAVY)
    c.text(28, 30, 'FISCALON', YELLOW, 2)
    c.text(40, 60, 'MEDIEN', WHITE, 2)
    c.text(62, 90, '1996', AQUA, 1)
    write_bmp(os.path.join(HERE, '..', '..', '..', 'data', 'MEDIA', 'INTR', 'INTR0005.BMP'), c)


def start_sound():
    """Three rising notes of a chime, a little under a second."""
    rate = 11025
    frames = bytearray()
    for note, length in ((523.25, 0.18), (659.25, 0.18), (783.99, 0.45)):
        count = int(rate * length)
        for i in range(count):
            envelope = math.exp(-3.0 * i / count)
            sample = 0.5 * envelope * (math.sin(2 * math.pi * note * i / rate) +
                                       0.3 * math.sin(4 * math.pi * note * i / rate))
            frames.append(max(0, min(255, int(128 + 100 * sample))))
    with wave.open(os.path.join(HERE, 'start.wav'), 'wb') as sound:
        sound.setnchannels(1)
        sound.setsampwidth(1)
        sound.setframerate(rate)
        sound.writeframes(bytes(frames))


if __name__ == '__main__':
    toolbar()
    splash()
    program_icon()
    print_marks()
    side_buttons()
    busy_icons()
    cursors()
    media_poster()
    start_sound()
