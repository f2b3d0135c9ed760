#!/usr/bin/env python3
"""Draws the pictures of the help centre with the shell's drawing kit and writes them beside this script.

Each button picture is a grid of two by two looks (normal, pressed; focused, disabled) on magenta, the colour that
the buttons leave out; 1004 is the centre's background, on which the buttons stand."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'pictures'))
import draw  # noqa: E402
from draw import Canvas, K, WHITE, YELLOW, NAVY, TEAL, SILVER, GRAY, FUCHSIA, MAROON, GREEN  # noqa: E402

WIDTH, HEIGHT = 72, 96
HERE = '../helpcentre/'


def look(c, left, top, face, edge, words, emblem, pressed=False, focused=False):
    shift = 2 if pressed else 0
    c.fill(left + 4, top + 4, left + WIDTH - 4, top + HEIGHT - 4, edge)
    c.fill(left + 6 + shift, top + 6 + shift, left + WIDTH - 6 + shift, top + HEIGHT - 6 + shift, face)
    emblem(c, left + 36 + shift, top + 34 + shift)
    y = top + 66 + shift
    for word in words:
        c.text(left + (WIDTH - draw.text_width(word)) // 2 + shift, y, word, edge)
        y += 9
    if focused:
        c.frame(left + 2, top + 2, left + WIDTH - 2, top + HEIGHT - 2, YELLOW)


def button(name, face, edge, words, emblem):
    c = Canvas(2 * WIDTH, 2 * HEIGHT, FUCHSIA)
    look(c, 0, 0, face, edge, words, emblem)
    look(c, WIDTH, 0, face, edge, words, emblem, pressed=True)
    look(c, 0, HEIGHT, face, edge, words, emblem, focused=True)
    look(c, WIDTH, HEIGHT, SILVER, GRAY, words, emblem)
    draw.write_png(HERE + name, c)


def question(c, x, y):
    c.disc(x, y, 18, NAVY)
    c.disc(x, y, 15, WHITE)
    c.fill(x - 6, y - 10, x + 6, y - 6, NAVY)
    c.fill(x + 3, y - 8, x + 7, y, NAVY)
    c.fill(x - 2, y - 2, x + 5, y + 2, NAVY)
    c.fill(x - 2, y, x + 2, y + 5, NAVY)
    c.fill(x - 2, y + 8, x + 2, y + 12, NAVY)


def book(colour):
    def emblem(c, x, y):
        c.fill(x - 16, y - 18, x + 16, y + 18, colour)
        c.fill(x - 12, y - 14, x + 14, y + 14, WHITE)
        for row in range(y - 10, y + 12, 4):
            c.fill(x - 8, row, x + 10, row + 1, GRAY)
        c.fill(x - 16, y - 18, x - 12, y + 18, K)
    return emblem


def film(c, x, y):
    c.fill(x - 18, y - 14, x + 18, y + 14, K)
    for hole in range(x - 16, x + 16, 6):
        c.fill(hole, y - 12, hole + 3, y - 9, WHITE)
        c.fill(hole, y + 9, hole + 3, y + 12, WHITE)
    c.fill(x - 12, y - 7, x + 12, y + 7, TEAL)


def background():
    c = Canvas(360, 160, SILVER)
    for y in range(160):
        c.fill(0, y, 360, y + 1, (0, 0, 96 + y * 3 // 5))
    c.text(12, 142, 'HILFEZENTRUM', WHITE, 2)
    draw.write_png(HERE + 'background.png', c)


if __name__ == '__main__':
    button('taxhelp.png', WHITE, NAVY, ['STEUER-', 'HILFE'], question)
    button('saving.png', WHITE, GREEN, ['STEUER', 'SPAREN'], book(GREEN))
    button('strategies.png', WHITE, MAROON, ['STRATE-', 'GIEN'], book(MAROON))
    button('videos.png', WHITE, TEAL, ['VIDEO-', 'BIBLIO-', 'THEK'], film)
    background()
