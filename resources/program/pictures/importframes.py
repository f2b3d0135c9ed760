#!/usr/bin/env python3
"""Draws the picture of the import's progress dialog: four frames of a sheet of figures that moves into a form, side by
side on the dialog's grey. Uses the canvas of draw.py; run it again after a change."""

from draw import Canvas, write_png, SILVER, WHITE, GRAY, NAVY, TEAL, K


def import_frames():
    strip = Canvas(32 * 4, 32, SILVER)
    for frame in range(4):
        left = 32 * frame
        # The form, on the right, with its lines.
        strip.box(left + 16, 4, left + 29, 28, GRAY)
        strip.fill(left + 17, 5, left + 28, 27, WHITE)
        for row in range(4):
            strip.fill(left + 19, 8 + row * 5, left + 26, 8 + row * 5, NAVY if row < frame + 1 else GRAY)
        # The sheet of the finance program, moving towards the form.
        x = left + 2 + frame * 3
        strip.box(x, 10, x + 9, 22, K)
        strip.fill(x + 1, 11, x + 8, 21, TEAL)
        for row in range(3):
            strip.fill(x + 2, 13 + row * 3, x + 7, 13 + row * 3, WHITE)
    write_png('importframes.png', strip)


if __name__ == '__main__':
    import_frames()
