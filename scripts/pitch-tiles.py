#!/usr/bin/env python3
"""Cuts the field match's pitch into the tiles under assets/sprites/match/ (pitch_*.svg).

The pitch is one drawing in world units (1 unit = 100 px): field of play x -3.4..3.4 and
y -10..10, surroundings x -4.2..4.2 and y -11.6..12.6. Only four tiles are stored: the end of
the pitch (drawn again, flipped, at the bottom), the plain stretch between end and centre (also
flipped), the centre and the stands behind the top goal. Grass stripes and side boards are laid
out symmetrically about the halfway line so the flipped tiles join their neighbours. Each tile
overlaps its neighbours by 2 px so no seam shows. assets/prefabs/MatchPitch.json places them.

Run from the repository's root after changing anything here: python3 scripts/pitch-tiles.py
"""
import math
import os

PX = 100.0
LEFT, RIGHT = -4.2, 4.2
HALF_W, HALF_H = 3.4, 10.0
OVERLAP = 2  # px above and below each tile

INK = "#0b132b"
GRASS = ("#1e7a34", "#24903d")  # stripe centred on even, on odd whole units
LINE = 'fill="#ffffff" fill-opacity="0.9"'
BOARDS = ["#e63946", "#ffc83d", "#2e4a86", "#2db34a", "#ffffff", "#e63946", "#2e4a86", "#ffc83d"]

BOARD_BOTTOM, BOARD_TOP = 11.05, 11.5  # advertising boards behind the goal line
SIDE_BOARD = 0.18  # width of the boards along the touchlines, at the far edges


class Tile:
    def __init__(self, name, bottom, top):
        self.name, self.bottom, self.top = name, bottom, top
        self.parts = []

    def px(self, x, y):
        return (x - LEFT) * PX, (self.top - y) * PX + OVERLAP

    def rect(self, x0, y0, x1, y1, attrs):
        """A world rectangle, clipped to the tile (with its overlap)."""
        lo, hi = self.bottom - OVERLAP / PX, self.top + OVERLAP / PX
        y0, y1 = max(min(y0, y1), lo), min(max(y0, y1), hi)
        if y1 <= y0:
            return
        ax, ay = self.px(min(x0, x1), y1)
        w, h = abs(x1 - x0) * PX, (y1 - y0) * PX
        self.parts.append(f'<rect x="{ax:.1f}" y="{ay:.1f}" width="{w:.1f}" height="{h:.1f}" {attrs}/>')

    def touches(self, y0, y1):
        return max(y0, y1) >= self.bottom - 0.2 and min(y0, y1) <= self.top + 0.2

    def raw(self, y0, y1, text):
        if self.touches(y0, y1):
            self.parts.append(text)

    def svg(self):
        w = (RIGHT - LEFT) * PX
        h = (self.top - self.bottom) * PX + 2 * OVERLAP
        return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<!-- Made by scripts/pitch-tiles.py: world y {self.bottom} to {self.top}. -->\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{w:.0f}" '
                f'height="{h:.0f}" viewBox="0 0 {w:.0f} {h:.0f}">\n  '
                + "\n  ".join(self.parts) + "\n</svg>\n")


def line_rect(t, x0, y0, x1, y1, width=0.06):
    """A painted line from (x0, y0) to (x1, y1), horizontal or vertical."""
    hw = width / 2
    t.rect(min(x0, x1) - hw, min(y0, y1) - hw, max(x0, x1) + hw, max(y0, y1) + hw, LINE)


def grass(t, top):
    for k in range(math.floor(t.bottom) - 1, math.ceil(top) + 2):
        t.rect(LEFT, k - 0.5, RIGHT, k + 0.5, f'fill="{GRASS[k % 2]}"')
    # Outside the lines the grass is a shade darker.
    t.rect(LEFT, -HALF_H, -HALF_W - 0.03, HALF_H, f'fill="{INK}" fill-opacity="0.1"')
    t.rect(HALF_W + 0.03, -HALF_H, RIGHT, HALF_H, f'fill="{INK}" fill-opacity="0.1"')
    t.rect(LEFT, HALF_H + 0.03, RIGHT, top, f'fill="{INK}" fill-opacity="0.1"')


def side_boards(t, top):
    for x0, x1 in ((LEFT, LEFT + SIDE_BOARD), (RIGHT - SIDE_BOARD, RIGHT)):
        t.rect(x0, t.bottom - 1, x1, top, f'fill="{INK}"')
        t.rect(x0 + 0.03, t.bottom - 1, x1 - 0.03, top, 'fill="#2e4a86"')
        for k in range(math.floor(t.bottom) - 1, math.ceil(top) + 1):
            c = k + 0.5  # pills centred on half units: the same pattern both ways up
            if c + 0.35 <= top:
                t.rect(x0 + 0.07, c - 0.35, x1 - 0.07, c + 0.35, f'fill="{INK}" fill-opacity="0.3"')


def touchlines(t, top):
    line_rect(t, -HALF_W, t.bottom - 1, -HALF_W, min(top, HALF_H))
    line_rect(t, HALF_W, t.bottom - 1, HALF_W, min(top, HALF_H))


