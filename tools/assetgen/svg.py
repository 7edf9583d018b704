"""The drawing kit every picture is made with: the palette, candy buttons, panels, outlined
words in the display font, Arabic letters in the Arabic font, and the PNG render job.

One look for the whole app: bright fills with a lighter top, a dark plum outline, round corners,
and a darker lip under everything that can be pressed. A pressed picture is the same button
sunk onto its lip, a little darker, so the two pictures of a button have the same size.
"""

import functools
import json
import math
from xml.sax.saxutils import escape

from . import fonts, paths, worker
from .fontinfo import font_info
from .jobs import Job

DISPLAY = "PoetsenOne-Regular.otf"  # the rounded display face: titles and buttons
ARABIC = "tradbdo.ttf"
PLAYFUL = "Doctor Soos Bold 2.1.ttf"


@functools.lru_cache(maxsize=None)
def palette():
    with open(paths.source("assets/art/palette.json"), encoding="utf-8") as f:
        return json.load(f)


def colour(name):
    return palette()[name] if not name.startswith("#") else name


def shade(name, amount):
    """Lighter towards white for amount > 0, darker towards black for amount < 0 (-1 to 1)."""
    value = colour(name).lstrip("#")
    rgb = [int(value[i : i + 2], 16) for i in (0, 2, 4)]
    target = 255 if amount > 0 else 0
    mixed = [round(c + (target - c) * abs(amount)) for c in rgb]
    return "#" + "".join(f"{c:02x}" for c in mixed)


INK = "ink"


class Picture:
    """One SVG document; gradients get ids of their own inside it."""

    def __init__(self, width, height, view_box=None):
        self.width, self.height = width, height
        self.view_box = view_box or (0, 0, width, height)
        self._defs = []
        self._body = []

    def gradient(self, top, bottom, horizontal=False):
        gid = f"g{len(self._defs)}"
        x2, y2 = ("1", "0") if horizontal else ("0", "1")
        self._defs.append(
            f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{colour(top)}"/>'
            f'<stop offset="1" stop-color="{colour(bottom)}"/></linearGradient>'
        )
        return f"url(#{gid})"

    def radial(self, inner, outer, cx=0.4, cy=0.35, r=0.7):
        gid = f"g{len(self._defs)}"
        self._defs.append(
            f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0" stop-color="{colour(inner)}"/>'
            f'<stop offset="1" stop-color="{colour(outer)}"/></radialGradient>'
        )
        return f"url(#{gid})"

    def define(self, markup):
        self._defs.append(markup)

    def add(self, *parts):
        self._body.extend(parts)
        return self

    def svg(self):
        vb = " ".join(f"{v:g}" for v in self.view_box)
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
            f'height="{self.height}" viewBox="{vb}">'
            f'<defs>{"".join(self._defs)}</defs>{"".join(self._body)}</svg>'
        )


# --- shapes ---------------------------------------------------------------------------------


def _paint(fill, stroke, width, extra=""):
    stroke_part = f' stroke="{colour(stroke)}" stroke-width="{width:g}"' if stroke else ""
    fill = fill if fill.startswith(("url", "none", "#")) else colour(fill)
    return f'fill="{fill}"{stroke_part} stroke-linejoin="round" stroke-linecap="round"{extra}'


def rect(x, y, w, h, r, fill, stroke=None, width=0, extra=""):
    return (
        f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}" '
        f"{_paint(fill, stroke, width, extra)}/>"
    )


def circle(cx, cy, r, fill, stroke=None, width=0, extra=""):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" {_paint(fill, stroke, width, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=None, width=0, extra=""):
    return (
        f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" '
        f"{_paint(fill, stroke, width, extra)}/>"
    )


def path(d, fill, stroke=None, width=0, extra=""):
    return f'<path d="{d}" {_paint(fill, stroke, width, extra)}/>'


def group(parts, transform="", extra=""):
    attribute = f' transform="{transform}"' if transform else ""
    return f"<g{attribute}{extra}>{''.join(parts)}</g>"


def star_points(cx, cy, outer, inner, points=5, turn=-90):
    corners = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180 / points)
        corners.append(f"{cx + radius * math.cos(angle):.1f},{cy + radius * math.sin(angle):.1f}")
    return "M" + " L".join(corners) + " Z"


def rounded_star(cx, cy, outer, fill, stroke=INK, width=6, inner_ratio=0.5):
    return path(star_points(cx, cy, outer, outer * inner_ratio), fill, stroke, width)


def sparkle(cx, cy, r, fill="white", opacity=1.0):
    d = (
        f"M{cx},{cy - r} Q{cx + r * 0.18},{cy - r * 0.18} {cx + r},{cy} "
        f"Q{cx + r * 0.18},{cy + r * 0.18} {cx},{cy + r} "
        f"Q{cx - r * 0.18},{cy + r * 0.18} {cx - r},{cy} "
        f"Q{cx - r * 0.18},{cy - r * 0.18} {cx},{cy - r} Z"
    )
    return path(d, fill, extra=f' opacity="{opacity:g}"')


