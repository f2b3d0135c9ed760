#!/usr/bin/env python3
"""Draws the tax auditor's pictures with the shell's drawing kit (draw.py) and writes them beside this script.

The banners lie on magenta, the colour that the window leaves out (string 11156)."""

import draw
from draw import Canvas, K, WHITE, RED, YELLOW, BLUE, NAVY, MAROON, FUCHSIA, GRAY, OLIVE, write_png

BANNER_WIDTH, BANNER_HEIGHT = 160, 36


def icon():
    c = Canvas(32, 32, None)
    draw.draw_auditor(c)
    write_png('auditor.png', c)


def banner(name, face, edge, sign, words):
    c = Canvas(BANNER_WIDTH, BANNER_HEIGHT, FUCHSIA)
    c.disc(17, 17, 15, edge)
    c.disc(17, 17, 13, face)
    if sign == '!':
        c.fill(15, 7, 20, 21, edge)
        c.fill(15, 24, 20, 28, edge)
    else:
        c.fill(15, 7, 20, 11, edge)
        c.fill(15, 14, 20, 28, edge)
    c.text(40, 11, words, K, 2)
    write_png(name, c)


if __name__ == '__main__':
    icon()
    banner('auditormust.png', RED, MAROON, '!', 'FEHLER')
    banner('auditorshould.png', YELLOW, OLIVE, '!', 'PRÜFEN')
    banner('auditorinfo.png', WHITE, NAVY, 'i', 'HINWEIS')
