"""Renders SVG pictures to small, reproducible PNG files."""
import re
import struct
import subprocess
import zlib
from pathlib import Path

TWEMOJI_DIR = Path(__file__).parent / "node_modules" / "@twemoji" / "svg"

# Chunks a decoder needs; everything else (tIME, tEXt, gAMA...) is dropped so that
# two builds give the same bytes and the files stay small.
KEPT_CHUNKS = {b"IHDR", b"PLTE", b"tRNS", b"IDAT", b"IEND"}
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def twemoji_file(emoji):
    """Twemoji names its files by code points in hex, without U+FE0F unless the
    sequence is joined with U+200D."""
    points = [ord(ch) for ch in emoji]
    if 0x200D not in points:
        points = [p for p in points if p != 0xFE0F]
    path = TWEMOJI_DIR / ("-".join("%x" % p for p in points) + ".svg")
    if not path.exists():
        raise FileNotFoundError("no Twemoji picture for %r (%s)" % (emoji, path.name))
    return path


def emoji_body(emoji):
    """The drawing inside the emoji's SVG, in Twemoji's 36 x 36 units."""
    source = twemoji_file(emoji).read_text(encoding="utf-8")
    match = re.search(r"<svg\b[^>]*>(.*)</svg>\s*$", source, re.S)
    if not match:
        raise ValueError("unexpected SVG layout in " + twemoji_file(emoji).name)
    return match.group(1)


def emoji_svg(emoji, size, margin):
    """An SVG of the given pixel size with the emoji centred inside a margin."""
    inner = size - 2 * margin
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<svg x="%d" y="%d" width="%d" height="%d" viewBox="0 0 36 36">%s</svg></svg>'
            % (size, size, size, size, margin, margin, inner, inner, emoji_body(emoji)))


def strip_png(data):
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG")
    out = [PNG_SIGNATURE]
    pos = len(PNG_SIGNATURE)
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        end = pos + 12 + length
        if kind in KEPT_CHUNKS:
            out.append(data[pos:end])
        pos = end
    return b"".join(out)


def render_svg(svg_text, out_path, quantize=True):
    """SVG text -> optimised PNG at out_path (parent folders are created)."""
    out_path = Path(out_path)
    out_path.parent.mkdir(parents=True, exist_ok=True)
    raw = subprocess.run(["rsvg-convert", "--format=png"], input=svg_text.encode("utf-8"),
                         capture_output=True, check=True).stdout
    if quantize:
        raw = subprocess.run(["pngquant", "--quality=75-98", "--speed=1", "--strip", "-"],
                             input=raw, capture_output=True, check=True).stdout
    tmp = out_path.with_suffix(".tmp.png")
    tmp.write_bytes(raw)
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", str(tmp)], check=True)
    out_path.write_bytes(strip_png(tmp.read_bytes()))
    tmp.unlink()


def write_png_rgba(out_path, width, height, pixel):
    """Writes a PNG computed pixel by pixel; pixel(x, y) returns (r, g, b, a) bytes."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = (PNG_SIGNATURE + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
    Path(out_path).parent.mkdir(parents=True, exist_ok=True)
    Path(out_path).write_bytes(data)