# --- buttons and panels ---------------------------------------------------------------------


def candy(pic, x, y, w, h, fill, pressed=False, radius=None, lip=None, outline=6):
    """A pressable rounded slab filling (x, y, w, h): face on top, lip below. Pressed, the face
    sinks onto the lip and darkens, inside the same rectangle."""
    lip = lip if lip is not None else max(6, round(h * 0.08))
    radius = radius if radius is not None else min(w, h) * 0.28
    inset = outline / 2
    sink = lip - 2 if pressed else 0
    face_h = h - lip - 2 * inset
    top = shade(fill, 0.35 if not pressed else 0.1)
    bottom = fill if not pressed else shade(fill, -0.15)
    parts = [
        rect(x + inset, y + inset + lip, w - 2 * inset, face_h, radius, shade(fill, -0.45), INK,
             outline),
        rect(x + inset, y + inset + sink, w - 2 * inset, face_h, radius, pic.gradient(top, bottom),
             INK, outline),
    ]
    if not pressed:
        parts.append(
            rect(x + inset + w * 0.08, y + inset + face_h * 0.1, w - 2 * inset - w * 0.16,
                 face_h * 0.3, min(radius, face_h * 0.15), "white", extra=' opacity="0.35"')
        )
    return "".join(parts)


def candy_face(x, y, w, h, lip, pressed):
    """The centre of a candy button's face: where its icon and words go."""
    sink = lip - 2 if pressed else 0
    return x + w / 2, y + (h - lip) / 2 + sink


def round_candy(pic, cx, cy, r, fill, pressed=False, lip=None, outline=6):
    """A round pressable button of outer radius r around (cx, cy), lip included."""
    lip = lip if lip is not None else max(6, round(r * 0.16))
    face_r = r - lip / 2 - outline / 2
    face_cy = cy - lip / 2 + (lip - 2 if pressed else 0)
    top = shade(fill, 0.35 if not pressed else 0.1)
    bottom = fill if not pressed else shade(fill, -0.15)
    parts = [
        circle(cx, cy + lip / 2 - 0.01, face_r, shade(fill, -0.45), INK, outline),
        circle(cx, face_cy, face_r, pic.gradient(top, bottom), INK, outline),
    ]
    if not pressed:
        parts.append(ellipse(cx, face_cy - face_r * 0.5, face_r * 0.62, face_r * 0.28, "white",
                             extra=' opacity="0.35"'))
    return "".join(parts), face_cy


def panel(pic, x, y, w, h, fill="paper", border="orange", radius=40, outline=6, shadow=10):
    """A board: soft shadow, coloured rim, light face."""
    inset = outline / 2
    return "".join(
        [
            rect(x + inset, y + inset + shadow, w - 2 * inset, h - 2 * inset - shadow, radius,
                 INK, extra=' opacity="0.25"'),
            rect(x + inset, y + inset, w - 2 * inset, h - 2 * inset - shadow, radius,
                 pic.gradient(shade(border, 0.2), border), INK, outline),
            rect(x + inset + 14, y + inset + 14, w - 2 * inset - 28, h - 2 * inset - shadow - 28,
                 max(radius - 12, 6), pic.gradient("white", fill), shade(border, -0.25), 3),
        ]
    )


# --- words ----------------------------------------------------------------------------------


def _font(role):
    return fonts.by_role(role)


def text_width(text, size, role=DISPLAY):
    return font_info(_font(role).installed).advance(text, size)


def words(text, cx, cy, size, fill="white", outline=INK, max_width=None, role=DISPLAY,
          outline_ratio=0.2, shadow=True, anchor="middle"):
    """Outlined words centred on (cx, cy) (the cap height is centred), shrunk to max_width."""
    font = _font(role)
    info = font_info(font.installed)
    if max_width:
        size = info.fit_size(text, max_width - size * outline_ratio, size)
    cap = info.ink_box("H", size) or (0, 0, 0, size * 0.7)
    baseline = cy + cap[3] / 2
    attributes = (
        f'font-family="{font.family}" font-weight="{font.weight}" font-size="{size:.1f}" '
        f'text-anchor="{anchor}"'
    )
    body = escape(text)
    parts = []
    stroke = min(size * outline_ratio, 12)  # a thicker outline would fill the letters' holes
    if shadow and outline:
        parts.append(
            f'<text x="{cx:g}" y="{baseline + size * 0.07:.1f}" {attributes} fill="{colour(outline)}" '
            f'stroke="{colour(outline)}" stroke-width="{stroke:.1f}" stroke-linejoin="round" '
            f'opacity="0.35">{body}</text>'
        )
    if outline:
        parts.append(
            f'<text x="{cx:g}" y="{baseline:.1f}" {attributes} fill="{colour(outline)}" '
            f'stroke="{colour(outline)}" stroke-width="{stroke:.1f}" stroke-linejoin="round">'
            f"{body}</text>"
        )
    parts.append(f'<text x="{cx:g}" y="{baseline:.1f}" {attributes} fill="{colour(fill)}">{body}</text>')
    return "".join(parts)


