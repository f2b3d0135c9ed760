#!/usr/bin/env python3
"""Draws the rows of the link dialog's line list with the shell's drawing kit (draw.py): a form (section) open and
shut, each with its expand box, and a line of a form. White is the background the list leaves out."""

import draw
from draw import Canvas, K, WHITE, GRAY, NAVY, YELLOW, OLIVE, write_png

SIZE = 16


def expand_box(c, open_):
    c.box(0, 4, 9, 13, WHITE, GRAY)
    c.fill(2, 8, 7, 9, K)
    if not open_:
        c.fill(4, 6, 5, 11, K)


def section(name, open_):
    c = Canvas(SIZE, SIZE, WHITE)
    expand_box(c, open_)
    # A folder of forms, open or shut.
    c.box(10, 5, 16, 14, YELLOW, OLIVE)
    c.fill(10, 4, 13, 5, OLIVE)
    if open_:
        c.fill(11, 9, 16, 10, OLIVE)
    write_png(name, c)


def line(name):
    c = Canvas(SIZE, SIZE, WHITE)
    # A sheet with the line marked on it.
    c.box(4, 2, 14, 15, WHITE, K)
    for y in (5, 8, 11):
        c.fill(6, y, 12, y + 1, GRAY)
    c.fill(6, 8, 12, 9, NAVY)
    write_png(name, c)


if __name__ == '__main__':
    section('linksectionopen.png', True)
    section('linksectionshut.png', False)
    line('linkline.png')
