"""Pictures made of the drawing kit that several screens share: title ribbons, icon buttons in
their normal and pressed looks, hanging boards and bursts."""

import math

from . import svg
from .icons import icon
from .svg import Picture


def ribbon(width, height, fill, text, size=None, text_fill="white"):
    """A title ribbon: a rounded band with folded tails, the words on it."""
    pic = Picture(width, height)
    pic.add(ribbon_markup(pic, width, height, fill, text, size, text_fill))
    return pic


def ribbon_markup(pic, width, height, fill, text, size=None, text_fill="white", x=0, y=0):
    """The ribbon drawn into `pic` with its top-left corner at (x, y)."""
    parts = []
    tail = height * 0.42
    band_top, band_h = height * 0.12, height * 0.7
    dark = svg.shade(fill, -0.35)
    for side in (-1, 1):
        x_outer = 4 if side < 0 else width - 4
        x_inner = tail + 10 if side < 0 else width - tail - 10
        y0, y1 = band_top + band_h * 0.35, band_top + band_h * 1.05
        notch = x_outer + side * -tail * 0.45
        parts.append(svg.path(f"M{x_inner},{y0} L{x_outer},{y0} L{notch},{(y0 + y1) / 2} "
                              f"L{x_outer},{y1} L{x_inner},{y1} Z", dark, "ink", 5))
    parts.append(svg.rect(tail * 0.6, band_top, width - tail * 1.2, band_h, band_h * 0.45,
                          pic.gradient(svg.shade(fill, 0.3), fill), "ink", 6))
    parts.append(svg.rect(tail * 0.6 + 18, band_top + 8, width - tail * 1.2 - 36,
                          band_h * 0.28, band_h * 0.14, "white", extra=' opacity="0.3"'))
    size = size or band_h * 0.62
    parts.append(svg.words(text, width / 2, band_top + band_h / 2, size, fill=text_fill,
                           max_width=width - tail * 1.2 - 40))
    return svg.group(parts, f"translate({x:g},{y:g})" if x or y else "")


def icon_button(width, height, fill, icon_name, caption=None, pressed=False, icon_fill="white",
                accent="sun", icon_size=None, caption_size=None, lip=None):
    """A candy button with an icon, and a caption under it when given."""
    pic = Picture(width, height)
    lip = lip if lip is not None else max(6, round(height * 0.08))
    pic.add(svg.candy(pic, 0, 0, width, height, fill, pressed=pressed, lip=lip))
    cx, cy = svg.candy_face(0, 0, width, height, lip, pressed)
    face_h = height - lip
    if caption:
        size = icon_size or face_h * 0.55
        pic.add(icon(icon_name, cx, cy - face_h * 0.14, size, icon_fill, accent))
        pic.add(svg.words(caption, cx, cy + face_h * 0.3, caption_size or face_h * 0.17,
                          max_width=width * 0.86))
    else:
        pic.add(icon(icon_name, cx, cy, icon_size or face_h * 0.64, icon_fill, accent))
    return pic


def word_button(width, height, fill, text, icon_name=None, pressed=False, size=None):
    """A candy button with words, and an icon before them when given."""
    pic = Picture(width, height)
    lip = max(6, round(height * 0.1))
    pic.add(svg.candy(pic, 0, 0, width, height, fill, pressed=pressed, lip=lip))
    cx, cy = svg.candy_face(0, 0, width, height, lip, pressed)
    face_h = height - lip
    size = size or face_h * 0.46
    if icon_name:
        icon_size = face_h * 0.7
        left = width * 0.08
        pic.add(icon(icon_name, left + icon_size / 2, cy, icon_size))
        text_left = left + icon_size + width * 0.04
        pic.add(svg.words(text, (text_left + width - width * 0.06) / 2, cy, size,
                          max_width=width - text_left - width * 0.06))
    else:
        pic.add(svg.words(text, cx, cy, size, max_width=width * 0.84))
    return pic


def round_icon_button(diameter, fill, icon_name, pressed=False, icon_fill="white", accent="sun",
                      icon_ratio=0.56):
    pic = Picture(diameter, diameter)
    r = diameter / 2
    face, cy = svg.round_candy(pic, r, r, r, fill, pressed=pressed)
    pic.add(face)
    pic.add(icon(icon_name, r, cy, diameter * icon_ratio, icon_fill, accent))
    return pic


def hanging_board(width, height, fill, radius=34):
    """A board hanging from the top edge of the screen: square top, round bottom corners."""
    pic = Picture(width, height)
    r = radius
    d = (f"M3,-10 L{width - 3},-10 L{width - 3},{height - 3 - r} "
         f"Q{width - 3},{height - 3} {width - 3 - r},{height - 3} L{3 + r},{height - 3} "
         f"Q3,{height - 3} 3,{height - 3 - r} Z")
    pic.add(svg.path(d, pic.gradient(svg.shade(fill, 0.25), svg.shade(fill, -0.1)), "ink", 6))
    inner = (f"M16,-10 L{width - 16},-10 L{width - 16},{height - 16 - r * 0.7} "
             f"Q{width - 16},{height - 16} {width - 16 - r * 0.7},{height - 16} "
             f"L{16 + r * 0.7},{height - 16} Q16,{height - 16} 16,{height - 16 - r * 0.7} Z")
    pic.add(svg.path(inner, "none", svg.shade(fill, 0.45), 3,
                     extra=' stroke-dasharray="2 9" opacity="0.8"'))
    return pic


def burst(cx, cy, outer, inner, points, fill):
    corners = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi * i / points - math.pi / 2
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    d = "M" + " ".join(f"{x:.1f},{y:.1f}" for x, y in corners) + " Z"
    return svg.path(d, fill, "ink", 6)