def arabic_row(letters, cx, cy, size, fill="navy", gap=0.18, outline=None, outline_width=0):
    """Arabic letters, each alone (so each keeps its isolated form and its harakat sit on it),
    the first at the right, the row's ink centred on (cx, cy). Returns (markup, ink width)."""
    font = _font(ARABIC)
    info = font_info(font.installed)
    clusters = split_clusters(letters)
    placed = []  # (pen x from the row's left edge, cluster)
    pen = 0.0
    for cluster in reversed(clusters):  # laid out from the left: the last letter comes first
        placed.append((pen, cluster))
        pen += info.advance(cluster, size) + gap * size
    boxes = []
    for x, cluster in placed:
        box = info.ink_box(cluster[0], size)
        if box:
            boxes.append((x + box[0], box[1], x + box[2], box[3]))
    left = min(b[0] for b in boxes)
    right = max(b[2] for b in boxes)
    low = min(b[1] for b in boxes)
    high = max(b[3] for b in boxes)
    shift_x = cx - (left + right) / 2
    baseline = cy + (high + low) / 2
    attributes = f'font-family="{font.family}" font-weight="{font.weight}" font-size="{size:.1f}"'
    stroke = ""
    if outline:
        stroke = (f' stroke="{colour(outline)}" stroke-width="{outline_width:g}" '
                  f'stroke-linejoin="round" paint-order="stroke"')
    parts = [
        f'<text x="{x + shift_x:.1f}" y="{baseline:.1f}" {attributes} fill="{colour(fill)}"{stroke}>'
        f"{escape(cluster)}</text>"
        for x, cluster in placed
    ]
    return "".join(parts), right - left


# Letters that never join the letter after them.
NON_JOINING_AFTER = set("\u0627\u0623\u0625\u0622\u062f\u0630\u0631\u0632\u0648")
LAM, ALIF_FORMS = "\u0644", set("\u0627\u0623\u0625\u0622")
# Joined, but no ligature: the font stacks some letters (jim over ha) into a shape in which a
# child cannot find the letters the page teaches. Between two letters, a joiner on each side of
# a non-joiner keeps them joined and stops the ligature.
JOINED_APART = "\u200d\u200c\u200d"


def letters_side_by_side(text):
    """`text` with every pair of joined letters kept joined but out of ligature; lam-alif, which
    Arabic always writes as one, stays as it is."""
    out, previous = [], None
    for ch in text.replace("\u200d", ""):
        is_letter = "\u0620" <= ch <= "\u064a"
        if (is_letter and previous and previous not in NON_JOINING_AFTER
                and not (previous == LAM and ch in ALIF_FORMS)):
            out.append(JOINED_APART)
        if is_letter:
            previous = ch
        elif ch.isspace():
            previous = None
        out.append(ch)
    return "".join(out)


def arabic_words(text, cx, cy, size, fill="navy"):
    """Arabic words, each written whole so that the text engine joins its letters, centred on
    (cx, cy). Returns (markup, estimated ink width): the width sums the letters' isolated
    advances, a little more than the joined word takes, so a word fitted by it fits."""
    font = _font(ARABIC)
    info = font_info(font.installed)
    letters = [c for c in text if not c.isspace() and not 0x064B <= ord(c) <= 0x0652]
    boxes = [box for box in (info.ink_box(c, size) for c in letters) if box]
    # Harakat reach about 0.45 of the size above the letters and 0.4 below their ink.
    low = min(b[1] for b in boxes) - (0.4 * size if "\u0650" in text else 0)
    high = max(b[3] for b in boxes) + (0.45 * size if set("\u064e\u0652") & set(text) else 0)
    width = info.advance(text.replace("\u200d", ""), size)
    attributes = (f'font-family="{font.family}" font-weight="{font.weight}" '
                  f'font-size="{size:.1f}" text-anchor="middle" direction="rtl"')
    markup = (f'<text x="{cx:.1f}" y="{cy + (high + low) / 2:.1f}" {attributes} '
              f'fill="{colour(fill)}">{escape(letters_side_by_side(text))}</text>')
    return markup, width


def split_clusters(text):
    """Letters with the marks that follow them; spaces dropped."""
    clusters = []
    for ch in text:
        if ch.isspace():
            continue
        if clusters and 0x064B <= ord(ch) <= 0x0652:
            clusters[-1] += ch
        else:
            clusters.append(ch)
    return clusters


# --- rendering ------------------------------------------------------------------------------


def render(svg_text, path):
    """Draws the document at its own size and 96 dpi on a transparent surface into the PNG
    `path`, as rsvg-convert does, in the asset worker (worker.py): the program's start-up costs
    more than drawing most of the pictures."""
    worker.request("svg", [path], svg_text.encode("utf-8"))


def picture_job(target, pic):
    svg_text = pic.svg()
    return Job(target, "rsvg " + svg_text, lambda path: render(svg_text, path))
