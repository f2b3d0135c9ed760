#!/usr/bin/env python3
"""Draws the navigator library's pictures and writes them beside this script as PNG files.

Every picture comes in two variants: one in the 16 colours of the VGA palette for displays below 256 colours, one
in the colours of the library's palette (bitmap 50) for the others. Magenta is the transparent colour of both.
Run it again after a change; the build takes the files it writes, not this script."""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

K, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = (
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192))
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = (
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255),
    (255, 255, 255))
VGA = [K, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE]
KEY = FUCHSIA

# The warm tones of the 256-colour look: paper, sand and the bevels drawn of them.
PAPER, SAND, SAND_LIGHT, SAND_DARK, BROWN = (255, 239, 181), (222, 211, 189), (239, 231, 214), (165, 148, 140), (
    115, 99, 90)
SHINE, INK, DEEP_BLUE, STEEL, STEEL_LIGHT = (247, 239, 239), (33, 49, 99), (40, 55, 110), (90, 110, 140), (
    180, 195, 220)
BRICK, PINE, GOLD, CREAM = (181, 41, 34), (0, 102, 102), (255, 204, 102), (231, 222, 198)
EXTRAS = [PAPER, SAND, SAND_LIGHT, SAND_DARK, BROWN, SHINE, INK, DEEP_BLUE, STEEL, STEEL_LIGHT, BRICK, PINE, GOLD,
          CREAM, (206, 193, 165), (189, 174, 148), (214, 200, 173), (120, 140, 170), (150, 170, 200), (60, 80, 110)]


def palette():
    """Bitmap 50's 256 colours: the VGA colours, a 6 x 6 x 6 cube, the warm tones, then greys to fill it."""
    colours = list(VGA)
    levels = (0, 51, 102, 153, 204, 255)
    for r in levels:
        for g in levels:
            for b in levels:
                if (r, g, b) not in colours:
                    colours.append((r, g, b))
    for colour in EXTRAS:
        if colour not in colours:
            colours.append(colour)
    grey = 8
    while len(colours) < 256:
        if (grey, grey, grey) not in colours:
            colours.append((grey, grey, grey))
        grey += 8
    assert len(colours) == 256 and len(set(colours)) == 256
    return colours


PALETTE = palette()
PALETTE_SET = set(PALETTE)

