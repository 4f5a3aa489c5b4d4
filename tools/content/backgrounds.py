"""Soft patterns drawn behind the category tree and the level screen, one per subcategory:
theme shapes scattered over a transparent sheet, in the subcategory's colour at low opacity, so the
menu's own background shows through and every text on it keeps its contrast.

The sheet is as wide as the canvas (870 units) and as tall as the tallest phone screen it meets,
so it is shown unscaled, centred, and never has to repeat."""
import math
import random

WIDTH, HEIGHT = 870, 1900
# Opacity of the shapes: low enough that dark text on them keeps well above 4.5:1.
SHAPE_OPACITY = 0.13
CELL = 145


def _leaf():
    return '<path d="M0 -46 C34 -30 34 24 0 46 C-34 24 -34 -30 0 -46 Z M0 -30 V40" fill="%(c)s" stroke="%(c)s" stroke-width="4"/>'


def _flower():
    petals = "".join('<circle cx="%.1f" cy="%.1f" r="16" fill="%%(c)s"/>' % (26 * math.cos(a), 26 * math.sin(a))
                     for a in (2 * math.pi * k / 5 for k in range(5)))
    return petals + '<circle r="13" fill="none" stroke="%(c)s" stroke-width="6"/>'


def _paw():
    toes = "".join('<ellipse cx="%d" cy="%d" rx="10" ry="13" fill="%%(c)s"/>' % (x, y)
                   for x, y in ((-30, -14), (-11, -32), (11, -32), (30, -14)))
    return toes + '<path d="M-24 22 C-24 0 24 0 24 22 C24 40 -24 40 -24 22 Z" fill="%(c)s"/>'


def _apple():
    return ('<path d="M0 -24 C-20 -40 -46 -24 -42 6 C-38 36 -14 48 0 38 C14 48 38 36 42 6 C46 -24 20 -40 0 -24 Z" fill="%(c)s"/>'
            '<path d="M2 -28 C4 -40 10 -46 18 -50" fill="none" stroke="%(c)s" stroke-width="6" stroke-linecap="round"/>')


def _cup():
    return ('<path d="M-34 -20 H26 V14 A24 24 0 0 1 2 38 H-10 A24 24 0 0 1 -34 14 Z" fill="%(c)s"/>'
            '<path d="M26 -8 A14 14 0 0 1 26 20" fill="none" stroke="%(c)s" stroke-width="7"/>'
            '<path d="M-20 -34 Q-14 -42 -20 -50 M-2 -34 Q4 -42 -2 -50" fill="none" stroke="%(c)s" stroke-width="5" stroke-linecap="round"/>')


def _cherries():
    return ('<circle cx="-18" cy="24" r="17" fill="%(c)s"/><circle cx="20" cy="28" r="17" fill="%(c)s"/>'
            '<path d="M-18 10 Q-8 -24 14 -40 M20 14 Q16 -16 14 -40" fill="none" stroke="%(c)s" stroke-width="5" stroke-linecap="round"/>')


def _house():
    return ('<path d="M-40 -4 L0 -40 L40 -4 V40 H-40 Z" fill="none" stroke="%(c)s" stroke-width="8" stroke-linejoin="round"/>'
            '<rect x="-10" y="12" width="20" height="28" fill="%(c)s"/>')


def _key():
    return ('<circle cx="-22" cy="0" r="18" fill="none" stroke="%(c)s" stroke-width="8"/>'
            '<path d="M-4 0 H42 M30 0 V16 M42 0 V12" fill="none" stroke="%(c)s" stroke-width="8" stroke-linecap="round"/>')


def _heart():
    return '<path d="M0 36 C-52 2 -34 -44 0 -18 C34 -44 52 2 0 36 Z" fill="%(c)s"/>'


def _globe():
    return ('<circle r="38" fill="none" stroke="%(c)s" stroke-width="6"/>'
            '<ellipse rx="16" ry="38" fill="none" stroke="%(c)s" stroke-width="5"/>'
            '<path d="M-38 0 H38 M-32 -20 H32 M-32 20 H32" fill="none" stroke="%(c)s" stroke-width="5"/>')


def _cloud():
    return ('<path d="M-40 24 A18 18 0 0 1 -30 -8 A24 24 0 0 1 12 -18 A20 20 0 0 1 40 6 A16 16 0 0 1 36 24 Z" fill="%(c)s"/>')


def _plane():
    return '<path d="M-44 4 L44 -30 L16 36 L4 12 Z M4 12 L44 -30" fill="%(c)s" stroke="%(c)s" stroke-width="4" stroke-linejoin="round"/>'


def _star():
    points = " ".join("%.1f,%.1f" % ((40 if k % 2 == 0 else 17) * math.sin(math.pi * k / 5),
                                     -(40 if k % 2 == 0 else 17) * math.cos(math.pi * k / 5)) for k in range(10))
    return '<polygon points="%s" fill="%%(c)s" stroke="%%(c)s" stroke-width="6" stroke-linejoin="round"/>' % points


def _note():
    return ('<path d="M-8 24 V-38 L30 -46 V16" fill="none" stroke="%(c)s" stroke-width="7" stroke-linejoin="round"/>'
            '<ellipse cx="-20" cy="26" rx="14" ry="11" fill="%(c)s"/><ellipse cx="18" cy="18" rx="14" ry="11" fill="%(c)s"/>')


def _balloon():
    return ('<ellipse cx="0" cy="-10" rx="28" ry="34" fill="%(c)s"/>'
            '<path d="M0 24 Q-8 36 4 46" fill="none" stroke="%(c)s" stroke-width="4" stroke-linecap="round"/>')


# Subcategory folder name -> (colour, shapes). A subcategory not listed gets no pattern, and the
# screens show their plain background.
PATTERNS = {
    "nature": ("#2E7D32", [_leaf, _flower, _paw]),
    "food": ("#E65100", [_apple, _cup, _cherries]),
    "home": ("#6D4C41", [_house, _key, _heart]),
    "world": ("#1565C0", [_globe, _cloud, _plane]),
    "fun": ("#8E24AA", [_star, _note, _balloon]),
}


def background_svg(name):
    """The pattern of subcategory `name`: its shapes on a jittered grid, turned and sized at random
    from a seed of the name, so each build draws the same sheet."""
    colour, shapes = PATTERNS[name]
    rng = random.Random("background:" + name)
    parts = []
    rows, cols = HEIGHT // CELL + 1, WIDTH // CELL + 1
    for row in range(rows):
        for col in range(cols):
            # Every other row is set half a cell over, so the shapes never line up in columns.
            x = (col + 0.5 + (0.5 if row % 2 else 0)) * CELL + rng.uniform(-30, 30)
            y = (row + 0.5) * CELL + rng.uniform(-30, 30)
            shape = shapes[(row + col * 2) % len(shapes)]
            parts.append('<g transform="translate(%.1f %.1f) rotate(%d) scale(%.2f)">%s</g>'
                         % (x, y, rng.randint(-35, 35), rng.uniform(0.7, 1.0), shape() % {"c": colour}))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<g opacity="%.2f">%s</g></svg>' % (WIDTH, HEIGHT, WIDTH, HEIGHT, SHAPE_OPACITY, "".join(parts)))
