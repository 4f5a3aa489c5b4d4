"""Tells whether two built pictures show nearly the same thing, whatever their size and colours.

A picture's likeness signature is its drawing (cropped to what is not transparent, centred in a
square) shrunk to a small grid: per cell the coverage, and the brightness relative to the
picture's own mean and spread. A copy drawn bigger, smaller or in another colour keeps its
signature; two different drawings do not. Standard library only."""
import struct
import zlib

GRID = 16
SAMPLES = 128  # pixels read across the picture before shrinking to the grid
OPAQUE = 32  # alpha from which a pixel counts as drawn
# Mean per-cell difference below which two pictures count as the same drawing: a re-coloured copy
# measures about 0, a copy drawn at another size 0.02 to 0.04, Twemoji's banknotes and its two cats
# 0.05 to 0.09; different drawings of one kind (two cars, a clock and a wheel) from 0.10 up.
NEARLY_SAME = 0.09


def _chunks(data):
    pos, chunks = 8, {}
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks.setdefault(kind, []).append(data[pos + 8:pos + 8 + length])
        pos += 12 + length
    return chunks


def _unfilter(raw, height, stride, bpp):
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + (left + previous[i]) // 2) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = previous[i], previous[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return rows


def read_rgba(data):
    """(width, height, rgba(x, y)) of a non-interlaced PNG; ValueError for layouts it does not read."""
    chunks = _chunks(data)
    width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"][0])
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    if interlace or (depth != 8 and ctype != 3):
        raise ValueError("unsupported PNG layout")
    stride = (width * channels * depth + 7) // 8
    rows = _unfilter(zlib.decompress(b"".join(chunks[b"IDAT"])), height, stride, max(1, channels * depth // 8))
    if ctype == 3:
        palette = chunks[b"PLTE"][0]
        alphas = chunks.get(b"tRNS", [b""])[0]
        colours = [tuple(palette[3 * i:3 * i + 3]) + (alphas[i] if i < len(alphas) else 255,)
                   for i in range(len(palette) // 3)]
        per_byte = 8 // depth

        def rgba(x, y):
            byte = rows[y][x // per_byte]
            shift = 8 - depth * (x % per_byte + 1)
            return colours[(byte >> shift) & ((1 << depth) - 1)]
    else:
        def rgba(x, y):
            px = rows[y][x * channels:(x + 1) * channels]
            if channels <= 2:
                return (px[0], px[0], px[0], px[1] if channels == 2 else 255)
            return (px[0], px[1], px[2], px[3] if channels == 4 else 255)
    return width, height, rgba


def signature(data):
    """The likeness signature of a PNG file's bytes: GRID x GRID (coverage, relative brightness)."""
    width, height, rgba = read_rgba(data)
    xs = [x * width // SAMPLES for x in range(SAMPLES)]
    ys = [y * height // SAMPLES for y in range(SAMPLES)]
    grid = [[rgba(x, y) for x in xs] for y in ys]
    drawn = [(i, j) for j, row in enumerate(grid) for i, px in enumerate(row) if px[3] >= OPAQUE]
    if not drawn:
        return [(0.0, 0.0)] * (GRID * GRID)
    left, right = min(i for i, _ in drawn), max(i for i, _ in drawn) + 1
    top, bottom = min(j for _, j in drawn), max(j for _, j in drawn) + 1
    side = max(right - left, bottom - top)
    x0, y0 = (left + right - side) / 2, (top + bottom - side) / 2
    cells = [[0.0, 0.0, 0] for _ in range(GRID * GRID)]
    for j in range(int(y0), int(y0 + side) + 1):
        for i in range(int(x0), int(x0 + side) + 1):
            cell_x, cell_y = int((i - x0) * GRID / side), int((j - y0) * GRID / side)
            if not (0 <= cell_x < GRID and 0 <= cell_y < GRID):
                continue
            r, g, b, a = grid[j][i] if 0 <= j < SAMPLES and 0 <= i < SAMPLES else (0, 0, 0, 0)
            cell = cells[cell_y * GRID + cell_x]
            cell[0] += a / 255
            cell[1] += (0.299 * r + 0.587 * g + 0.114 * b) / 255 * a / 255
            cell[2] += 1
    coverage = [c[0] / c[2] if c[2] else 0.0 for c in cells]
    brightness = [c[1] / c[0] if c[0] else 0.0 for c in cells]
    weights = sum(coverage) or 1.0
    mean = sum(b * w for b, w in zip(brightness, coverage)) / weights
    spread = max((sum((b - mean) ** 2 * w for b, w in zip(brightness, coverage)) / weights) ** 0.5, 0.08)
    return [(w, (b - mean) / spread * w) for w, b in zip(coverage, brightness)]


def difference(first, second):
    """Mean per-cell difference of two signatures: coverage plus a quarter of relative brightness."""
    total = sum(abs(a[0] - b[0]) + 0.25 * min(abs(a[1] - b[1]), 4) for a, b in zip(first, second))
    return total / len(first)