# A 5 by 7 font for the labels of tabs and plates.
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
    'U': "10001 10001 10001 10001 10001 10001 01110", 'V': "10001 10001 10001 10001 10001 01010 00100",
    'W': "10001 10001 10001 10101 10101 10101 01010", 'Z': "11111 00001 00010 00100 01000 10000 11111",
    'Ü': "01010 00000 10001 10001 10001 10001 01110", '1': "00100 01100 00100 00100 00100 00100 01110",
    '9': "01110 10001 10001 01111 00001 00010 01100", '6': "00110 01000 10000 11110 10001 10001 01110",
    '.': "00000 00000 00000 00000 00000 01100 01100", ' ': "00000 00000 00000 00000 00000 00000 00000",
    '?': "01110 10001 00001 00010 00100 00000 00100", '+': "00000 00100 00100 11111 00100 00100 00000",
    '-': "00000 00000 00000 11111 00000 00000 00000", '=': "00000 00000 11111 00000 11111 00000 00000",
}


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, left, top, right, bottom, colour):
        for y in range(max(top, 0), min(bottom, self.height)):
            for x in range(max(left, 0), min(right, self.width)):
                self.pixels[y][x] = colour

    def frame(self, left, top, right, bottom, colour):
        self.fill(left, top, right, top + 1, colour)
        self.fill(left, bottom - 1, right, bottom, colour)
        self.fill(left, top, left + 1, bottom, colour)
        self.fill(right - 1, top, right, bottom, colour)

    def bevel(self, left, top, right, bottom, light, dark, width=1):
        for i in range(width):
            self.fill(left + i, top + i, right - i, top + i + 1, light)
            self.fill(left + i, top + i, left + i + 1, bottom - i, light)
            self.fill(left + i, bottom - i - 1, right - i, bottom - i, dark)
            self.fill(right - i - 1, top + i, right - i, bottom - i, dark)

    def line(self, x0, y0, x1, y1, colour, thick=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.fill(x, y, x + thick, y + thick, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self.set(x, y, colour)

    def text(self, x, y, text, colour, scale=1):
        for char in text:
            for row, bits in enumerate(FONT[char].split()):
                for column, bit in enumerate(bits):
                    if bit == '1':
                        self.fill(x + column * scale, y + row * scale, x + (column + 1) * scale,
                                  y + (row + 1) * scale, colour)
            x += 6 * scale

    def centred_text(self, left, top, right, text, colour, scale=1):
        self.text(left + (right - left - text_width(text, scale)) // 2, top, text, colour, scale)

    def paste(self, other, left, top):
        for y in range(other.height):
            for x in range(other.width):
                self.set(left + x, top + y, other.pixels[y][x])


def text_width(text, scale=1):
    return 6 * scale * len(text) - scale


def write_png(name, canvas, allowed):
    for row in canvas.pixels:
        for colour in row:
            assert colour in allowed, (name, colour)
    raw = b''
    for row in canvas.pixels:
        raw += b'\0' + b''.join(bytes(c) for c in row)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    header = struct.pack('>IIBBBBB', canvas.width, canvas.height, 8, 2, 0, 0, 0)
    with open(os.path.join(HERE, name), 'wb') as file:
        file.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) +
                   chunk(b'IEND', b''))


def write_rgba_png(name, pixels, width, height):
    """A cursor: None is a transparent pixel."""
    raw = b''
    for y in range(height):
        raw += b'\0' + b''.join(bytes(c) + b'\xff' if c else b'\0\0\0\0' for c in pixels[y])

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    with open(os.path.join(HERE, name), 'wb') as file:
        file.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) +
                   chunk(b'IEND', b''))


class Look:
    """The colours a picture is drawn with in one variant."""

    def __init__(self, deep):
        self.deep = deep
        self.allowed = PALETTE_SET if deep else set(VGA)
        self.face = SAND if deep else SILVER
        self.face_light = SAND_LIGHT if deep else WHITE
        self.light = SHINE if deep else WHITE
        self.shadow = SAND_DARK if deep else GRAY
        self.dark = BROWN if deep else K
        self.ink = INK if deep else NAVY
        self.paper = PAPER if deep else WHITE
        self.blue = DEEP_BLUE if deep else NAVY
        self.steel = STEEL if deep else TEAL
        self.steel_light = STEEL_LIGHT if deep else AQUA
        self.red = BRICK if deep else MAROON
        self.green = PINE if deep else GREEN
        self.gold = GOLD if deep else YELLOW
        self.cream = CREAM if deep else SILVER


LOW, HIGH = Look(False), Look(True)


def both(low_name, high_name, draw):
    for look, name in ((LOW, low_name), (HIGH, high_name)):
        write_png(name, draw(look), look.allowed)