def end_tile():
    t = Tile("pitch_end", 6.0, 11.6)
    grass(t, BOARD_BOTTOM)
    touchlines(t, HALF_H)
    side_boards(t, BOARD_BOTTOM)
    line_rect(t, -HALF_W, HALF_H, HALF_W, HALF_H)
    # Penalty area, goal area, spot and arc.
    for x0, y0, x1, y1 in ((-2.0, 8.2, -2.0, 10), (2.0, 8.2, 2.0, 10), (-2.0, 8.2, 2.0, 8.2),
                           (-1.4, 9.5, -1.4, 10), (1.4, 9.5, 1.4, 10), (-1.4, 9.5, 1.4, 9.5)):
        line_rect(t, x0, y0, x1, y1)
    sx, sy = t.px(0, 8.8)
    t.parts.append(f'<circle cx="{sx:.1f}" cy="{sy:.1f}" r="5" {LINE}/>')
    r, dy = 0.9, 0.6
    dx = math.sqrt(r * r - dy * dy)
    ax, ay = t.px(-dx, 8.2)
    bx, by = t.px(dx, 8.2)
    t.parts.append(f'<path d="M {ax:.1f} {ay:.1f} A {r * PX:.1f} {r * PX:.1f} 0 0 0 {bx:.1f} {by:.1f}" '
                   f'fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="6"/>')
    # Corner arcs (the flags are sprites of their own: a flipped tile would hang them upside down).
    for side in (-1, 1):
        ex, ey = t.px(side * (HALF_W - 0.25), HALF_H)
        fx, fy = t.px(side * HALF_W, HALF_H - 0.25)
        sweep = 0 if side < 0 else 1
        t.parts.append(f'<path d="M {ex:.1f} {ey:.1f} A 25 25 0 0 {sweep} {fx:.1f} {fy:.1f}" '
                       f'fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="5"/>')
    # Advertising boards behind the goal: coloured blocks, each with a dark pill.
    t.rect(LEFT, BOARD_BOTTOM - 0.08, RIGHT, BOARD_BOTTOM, 'fill="#000000" fill-opacity="0.25"')
    t.rect(LEFT, BOARD_BOTTOM, RIGHT, BOARD_TOP, f'fill="{INK}"')
    width = (RIGHT - LEFT) / len(BOARDS)
    for i, colour in enumerate(BOARDS):
        x0 = LEFT + i * width
        t.rect(x0 + 0.02, BOARD_BOTTOM + 0.04, x0 + width - 0.02, BOARD_TOP - 0.04, f'fill="{colour}"')
        px0, py0 = t.px(x0 + 0.14, BOARD_TOP - 0.16)
        t.parts.append(f'<rect x="{px0:.1f}" y="{py0:.1f}" width="{(width - 0.28) * PX:.1f}" height="13" rx="6.5" '
                       f'fill="{INK}" fill-opacity="0.25"/>')
    t.rect(LEFT, BOARD_TOP, RIGHT, t.top, 'fill="#14213d"')
    return t


def mid_tile():
    t = Tile("pitch_mid", 1.2, 6.0)
    grass(t, t.top + 1)
    touchlines(t, t.top + 1)
    side_boards(t, t.top + 1)
    return t


def centre_tile():
    t = Tile("pitch_centre", -1.2, 1.2)
    grass(t, t.top + 1)
    touchlines(t, t.top + 1)
    side_boards(t, t.top + 1)
    line_rect(t, -HALF_W, 0, HALF_W, 0)
    cx, cy = t.px(0, 0)
    t.parts.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="100" fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="6"/>')
    t.parts.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="6" {LINE}/>')
    return t


def stands_tile():
    t = Tile("pitch_stands", 11.6, 12.6)
    t.rect(LEFT, t.bottom - 1, RIGHT, t.top + 1, 'fill="#14213d"')
    colours = ["#e63946", "#ffc83d", "#f1faee", "#4a7bd0", "#2db34a", "#f4a261", "#aab4d0"]
    for row, y in enumerate((12.45, 12.2, 11.95)):
        t.rect(LEFT, y - 0.13, RIGHT, y + 0.02, f'fill="#1f3160"')
        n = 0
        x = LEFT + 0.12 + (0.09 if row % 2 else 0)
        while x < RIGHT:
            px, py = t.px(x, y)
            c = colours[(n * 5 + row * 3) % len(colours)]
            t.parts.append(f'<circle cx="{px:.1f}" cy="{py - 4:.1f}" r="6.5" fill="{c}"/>')
            t.parts.append(f'<circle cx="{px:.1f}" cy="{py - 13:.1f}" r="4.6" fill="#d9a77f"/>')
            x += 0.19
            n += 1
    t.rect(LEFT, 11.6, RIGHT, 11.7, f'fill="{INK}"')
    t.rect(LEFT, 11.7, RIGHT, 11.74, 'fill="#aab4d0" fill-opacity="0.6"')
    return t


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites", "match")
    for tile in (end_tile(), mid_tile(), centre_tile(), stands_tile()):
        with open(os.path.join(folder, tile.name + ".svg"), "w") as out:
            out.write(tile.svg())


if __name__ == "__main__":
    main()
