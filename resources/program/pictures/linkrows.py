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


def tree_row(name, kind, last, expanded, accounting=False):
    """A row of the link list: the elbow to its parent (down to the next sibling unless it is the last), its expand
    box, and its picture: a folder of categories, a person's class, a transaction (an account: a ledger)."""
    c = Canvas(SIZE, SIZE, WHITE)
    for y in range(0, 8 if last else SIZE, 2):
        c.set(3, y, GRAY)
    for x in range(3, 8, 2):
        c.set(x, 8, GRAY)
    if kind != 'transaction':
        c.box(0, 4, 7, 11, WHITE, GRAY)
        c.fill(1, 7, 6, 8, K)
        if not expanded:
            c.fill(3, 5, 4, 10, K)
    if kind == 'category':
        c.box(8, 5, 16, 13, YELLOW, OLIVE)
        c.fill(8, 4, 11, 5, OLIVE)
    elif kind == 'class':
        c.disc(12, 6, 2, NAVY)
        c.fill(9, 9, 16, 14, NAVY)
    elif accounting:
        c.box(8, 3, 16, 14, WHITE, K)
        c.fill(11, 3, 12, 14, GRAY)
    else:
        c.box(8, 4, 16, 12, WHITE, K)
        c.fill(10, 7, 14, 8, GRAY)
    write_png(name, c)


def connector(name):
    c = Canvas(SIZE, SIZE, WHITE)
    for y in range(0, SIZE, 2):
        c.set(3, y, GRAY)
    write_png(name, c)


if __name__ == '__main__':
    # Bitmaps 24240 + 1 for the last child, + 2 while expanded: transactions 24240, classes 24244, categories 24248,
    # the accounting program's accounts 24272.
    for base, kind in ((0, 'transaction'), (4, 'class'), (8, 'category')):
        for state in range(4):
            tree_row('linkrow%02d.png' % (base + state), kind, state & 1, state & 2)
    for state in range(2):
        tree_row('linkrow%02d.png' % (32 + state), 'transaction', state & 1, False, True)
    connector('linkconnector.png')
    section('linksectionopen.png', True)
    section('linksectionshut.png', False)
    line('linkline.png')