# The palette, a 16 by 16 square of its colours in order.
def palette_picture():
    c = Canvas(16, 16, K)
    for i, colour in enumerate(PALETTE):
        c.set(i % 16, i // 16, colour)
    write_png('palette.png', c, PALETTE_SET)


# The frame: a raised outer picture whose middle is the texture of the frame's background, and an inner picture
# for the sunken frames around the page. The 16-colour variants are 48 by 48 with bands of 3; the others have bands
# of 6, lie sunken as drawn, and carry the four raised corners in an extra column at the right.
def texture(c, left, top, right, bottom, look, period):
    for y in range(top, bottom):
        for x in range(left, right):
            u, v = (x - left) % period, (y - top) % period
            grain = (u * 7 + v * 13 + u * v) % 11
            if look.deep:
                colour = look.face if grain > 2 else (look.cream if grain > 0 else (206, 193, 165))
            else:
                colour = look.face if (u + 2 * v) % period else look.face_light
            c.set(x, y, colour)


def frame_picture(look, outer):
    if not look.deep:
        c = Canvas(48, 48, look.face)
        texture(c, 3, 3, 45, 45, look, 6)
        c.bevel(0, 0, 48, 48, look.light, look.shadow, 2)
        c.fill(2, 2, 3, 46, look.face_light if outer else look.shadow)
        c.fill(2, 2, 46, 3, look.face_light if outer else look.shadow)
        c.fill(45, 2, 46, 46, look.dark)
        c.fill(2, 45, 46, 46, look.dark)
        return c
    c = Canvas(54, 48, look.face)
    texture(c, 6, 6, 42, 42, look, 36)
    # As drawn the bands lie sunken: dark at the top and left, light at the bottom and right.
    ramp_dark = (BROWN, SAND_DARK, (189, 174, 148), (206, 193, 165), (214, 200, 173), SAND)
    ramp_light = (SHINE, SAND_LIGHT, CREAM, (214, 200, 173), SAND, SAND)
    for i in range(6):
        c.fill(i, i, 48 - i, i + 1, ramp_dark[i])
        c.fill(i, i, i + 1, 48 - i, ramp_dark[i])
        c.fill(i, 47 - i, 48 - i, 48 - i, ramp_light[i])
        c.fill(47 - i, i + 1, 48 - i, 48 - i, ramp_light[i])
    if not outer:
        c.frame(5, 5, 43, 43, BROWN)
    # Raised corners, 6 by 6 each: top-left, top-right, bottom-left, bottom-right.
    for n in range(4):
        top = n * 6
        for y in range(6):
            for x in range(6):
                light_side = {0: True, 1: x + y < 6, 2: x + y < 6, 3: False}[n]
                depth = min(x, y) if n == 0 else min(5 - x, 5 - y) if n == 3 else (y if n == 1 else x)
                c.set(48 + x, top + y, ramp_light[min(depth, 5)] if light_side else ramp_dark[min(5 - depth, 5)])
    return c


def frame_pictures():
    both('frame-inner16.png', 'frame-inner256.png', lambda look: frame_picture(look, False))
    both('frame-outer16.png', 'frame-outer256.png', lambda look: frame_picture(look, True))


def parchment():
    c = Canvas(32, 32, PAPER)
    for y in range(32):
        for x in range(32):
            grain = (x * 5 + y * 11 + x * y * 3) % 17
            c.set(x, y, PAPER if grain > 3 else (CREAM if grain > 1 else SAND_LIGHT))
    write_png('texture.png', c, PALETTE_SET)


# Tabs: 102 by 28 unselected in the strip (the band shows through palette index 0, its first pixel's colour, black),
# 102 by 29 selected, with rounded top corners in the transparent colour.
STEPS = ('START', 'IMPORT', 'INTERVIEW', 'STEUERPRÜFER', 'DRUCK', 'ZIEL')


def tab(c, left, top, height, look, selected, label, corner):
    face = look.paper if selected else look.face
    c.fill(left, top, left + 102, top + height, face)
    c.fill(left, top, left + 102, top + 1, look.light)
    c.fill(left, top, left + 1, top + height, look.light)
    c.fill(left + 101, top, left + 102, top + height, look.shadow)
    if not selected:
        c.fill(left, top + height - 1, left + 102, top + height, look.shadow)
    for x, y in ((0, 0), (1, 0), (0, 1), (101, 0), (100, 0), (101, 1)):
        c.set(left + x, top + y, corner)
    colour = look.red if selected else look.ink
    c.centred_text(left + 2, top + (height - 7) // 2 + 1, left + 74, label, colour)


def strip(look):
    c = Canvas(618, 28, K)
    for n, label in enumerate(STEPS):
        tab(c, n * 103, 0, 28, look, False, label, K)
    return c


def selected_tab(look, n):
    c = Canvas(102, 29, KEY)
    tab(c, 0, 0, 29, look, True, STEPS[n], KEY)
    return c


def check_marks(look):
    """Six cells of 20 by 20: the mark in the band, the mark on the selected tab, then four of the animation."""
    c = Canvas(120, 20, KEY)
    sizes = (8, 8, 2, 4, 6, 7)
    for cell, size in enumerate(sizes):
        cx, cy = cell * 20 + 10, 10
        colour = look.green if cell != 1 else look.red
        c.line(cx - size, cy, cx - size // 3, cy + size * 2 // 3, colour, 2)
        c.line(cx - size // 3, cy + size * 2 // 3, cx + size, cy - size, colour, 2)
    return c


def sub_area(look, state):
    """Two tabs of 102 by 24 at 0 and 108; the one of the state lies in front."""
    c = Canvas(210, 24, KEY)
    for n, label in enumerate(('FORMULAR', 'THEMEN')):
        left = n * 108
        front = n + 1 == state
        face = look.paper if front else look.face
        c.fill(left, 0, left + 102, 24 if front else 22, face)
        c.fill(left, 0, left + 1, 22, look.light)
        c.fill(left + 101, 0, left + 102, 22, look.dark)
        c.fill(left, 21 if not front else 23, left + 102, 22 if not front else 24, look.shadow)
        c.set(left, 23, KEY)
        c.set(left + 101, 23, KEY)
        c.centred_text(left, 8, left + 102, label, look.red if front else look.ink)
    return c


def tab_pictures():
    both('strip16.png', 'strip256.png', strip)
    for n, ids in enumerate(((120, 121), (125, 126), (130, 131), (135, 136), (140, 141), (150, 151))):
        both(f'tab{ids[0]}.png', f'tab{ids[1]}.png', lambda look, n=n: selected_tab(look, n))
    both('check16.png', 'check256.png', check_marks)
    both('subarea1-16.png', 'subarea1-256.png', lambda look: sub_area(look, 1))
    both('subarea2-16.png', 'subarea2-256.png', lambda look: sub_area(look, 2))


# Buttons. A picture holds its looks side by side, one cell each: normal and pressed; the 256-colour variants of the
# frame's buttons add two frames of the press, those of check boxes three and of radio buttons four. Buttons that
# take their picture from a list have a second row: focused and disabled.
def button_face(c, left, top, width, height, look, state):
    """state: 'normal', 'pressed', 'focus', 'disabled'."""
    face = look.face if state != 'pressed' else look.cream
    c.fill(left, top, left + width, top + height, face)
    if state == 'pressed':
        c.bevel(left, top, left + width, top + height, look.dark, look.light, 1)
        c.bevel(left + 1, top + 1, left + width - 1, top + height - 1, look.shadow, look.face, 1)
    else:
        c.bevel(left, top, left + width, top + height, look.light, look.dark, 1)
        c.bevel(left + 1, top + 1, left + width - 1, top + height - 1, look.face_light, look.shadow, 1)
    if state == 'focus':
        c.frame(left + 3, top + 3, left + width - 3, top + height - 3, look.blue)
    c.set(left, top, KEY)
    c.set(left + width - 1, top, KEY)
    c.set(left, top + height - 1, KEY)
    c.set(left + width - 1, top + height - 1, KEY)


def list_button(look, width, height):
    c = Canvas(width * 2, height * 2, KEY)
    for (column, row), state in (((0, 0), 'normal'), ((1, 0), 'pressed'), ((0, 1), 'focus'), ((1, 1), 'disabled')):
        button_face(c, column * width, row * height, width, height, look, state)
    return c


def icon_button(look, width, height, cells, symbol):
    c = Canvas(width * cells, height, KEY)
    for cell in range(cells):
        pressed = cell > 0
        left = cell * width
        button_face(c, left, 0, width, height, look, 'pressed' if pressed else 'normal')
        shift = min(cell, 1) + (1 if cell == cells - 1 and cells > 2 else 0)
        symbol(c, left + shift, shift, width, height, look)
    return c


def symbol_help(c, left, top, width, height, look):
    cx, cy = left + width // 2, top + height // 2
    c.disc(cx, cy, 11, look.blue)
    c.text(cx - 4, cy - 7, '?', WHITE if not look.deep else SHINE, 2)


def symbol_assessment(c, left, top, width, height, look):
    cx = left + width // 2
    c.fill(cx - 9, top + 6, cx + 9, top + height - 6, look.paper)
    c.frame(cx - 9, top + 6, cx + 9, top + height - 6, look.dark)
    for y in range(top + 10, top + height - 9, 4):
        c.fill(cx - 6, y, cx + 6, y + 1, look.steel)
    c.disc(cx + 6, top + height - 9, 4, look.red)


def symbol_calculator(c, left, top, width, height, look):
    cx = left + width // 2
    c.fill(cx - 9, top + 5, cx + 9, top + height - 5, look.steel)
    c.frame(cx - 9, top + 5, cx + 9, top + height - 5, look.dark)
    c.fill(cx - 6, top + 8, cx + 6, top + 13, look.paper)
    for row in range(3):
        for column in range(3):
            x, y = cx - 6 + column * 5, top + 16 + row * 5
            c.fill(x, y, x + 3, y + 3, look.light)


def symbol_forms(c, left, top, width, height, look):
    cx = left + width // 2
    for shift, colour in ((4, look.cream), (0, look.paper)):
        c.fill(cx - 10 + shift, top + 5 + shift // 2, cx + 6 + shift, top + height - 7 + shift // 2, colour)
        c.frame(cx - 10 + shift, top + 5 + shift // 2, cx + 6 + shift, top + height - 7 + shift // 2, look.dark)
    for y in range(top + 10, top + height - 10, 3):
        c.fill(cx - 7, y, cx + 3, y + 1, look.red)


def symbol_again(c, left, top, width, height, look):
    """A circling arrow: check once more."""
    import math
    cx, cy = left + width // 2, top + height // 2
    for degree in range(40, 340, 2):
        angle = math.radians(degree)
        x, y = round(cx + 9 * math.cos(angle)), round(cy - 9 * math.sin(angle))
        c.fill(x - 1, y - 1, x + 2, y + 2, look.blue)
    tip_x, tip_y = round(cx + 9 * math.cos(math.radians(40))), round(cy - 9 * math.sin(math.radians(40)))
    for i in range(5):
        c.fill(tip_x - 4 + i, tip_y - 5 + i, tip_x + 5 - i, tip_y - 4 + i, look.blue)


def symbol_onward(c, left, top, width, height, look):
    """Two arrow heads: on past the findings."""
    cx, cy = left + width // 2, top + height // 2
    for shift in (-7, 2):
        for i in range(7):
            c.fill(cx + shift + i, cy - 6 + i, cx + shift + i + 2, cy + 7 - i, look.green)


def symbol_arrow(direction):
    def draw(c, left, top, width, height, look):
        cx, cy = left + width // 2, top + height // 2
        for i in range(8):
            span = 7 - i
            x = cx - 2 + i if direction > 0 else cx + 2 - i
            c.fill(x, cy - span, x + 1, cy + span + 1, look.blue)
        x0, x1 = (cx - 10, cx - 2) if direction > 0 else (cx + 3, cx + 11)
        c.fill(x0, cy - 2, x1, cy + 3, look.blue)
    return draw


def half_button(look, forward):
    """Next and Back of the question pages lie one over the other at one place, each shaped as its half of a
    64 by 36 cell: Back the left, Next the right, the rest transparent so that a click there reaches the other."""
    c = Canvas(128, 36, KEY)
    for cell in range(2):
        left = cell * 64 + (33 if forward else 0)
        button_face(c, left, 0, 31, 36, look, 'pressed' if cell else 'normal')
        symbol_arrow(1 if forward else -1)(c, left + cell, cell, 31, 36, look)
    return c


def check_box(look, cells):
    c = Canvas(16 * cells, 16, KEY)
    for cell in range(cells):
        left = cell * 16
        c.fill(left + 1, 1, left + 15, 15, look.paper)
        c.bevel(left + 1, 1, left + 15, 15, look.shadow, look.light, 1)
        c.frame(left + 2, 2, left + 14, 14, look.dark)
        if cell > 0:
            size = 4 if cell == cells - 1 or cells == 2 else cell + 1
            c.line(8 + left - size, 8, left + 7, 8 + size // 2 + 1, look.ink, 2)
            c.line(left + 7, 8 + size // 2 + 1, left + 8 + size, 8 - size, look.ink, 2)
    return c


def radio_button(look, cells):
    c = Canvas(16 * cells, 16, KEY)
    for cell in range(cells):
        cx = cell * 16 + 8
        c.disc(cx - 0.5, 7.5, 7, look.shadow)
        c.disc(cx - 0.5, 7.5, 6, look.dark)
        c.disc(cx - 0.5, 7.5, 5, look.paper)
        if cell > 0:
            radius = 2.5 if cell == cells - 1 or cells == 2 else cell * 0.6
            c.disc(cx - 0.5, 7.5, radius, look.ink)
    return c


def button_pictures():
    for (low, high), width in (((200, 201), 88), ((202, 203), 124), ((204, 205), 180),
                               ((210, 211), 64), ((212, 213), 100), ((214, 215), 160)):
        both(f'button{low}.png', f'button{high}.png', lambda look, width=width: list_button(look, width, 26))
    for (low, high), symbol in (((260, 261), symbol_help), ((262, 263), symbol_assessment),
                                ((264, 265), symbol_calculator), ((266, 267), symbol_forms)):
        both(f'frame{low}.png', f'frame{high}.png',
             lambda look, symbol=symbol: icon_button(look, 48, 36, 4 if look.deep else 2, symbol))
    for (low, high), forward in (((180, 181), True), ((185, 186), False)):
        both(f'qa{low}.png', f'qa{high}.png', lambda look, forward=forward: half_button(look, forward))
    for (low, high), symbol in (((240, 241), symbol_again), ((242, 243), symbol_onward)):
        both(f'qa{low}.png', f'qa{high}.png', lambda look, symbol=symbol: icon_button(look, 56, 36, 2, symbol))
    both('radio60.png', 'radio61.png', lambda look: radio_button(look, 6 if look.deep else 2))
    both('check62.png', 'check63.png', lambda look: check_box(look, 5 if look.deep else 2))
    both('check65.png', 'check66.png', lambda look: check_box(look, 5 if look.deep else 2))


def plates(look):
    """Four cells of 66 by 30 one above the other: the plates under the frame's buttons, with their names."""
    c = Canvas(66, 120, KEY)
    for n, label in enumerate(('HILFE', 'BESCHEID', 'RECHNER', 'FORMULARE')):
        top = n * 30
        c.fill(2, top + 2, 64, top + 28, look.shadow)
        c.fill(3, top + 3, 63, top + 27, look.cream if look.deep else look.face)
        c.bevel(2, top + 2, 64, top + 28, look.dark, look.light, 1)
        c.centred_text(2, top + 18, 64, label, look.ink)
    return c


# The pictures of the screens, 96 by 96 unless said.
def scene(look, draw, width=96, height=96):
    c = Canvas(width, height, KEY)
    draw(c, look)
    return c


def sheet(c, look, left, top, width, height, lines=True):
    c.fill(left + 3, top + 3, left + width + 3, top + height + 3, look.shadow)
    c.fill(left, top, left + width, top + height, look.paper)
    c.frame(left, top, left + width, top + height, look.dark)
    if lines:
        for y in range(top + 8, top + height - 6, 6):
            c.fill(left + 6, y, left + width - 6, y + 1, look.steel)
        c.fill(left + 6, top + 4, left + width // 2, top + 6, look.red)


def welcome(c, look):
    sheet(c, look, 14, 10, 60, 76)
    c.text(30, 64, '1996', look.red)
    c.disc(70, 24, 14, look.gold)
    c.disc(70, 24, 10, look.face_light)
    c.text(64, 21, 'W', look.ink)


def importing(c, look):
    c.fill(8, 40, 88, 88, look.gold)
    c.frame(8, 40, 88, 88, look.dark)
    c.fill(8, 32, 40, 40, look.gold)
    c.frame(8, 32, 40, 40, look.dark)
    sheet(c, look, 50, 6, 34, 44, False)
    c.fill(24, 14, 44, 20, look.blue)
    for i in range(8):
        c.fill(36 + i, 9 + i, 37 + i, 25 - i, look.blue)


def interview(c, look):
    c.disc(48, 42, 36, look.ink)
    c.disc(48, 42, 34, look.steel_light)
    for i in range(14):
        c.fill(24 + i, 70 + i, 28 + i, 71 + i, look.ink)
        c.fill(26 + i, 70 + i // 2, 40, 71 + i // 2, look.steel_light)
    c.text(36, 22, '?', look.red, 4)


def auditor(c, look):
    sheet(c, look, 8, 6, 56, 72)
    c.disc(58, 50, 22, look.dark)
    c.disc(58, 50, 18, look.steel_light)
    c.line(72, 66, 88, 86, look.dark, 5)


def printer(c, look):
    sheet(c, look, 26, 4, 44, 36, True)
    c.fill(8, 36, 88, 72, look.face)
    c.bevel(8, 36, 88, 72, look.light, look.dark, 2)
    c.fill(20, 44, 76, 48, look.dark)
    c.fill(70, 60, 78, 64, look.green)
    sheet(c, look, 22, 62, 52, 28, True)


def goal(c, look):
    c.fill(20, 8, 24, 92, look.dark)
    for row in range(5):
        for column in range(7):
            colour = look.dark if (row + column) % 2 else look.paper
            c.fill(24 + column * 8, 8 + row * 8, 32 + column * 8, 16 + row * 8, colour)
    c.fill(8, 88, 60, 92, look.green)


def media(c, look):
    c.fill(6, 24, 90, 72, look.dark)
    for x in range(10, 88, 10):
        c.fill(x, 27, x + 5, 31, look.paper)
        c.fill(x, 65, x + 5, 69, look.paper)
    c.fill(14, 34, 46, 62, look.steel_light)
    c.fill(50, 34, 82, 62, look.gold)


def sliding_sheet(c, look):
    sheet(c, look, 4, 4, 36, 44)


def sliding_arrow(c, look):
    """An arrow that points down to the left, toward the button it slides to."""
    c.line(30, 4, 12, 22, look.red, 4)
    for y in range(14, 33):
        c.fill(3, y, 3 + (y - 13), y + 1, look.red)


def media_button(look, draw):
    c = Canvas(128, 64, KEY)
    for cell in range(2):
        left = cell * 64
        button_face(c, left, 0, 64, 64, look, 'pressed' if cell else 'normal')
        draw(c, look, left + cell, cell)
    return c


def film(c, look, left, top):
    c.fill(left + 12, top + 18, left + 52, top + 46, look.dark)
    for x in range(left + 14, left + 50, 8):
        c.fill(x, top + 20, x + 4, top + 23, look.paper)
        c.fill(x, top + 41, x + 4, top + 44, look.paper)
    c.fill(left + 18, top + 26, left + 46, top + 38, look.steel_light)


def tour(c, look, left, top):
    film(c, look, left, top)
    for i in range(6):
        c.fill(left + 28 + i, top + 27 + i, left + 29 + i, top + 37 - i, look.red)


def book(colour):
    def draw(c, look, left, top):
        c.fill(left + 16, top + 12, left + 48, top + 52, colour(look))
        c.frame(left + 16, top + 12, left + 48, top + 52, look.dark)
        c.fill(left + 20, top + 12, left + 22, top + 52, look.dark)
        c.fill(left + 26, top + 20, left + 44, top + 24, look.paper)
    return draw


def screen_pictures():
    for (low, high), draw in (((302, 303), welcome), ((304, 305), importing), ((306, 307), interview),
                              ((308, 309), auditor), ((310, 311), printer), ((312, 313), goal),
                              ((314, 315), media)):
        both(f'scene{low}.png', f'scene{high}.png', lambda look, draw=draw: scene(look, draw))
    both('slide330.png', 'slide331.png', lambda look: scene(look, sliding_sheet, 44, 52))
    both('slide332.png', 'slide333.png', lambda look: scene(look, sliding_arrow, 36, 36))
    for (low, high), draw in (((270, 271), film), ((272, 273), tour), ((274, 275), book(lambda look: look.red)),
                              ((276, 277), book(lambda look: look.green))):
        both(f'media{low}.png', f'media{high}.png', lambda look, draw=draw: media_button(look, draw))
    for (low, high), symbol in (((216, 217), symbol_help), ((218, 219), symbol_forms)):
        both(f'welcome{low}.png', f'welcome{high}.png',
             lambda look, symbol=symbol: icon_button(look, 48, 36, 2, symbol))


def topic_marks():
    """Lines of the topics list: not done, done, each also on the blue of a selected line."""
    for name, done, selected in (('topic221.png', False, False), ('topic222.png', True, False),
                                 ('topic223.png', False, True), ('topic224.png', True, True)):
        c = Canvas(14, 14, BLUE if selected else (255, 239, 181))
        c.fill(2, 2, 12, 12, WHITE)
        c.frame(2, 2, 12, 12, K)
        if done:
            c.line(4, 7, 6, 9, GREEN, 2)
            c.line(6, 9, 10, 4, GREEN, 2)
        write_png(name, c, PALETTE_SET)


def field_picture(look):
    c = Canvas(40, 64, KEY)
    c.fill(14, 6, 26, 50, look.gold)
    c.frame(14, 6, 26, 50, look.dark)
    c.fill(14, 2, 26, 8, look.red)
    for i in range(6):
        c.fill(15 + i, 50 + i, 25 - i, 51 + i, look.cream if i < 4 else look.dark)
    return c


def itemize_buttons():
    """The small button beside a field whose amount comes from an itemization: normal and pressed."""
    for name, pressed in (('itemize1060.png', False), ('itemize1061.png', True)):
        c = Canvas(14, 14, SILVER)
        if pressed:
            c.bevel(0, 0, 14, 14, K, WHITE)
            c.bevel(1, 1, 13, 13, GRAY, SILVER)
        else:
            c.bevel(0, 0, 14, 14, WHITE, K)
            c.bevel(1, 1, 13, 13, SILVER, GRAY)
        shift = 1 if pressed else 0
        for x in (3, 6, 9):
            c.fill(x + shift, 8 + shift, x + 2 + shift, 10 + shift, K)
        write_png(name, c, set(VGA))


def form_cursor():
    """A hand that points, 32 by 32, its finger tip the hot spot at (9, 1)."""
    rows = [[None] * 32 for _ in range(32)]
    shape = [
        "........XX......", ".......X..X.....", ".......X..X.....", ".......X..X.....", ".......X..XXX...",
        ".......X..X..XX.", "....XX.X..X..X.X", "...X..XX.....X.X", "...X...X.......X", "....X..........X",
        ".....X.........X", ".....X........X.", "......X.......X.", "......X......X..", ".......XXXXXXX..",
    ]
    for y, line in enumerate(shape):
        for x, mark in enumerate(line):
            if mark == 'X':
                rows[y][x + 1] = K
    for y, line in enumerate(shape):
        marks = [x for x, mark in enumerate(line) if mark == 'X']
        if len(marks) >= 2:
            for x in range(marks[0] + 1, marks[-1]):
                if line[x] != 'X' and rows[y][x + 1] is None:
                    rows[y][x + 1] = WHITE
    write_rgba_png('cursor.png', rows, 32, 32)


if __name__ == '__main__':
    palette_picture()
    frame_pictures()
    parchment()
    tab_pictures()
    both('plates16.png', 'plates256.png', plates)
    button_pictures()
    screen_pictures()
    topic_marks()
    both('field230.png', 'field231.png', field_picture)
    itemize_buttons()
    form_cursor()
