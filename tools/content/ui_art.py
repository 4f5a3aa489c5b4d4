"""UI sprites drawn as SVG: one flat style, rounded strokes. Shapes meant to be tinted by
theme colours are white; objects (coin, plank, film, character) carry their own colours."""
import math

ICON = 128
# The wordmark's face, as fontconfig knows it (Debian's fonts-comfortaa): bubbly and round for the
# Latin name. The game's titles and buttons use Jura, whose Cyrillic reads as Russian readers expect.
WORDMARK_FONT_FAMILY = "Comfortaa"
W = "#FFFFFF"
STROKE = 'fill="none" stroke="%s" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"' % W


def svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
            % (width, height, width, height, body))


def icon(body):
    return svg(ICON, ICON, body)


def gear_path(cx, cy, outer, inner, teeth):
    points = []
    for i in range(teeth * 4):
        angle = 2 * math.pi * i / (teeth * 4)
        radius = outer if (i % 4) in (1, 2) else inner
        points.append("%.2f,%.2f" % (cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return "M" + " L".join(points) + " Z"


def speaker():
    return '<path d="M18 50 H40 L66 26 V102 L40 78 H18 Z" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (W, W)


ICONS = {
    "hint": icon('<path d="M64 14 C40 14 26 32 26 50 C26 66 36 74 44 84 V92 H84 V84 C92 74 102 66 102 50 C102 32 88 14 64 14 Z" fill="%s"/>'
                 '<rect x="46" y="98" width="36" height="9" rx="4.5" fill="%s"/><rect x="52" y="110" width="24" height="8" rx="4" fill="%s"/>' % (W, W, W)),
    "menu": icon('<path d="M24 36 H104 M24 64 H104 M24 92 H104" %s/>' % STROKE),
    "back": icon('<path d="M56 30 L24 62 L56 94 M26 62 H104" %s/>' % STROKE),
    "close": icon('<path d="M32 32 L96 96 M96 32 L32 96" %s/>' % STROKE),
    "settings": icon('<path fill-rule="evenodd" fill="%s" d="%s M64 48 A16 16 0 1 0 64 80 A16 16 0 1 0 64 48 Z"/>'
                     % (W, gear_path(64, 64, 52, 40, 8))),
    "sound_on": icon(speaker() + '<path d="M82 46 Q92 64 82 82 M94 34 Q112 64 94 94" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % W),
    "sound_off": icon(speaker() + '<path d="M82 48 L108 80 M108 48 L82 80" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % W),
    "music": icon('<path d="M48 92 V28 L100 18 V82" %s/><circle cx="36" cy="94" r="16" fill="%s"/><circle cx="88" cy="84" r="16" fill="%s"/>' % (STROKE, W, W)),
    "language": icon('<circle cx="64" cy="64" r="46" fill="none" stroke="%s" stroke-width="9"/>'
                     '<ellipse cx="64" cy="64" rx="20" ry="46" fill="none" stroke="%s" stroke-width="8"/>'
                     '<path d="M20 50 H108 M20 78 H108" fill="none" stroke="%s" stroke-width="8"/>' % (W, W, W)),
    "share": icon('<path d="M36 64 L90 34 M36 64 L90 94" fill="none" stroke="%s" stroke-width="9"/>'
                  '<circle cx="34" cy="64" r="16" fill="%s"/><circle cx="92" cy="32" r="16" fill="%s"/><circle cx="92" cy="96" r="16" fill="%s"/>' % (W, W, W, W)),
    "video": icon('<rect x="14" y="28" width="100" height="72" rx="18" fill="%s"/><path d="M54 46 L84 64 L54 82 Z" fill="#000000" fill-opacity="0.35"/>' % W),
    "arrow_left": icon('<path d="M78 22 L36 64 L78 106" %s/>' % STROKE.replace('stroke-width="12"', 'stroke-width="16"')),
    "arrow_right": icon('<path d="M50 22 L92 64 L50 106" %s/>' % STROKE.replace('stroke-width="12"', 'stroke-width="16"')),
    "aim": icon('<circle cx="64" cy="64" r="40" fill="none" stroke="%s" stroke-width="9"/><circle cx="64" cy="64" r="10" fill="%s"/>'
                '<path d="M64 8 V36 M64 92 V120 M8 64 H36 M92 64 H120" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % (W, W, W)),
    "pixelate": icon("".join('<rect x="%d" y="%d" width="30" height="30" rx="5" fill="%s" fill-opacity="%.2f"/>'
                             % (16 + 34 * c, 16 + 34 * r, W, [1, 0.55, 0.8, 0.45, 1, 0.6, 0.7, 0.5, 1][r * 3 + c])
                             for r in range(3) for c in range(3))),
    "erasure": icon('<path d="M20 104 Q44 92 64 104 T108 104" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" stroke-opacity="0.6"/>'
                    '<g transform="rotate(35 64 60)"><path d="M34 62 H94 L86 86 H42 Z" fill="%s"/>'
                    '<rect x="55" y="10" width="18" height="56" rx="9" fill="%s"/></g>' % (W, W, W)),
    "lock": icon('<path d="M40 58 V42 A24 24 0 0 1 88 42 V58" fill="none" stroke="%s" stroke-width="11"/>'
                 '<rect x="26" y="56" width="76" height="58" rx="12" fill="%s"/><circle cx="64" cy="82" r="8" fill="#000000" fill-opacity="0.35"/>' % (W, W)),
    "folder": icon('<path d="M14 36 A10 10 0 0 1 24 26 H50 L60 38 H104 A10 10 0 0 1 114 48 V94 A10 10 0 0 1 104 104 H24 A10 10 0 0 1 14 94 Z" fill="%s"/>' % W),
    "star": icon('<path fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round" d="%s"/>'
                 % (W, W, "M" + " L".join("%.2f,%.2f" % (64 + (50 if i % 2 == 0 else 22) * math.sin(math.pi * i / 5),
                                                          68 - (50 if i % 2 == 0 else 22) * math.cos(math.pi * i / 5))
                                           for i in range(10)) + " Z")),
    "calendar": icon('<rect x="16" y="26" width="96" height="86" rx="16" fill="none" stroke="%s" stroke-width="10"/>'
                     '<path d="M16 52 H112" fill="none" stroke="%s" stroke-width="10"/>'
                     '<path d="M42 14 V36 M86 14 V36" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
                     '<rect x="40" y="66" width="22" height="22" rx="5" fill="%s"/>' % (W, W, W, W)),
    "check": icon('<path d="M26 66 L52 92 L104 36" %s/>' % STROKE.replace('stroke-width="12"', 'stroke-width="16"')),
    "play": icon('<path d="M42 26 L104 64 L42 102 Z" fill="%s" stroke="%s" stroke-width="10" stroke-linejoin="round"/>' % (W, W)),
    "tutorial_arrow": icon('<path d="M64 118 V40 M34 66 L64 36 L94 66" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"/>' % W),
    "coins": icon('<circle cx="64" cy="66" r="50" fill="#E09F1F"/><circle cx="64" cy="60" r="50" fill="#FFC93C"/>'
                  '<circle cx="64" cy="60" r="36" fill="none" stroke="#E09F1F" stroke-width="6"/>'
                  '<path d="M64 40 L70 54 L85 55 L74 65 L77 80 L64 72 L51 80 L54 65 L43 55 L58 54 Z" fill="#E09F1F"/>'),
    "crosshair": icon('<circle cx="64" cy="64" r="38" fill="none" stroke="#263238" stroke-opacity="0.6" stroke-width="14"/>'
                      '<circle cx="64" cy="64" r="38" fill="none" stroke="#FF5252" stroke-width="7"/>'
                      '<path d="M64 10 V44 M64 84 V118 M10 64 H44 M84 64 H118" fill="none" stroke="#263238" stroke-opacity="0.6" stroke-width="13" stroke-linecap="round"/>'
                      '<path d="M64 10 V44 M64 84 V118 M10 64 H44 M84 64 H118" fill="none" stroke="#FF5252" stroke-width="6" stroke-linecap="round"/>'
                      '<circle cx="64" cy="64" r="5" fill="#FF5252"/>'),
}

# Nine-slice sprites: (size, corner radius, border in pixels) and what they are.
NINE_SLICE = {
    "panel": (96, 24, 32),
    "button": (96, 22, 32),
    "letter_tile": (96, 16, 24),
    "answer_slot": (96, 14, 24),
    "frame": (96, 24, 32),
    "bar": (64, 16, 16),
    "menu_button": (128, 56, 60),
}


def nine_slice(name):
    size, radius, _ = NINE_SLICE[name]
    if name == "panel":
        body = '<rect x="2" y="2" width="92" height="92" rx="%d" fill="%s"/>' % (radius, W)
    elif name in ("button", "letter_tile"):
        # The darker lower lip keeps its shading when the white is tinted.
        body = ('<rect x="2" y="4" width="%d" height="%d" rx="%d" fill="#C9CED6"/>'
                '<rect x="2" y="2" width="%d" height="%d" rx="%d" fill="%s"/>'
                % (size - 4, size - 6, radius, size - 4, size - 12, radius, W))
    elif name == "menu_button":
        # A pill on a deep lip, with a thin inner rim: grey parts keep their shade when the white is tinted.
        body = ('<rect x="2" y="10" width="124" height="116" rx="%d" fill="#9AA3AF"/>'
                '<rect x="2" y="2" width="124" height="114" rx="%d" fill="%s"/>'
                '<rect x="9" y="9" width="110" height="100" rx="%d" fill="none" stroke="#E3E7EC" stroke-width="3"/>'
                % (radius, radius, W, radius - 7))
    elif name == "answer_slot":
        body = ('<rect x="4" y="4" width="88" height="88" rx="%d" fill="%s" fill-opacity="0.35" '
                'stroke="%s" stroke-width="5"/>' % (radius, W, W))
    elif name == "frame":
        body = '<rect x="6" y="6" width="84" height="84" rx="%d" fill="none" stroke="%s" stroke-width="10"/>' % (radius, W)
    else:
        body = '<rect x="0" y="16" width="64" height="32" rx="16" fill="%s"/>' % W
    return svg(size, size, body)


def plank():
    """A square tile of two boards: a dark rim and seam between them, grain, a knot and four nails.
    Laid in a grid, every tile edge reads as a seam and nothing of the picture shows between tiles."""
    def board(top, grain_rows, knot):
        lines = "".join('<path d="M%d %d Q%d %d %d %d" fill="none" stroke="#8D5524" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/>'
                        % (x, top + y, x + 50, top + y + d, x + 110, top + y) for x, y, d in grain_rows)
        knot_svg = ('<ellipse cx="%d" cy="%d" rx="13" ry="7" fill="none" stroke="#8D5524" stroke-opacity="0.7" stroke-width="4"/>'
                    '<ellipse cx="%d" cy="%d" rx="4" ry="2.5" fill="#7A4A1F"/>' % (knot[0], top + knot[1], knot[0], top + knot[1]))
        nails = "".join('<circle cx="%d" cy="%d" r="7" fill="#4A2C12"/><circle cx="%d" cy="%d" r="2.5" fill="#E0B080"/>'
                        % (x, top + 58, x - 2, top + 56) for x in (26, 230))
        return ('<rect x="6" y="%d" width="244" height="116" rx="10" fill="#8D5524"/>'
                '<rect x="6" y="%d" width="244" height="106" rx="10" fill="#C68642"/>'
                '<rect x="14" y="%d" width="228" height="10" rx="5" fill="#FFFFFF" fill-opacity="0.16"/>'
                % (top + 6, top + 6, top + 12)) + lines + knot_svg + nails
    # The rim is square: rounded tile corners would let the picture peek out where four tiles meet.
    return svg(256, 256, '<rect width="256" height="256" fill="#4A2C12"/>' +
               board(0, [(20, 34, 8), (130, 44, -6), (50, 80, 6), (150, 92, -5)], (176, 66)) +
               board(128, [(30, 30, -7), (120, 52, 6), (40, 88, -5), (140, 80, 7)], (80, 60)))


def scratch_film():
    stripes = "".join('<path d="M%d 0 L%d 512" stroke="#FFFFFF" stroke-opacity="0.10" stroke-width="10"/>' % (x, x - 512)
                      for x in range(0, 1100, 36))
    dots = "".join('<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" fill-opacity="0.18"/>'
                   % ((i * 97) % 512, (i * 61) % 512, 3 + i % 4) for i in range(60))
    return svg(512, 512, '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
                         '<stop offset="0" stop-color="#CFD8DC"/><stop offset="0.5" stop-color="#B0BEC5"/>'
                         '<stop offset="1" stop-color="#90A4AE"/></linearGradient></defs>'
                         '<rect width="512" height="512" fill="url(#g)"/>' + stripes + dots)


def spatula_blade():
    """Steel blade of the erasure scraper: the straight top edge scrapes, the ferrule takes the handle."""
    return svg(128, 140, '<defs><linearGradient id="b" x1="0" y1="0" x2="1" y2="1">'
                         '<stop offset="0" stop-color="#FAFAFA"/><stop offset="0.55" stop-color="#CFD8DC"/>'
                         '<stop offset="1" stop-color="#90A4AE"/></linearGradient></defs>'
                         '<path d="M6 10 H122 L90 104 H38 Z" fill="url(#b)" stroke="#455A64" stroke-width="5" stroke-linejoin="round"/>'
                         '<path d="M12 15 H116" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
                         '<path d="M34 36 L52 92 M94 36 L76 92" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>'
                         '<rect x="40" y="100" width="48" height="36" rx="7" fill="#607D8B" stroke="#37474F" stroke-width="4"/>'
                         '<path d="M44 112 H84 M44 124 H84" stroke="#37474F" stroke-opacity="0.6" stroke-width="3"/>')


def spatula_handle():
    """Grip of the erasure scraper, white to take a theme colour; the grey side keeps its shading."""
    return svg(64, 192, '<rect x="10" y="2" width="44" height="186" rx="22" fill="#C9CED6"/>'
                        '<rect x="10" y="2" width="38" height="186" rx="19" fill="%s"/>'
                        '<path d="M22 40 V118 M34 40 V118" stroke="#C9CED6" stroke-width="5" stroke-linecap="round"/>'
                        '<circle cx="30" cy="160" r="9" fill="#C9CED6"/>' % W)


def film_flake():
    """A chip of scratched-off film, white to take the film's colours; the grey curl reads as its underside."""
    return svg(32, 32, '<path d="M4 13 L13 4 L26 8 L29 19 L21 28 L7 25 Z" fill="%s" stroke="#607D8B" '
                       'stroke-width="2.5" stroke-linejoin="round"/>'
                       '<path d="M21 28 L29 19 L26 8 Q20 17 21 28 Z" fill="#9AA6B0"/>' % W)


def confetti():
    return svg(32, 32, '<rect x="4" y="10" width="24" height="12" rx="3" fill="%s"/>' % W)


def spark():
    return svg(32, 32, '<defs><radialGradient id="s"><stop offset="0" stop-color="#FFF" stop-opacity="1"/>'
                       '<stop offset="0.4" stop-color="#FFF" stop-opacity="0.8"/><stop offset="1" stop-color="#FFF" stop-opacity="0"/>'
                       '</radialGradient></defs><circle cx="16" cy="16" r="16" fill="url(#s)"/>')


def no_image():
    marks = "".join('<text x="%d" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="%d" fill="#FFE0B2" '
                    'text-anchor="middle" transform="rotate(%d %d %d)">?</text>' % (x, y, s, r, x, y)
                    for x, y, s, r in [(90, 130, 90, -15), (420, 110, 70, 12), (70, 440, 80, 10),
                                       (440, 450, 100, -10), (256, 330, 260, 0)])
    return svg(512, 512, '<rect width="512" height="512" rx="32" fill="#FFF8E1"/>' + marks)


def character():
    """Glimpse's mascot: a round, friendly blob with big eyes, waving."""
    return svg(512, 512,
               '<ellipse cx="256" cy="470" rx="150" ry="22" fill="#000000" fill-opacity="0.12"/>'
               '<path d="M110 300 Q60 230 90 170" fill="none" stroke="#3949AB" stroke-width="34" stroke-linecap="round"/>'
               '<circle cx="92" cy="160" r="30" fill="#3949AB"/>'
               '<path d="M402 320 Q450 360 430 410" fill="none" stroke="#3949AB" stroke-width="34" stroke-linecap="round"/>'
               '<ellipse cx="256" cy="300" rx="170" ry="165" fill="#5C6BC0"/>'
               '<ellipse cx="256" cy="330" rx="110" ry="100" fill="#7986CB"/>'
               '<path d="M190 140 Q200 90 230 120 M282 120 Q312 90 322 140" fill="none" stroke="#3949AB" stroke-width="18" stroke-linecap="round"/>'
               '<circle cx="200" cy="250" r="52" fill="#FFFFFF"/><circle cx="312" cy="250" r="52" fill="#FFFFFF"/>'
               '<circle cx="210" cy="258" r="26" fill="#263238"/><circle cx="302" cy="258" r="26" fill="#263238"/>'
               '<circle cx="220" cy="248" r="9" fill="#FFFFFF"/><circle cx="312" cy="248" r="9" fill="#FFFFFF"/>'
               '<path d="M206 340 Q256 390 306 340" fill="none" stroke="#263238" stroke-width="14" stroke-linecap="round"/>'
               '<circle cx="160" cy="330" r="20" fill="#F48FB1" fill-opacity="0.7"/><circle cx="352" cy="330" r="20" fill="#F48FB1" fill-opacity="0.7"/>')


def character_sad():
    """The mascot after a wrong answer: arms down, brows up, a frown and a tear."""
    return svg(512, 512,
               '<ellipse cx="256" cy="470" rx="150" ry="22" fill="#000000" fill-opacity="0.12"/>'
               '<path d="M110 330 Q70 380 92 430" fill="none" stroke="#3949AB" stroke-width="34" stroke-linecap="round"/>'
               '<path d="M402 330 Q442 380 420 430" fill="none" stroke="#3949AB" stroke-width="34" stroke-linecap="round"/>'
               '<ellipse cx="256" cy="300" rx="170" ry="165" fill="#5C6BC0"/>'
               '<ellipse cx="256" cy="330" rx="110" ry="100" fill="#7986CB"/>'
               '<path d="M166 196 Q190 166 232 160 M280 160 Q322 166 346 196" fill="none" stroke="#3949AB" stroke-width="18" stroke-linecap="round"/>'
               '<circle cx="200" cy="255" r="48" fill="#FFFFFF"/><circle cx="312" cy="255" r="48" fill="#FFFFFF"/>'
               '<circle cx="200" cy="270" r="24" fill="#263238"/><circle cx="312" cy="270" r="24" fill="#263238"/>'
               '<circle cx="208" cy="262" r="8" fill="#FFFFFF"/><circle cx="320" cy="262" r="8" fill="#FFFFFF"/>'
               '<path d="M206 375 Q256 335 306 375" fill="none" stroke="#263238" stroke-width="14" stroke-linecap="round"/>'
               '<path d="M352 300 Q336 330 352 345 Q368 330 352 300 Z" fill="#4FC3F7"/>')


def hand_with_sleeve(hand_body):
    """The hand that carries the level picture in: Twemoji's open palm turned to point left,
    its wrist going on into a forearm and a sleeve that run to the right edge. The scene lets the
    sleeve reach past the screen's edge, so the arm never ends in a cut the player can see."""
    scale = 240 / 36.0
    hand = '<g transform="translate(248 8) scale(%.4f %.4f)">%s</g>' % (-scale, scale, hand_body)
    arm = ('<path d="M244 157 L336 150 L336 229 L244 223 Z" fill="#FFDC5D"/>'
           '<path d="M244 223 L336 229 L336 240 L244 234.5 Z" fill="#EF9645"/>')
    sleeve = ('<rect x="318" y="132" width="210" height="120" rx="18" fill="#3949AB"/>'
              '<rect x="318" y="132" width="30" height="120" rx="12" fill="#5C6BC0"/>'
              '<path d="M372 160 Q420 170 512 162 M380 222 Q440 214 512 224" fill="none" '
              'stroke="#283593" stroke-width="6" stroke-linecap="round"/>')
    return svg(512, 256, arm + hand + sleeve)


def badge():
    """The round seat of a menu button's icon: a darker disc that reads on any tint."""
    return svg(128, 128, '<circle cx="64" cy="64" r="62" fill="#000000" fill-opacity="0.16"/>'
                         '<circle cx="64" cy="64" r="60" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="4"/>')


def wordmark(on_dark=False):
    """The game's title: an open eye, lashes in amber, over the game's name in the wordmark face,
    dropped on a darker shadow so it stands off what is behind it. On the menu's light background the
    name is Primary blue outlined in white; on the loading screen's Primary blue it is white."""
    eye = ('<g transform="translate(400 138) scale(0.8)">'
           '<path d="M-96 -100 L-112 -128 M0 -122 V-152 M96 -100 L112 -128" stroke="#FFB300" stroke-width="16" stroke-linecap="round"/>'
           '<path d="M-150 0 Q0 -150 150 0 Q0 150 -150 0 Z" fill="#FFFFFF" stroke="%s" stroke-width="16" stroke-linejoin="round"/>'
           '<circle r="62" fill="#3949AB"/><circle r="40" fill="#FFB300"/><circle r="20" fill="#263238"/>'
           '<circle cx="-18" cy="-20" r="12" fill="#FFFFFF"/></g>') % ("#1A237E" if on_dark else "#3949AB")
    name = ('<text x="400" y="%d" text-anchor="middle" font-family="%s" font-weight="bold" font-size="150" %s>Glimpse</text>')
    shadow = name % (388, WORDMARK_FONT_FAMILY, 'fill="%s"' % ("#1A237E" if on_dark else "#283593"))
    face = name % (380, WORDMARK_FONT_FAMILY, 'fill="#FFFFFF"' if on_dark else
                   'fill="#3949AB" stroke="#FFFFFF" stroke-width="10" stroke-linejoin="round" paint-order="stroke"')
    return svg(800, 460, eye + shadow + face)


def app_icon():
    """The window's icon: the menu's star in the theme's amber on a rounded Primary tile."""
    star = ICONS["star"].split(">", 1)[1].rsplit("</svg>", 1)[0].replace(W, "#FFB300")
    return icon('<rect x="4" y="4" width="120" height="120" rx="26" fill="#3949AB"/>'
                '<g transform="translate(64 66) scale(0.82) translate(-64 -68)">%s</g>' % star)


def switch_track():
    """The track of an on/off switch: a white pill, tinted by the switch's state."""
    return svg(224, 120, '<rect x="2" y="2" width="220" height="116" rx="58" fill="%s"/>' % W)


def switch_knob():
    """The knob of an on/off switch: a white disc on a grey lip, so it stands off any track colour."""
    return svg(104, 104, '<circle cx="52" cy="55" r="47" fill="#9AA6B0"/><circle cx="52" cy="50" r="47" fill="%s"/>' % W)


def disc():
    """A plain white disc, the ground of round badges."""
    return svg(128, 128, '<circle cx="64" cy="64" r="62" fill="%s"/>' % W)


def all_sprites():
    """name -> SVG text of every vector sprite."""
    sprites = dict(ICONS)
    sprites.update({name: nine_slice(name) for name in NINE_SLICE})
    sprites.update({"plank": plank(), "scratch_film": scratch_film(), "confetti": confetti(),
                    "spark": spark(), "no_image": no_image(), "character": character(),
                    "character_sad": character_sad(), "spatula_blade": spatula_blade(),
                    "spatula_handle": spatula_handle(), "film_flake": film_flake(), "app_icon": app_icon(),
                    "switch_track": switch_track(), "switch_knob": switch_knob(), "disc": disc(),
                    "wordmark": wordmark(), "wordmark_on_dark": wordmark(on_dark=True),
                    "badge": badge()})
    return sprites


def pen_alpha(x, y, size=64):
    """Erasure brush: solid inside half the radius, smooth fall-off to the rim; white,
    so only the alpha carries the shape."""
    r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
    if r <= 0.5:
        a = 1.0
    elif r >= 1.0:
        a = 0.0
    else:
        t = (r - 0.5) / 0.5
        a = 1 - t * t * (3 - 2 * t)
    return bytes((255, 255, 255, int(round(a * 255))))
