"""The splash: the maker's logo, and the animated title "sarvik.csb" with its pictures.

The splash puts the animation's root at the design point (720, 300) at scale 1.3 on white. The
title is drawn around (-62, 65) in the root's coordinates, which is the screen's centre
(640, 384), and stays within 361 x 215 of it, so that scaled it keeps clear of the edges. Its
pieces are placed around that centre: letters hopping in an arch above the title ribbon, the
"Iqro' 1" badge below it, stars twinkling at the sides.
"""

import math
from xml.sax.saxutils import quoteattr

from .. import fonts, svg, widgets
from ..fontinfo import font_info
from ..jobs import Job
from ..svg import Picture

CENTRE = (-62, 65)
DURATION = 4.0
LETTERS = [("\u0623\u064e", "red"), ("\u0628\u064e", "orange"), ("\u062a\u064e", "green"),
           ("\u062b\u064e", "sky"), ("\u062c\u064e", "purple")]
LOGO_COLOURS = ["red", "orange", "sun", "green", "sky", "blue", "purple"]


def pictures():
    result = [("warnelo.png", logo()),
              ("sarvik/title.png", widgets.ribbon(560, 150, "orange", "Belajar Hijaiyah", size=70)),
              ("sarvik/iqro.png", badge()),
              ("sarvik/star.png", star())]
    for i, (letter, fill) in enumerate(LETTERS, start=1):
        result.append((f"sarvik/letter{i}.png", letter_bubble(letter, fill)))
    return result


def logo():
    """Warnelo: a splash of colours over the name, one colour a letter."""
    width, height = 560, 360
    pic = Picture(width, height)
    for i, fill in enumerate(LOGO_COLOURS):
        angle = math.radians(-90 + i * 360 / len(LOGO_COLOURS))
        cx, cy = 280 + 70 * math.cos(angle), 130 + 70 * math.sin(angle)
        pic.add(svg.circle(cx, cy, 52, pic.gradient(svg.shade(fill, 0.35), fill), "ink", 6))
    pic.add(svg.circle(280, 130, 56, "white", "ink", 6))
    pic.add(svg.circle(262, 120, 7, "ink"), svg.circle(298, 120, 7, "ink"))
    pic.add(svg.path("M258,142 Q280,164 302,142", "none", "ink", 6))
    pic.add(svg.ellipse(248, 140, 9, 5, "cheek"), svg.ellipse(312, 140, 9, 5, "cheek"))
    word, size = "Warnelo", 92
    info = font_info(fonts.by_role(svg.DISPLAY).installed)
    x = 280 - info.advance(word, size) / 2
    for letter, fill in zip(word, LOGO_COLOURS):
        advance = info.advance(letter, size)
        pic.add(svg.words(letter, x + advance / 2, 300, size, fill=fill))
        x += advance
    return pic


def badge():
    pic = Picture(220, 100)
    pic.add(svg.rect(4, 4, 212, 88, 44, pic.gradient("#7fdcff", "sky"), "ink", 6))
    pic.add(svg.words("Iqro' 1", 110, 47, 56, max_width=180))
    return pic


def star():
    pic = Picture(64, 64)
    pic.add(svg.path(svg.star_points(32, 34, 29, 14), pic.gradient("#fff27a", "#ffb800"), "ink",
                     4))
    return pic


def letter_bubble(letter, fill):
    """A glossy ball with a letter and its fathah, white outlined in ink so that they show on
    the shine too. The fathah is drawn here as its stroke rather than placed by the font, so
    that letter and mark together sit in the middle of the ball whatever the letter's height."""
    pic = Picture(96, 96)
    pic.add(svg.circle(48, 48, 44, pic.gradient(svg.shade(fill, 0.4), fill), "ink", 6))
    # The shine keeps to the ball's upper left rim.
    pic.add(svg.ellipse(24, 30, 8, 5, "white",
                        extra=' opacity="0.5" transform="rotate(-40 24 30)"'))
    if letter[1:] != "\u064e":
        raise ValueError(f"a splash ball shows a letter with its fathah, not {letter!r}")
    base, size = letter[0], 50
    _, low, _, high = font_info(fonts.by_role(svg.ARABIC).installed).ink_box(base, size)
    gap, rise, reach = 0.12 * size, 0.14 * size, 0.17 * size  # the fathah above the letter
    top = high + gap + rise
    baseline = 48 + (top + low) / 2  # letter and mark centred on the ball, y down
    markup, _ = svg.arabic_row(base, 48, baseline - (high + low) / 2, size, fill="white",
                               outline="ink", outline_width=6)
    pic.add(markup)
    mark_low = baseline - high - gap
    stroke = f"M{48 - reach:.1f},{mark_low:.1f} L{48 + reach:.1f},{mark_low - rise:.1f}"
    pic.add(svg.path(stroke, "none", "ink", 0.1 * size + 6))
    pic.add(svg.path(stroke, "none", "white", 0.1 * size))
    return pic


# --- the timeline ---------------------------------------------------------------------------


def _node(name, picture, x, y, keys, z=0):
    lines = [f"    <node name={quoteattr(name)} picture={quoteattr(picture)} x=\"{x:g}\" "
             f"y=\"{y:g}\" z=\"{z}\" scale=\"0\" opacity=\"0\">"]
    for key in keys:
        attributes = " ".join(f'{k}="{v:g}"' if isinstance(v, (int, float)) else f'{k}="{v}"'
                              for k, v in key.items())
        lines.append(f"      <key {attributes}/>")
    lines.append("    </node>")
    return lines


def _letter_keys(i, x, y):
    appear = 0.7 + 0.15 * i
    keys = [{"t": 0, "x": x, "y": y - 160, "scale": 0, "opacity": 0},
            {"t": appear, "x": x, "y": y - 160, "scale": 0, "opacity": 0},
            {"t": appear + 0.45, "x": x, "y": y, "scale": 1, "opacity": 255, "ease": "back-out"}]
    t = 1.9 + 0.12 * i
    while t + 0.5 < DURATION - 0.1:
        keys.append({"t": round(t, 2), "y": y})
        keys.append({"t": round(t + 0.22, 2), "y": y + 26, "ease": "out"})
        keys.append({"t": round(t + 0.5, 2), "y": y, "ease": "bounce-out"})
        t += 0.95
    return keys


def timeline():
    lines = [f'<timeline duration="{DURATION:g}">',
             f'  <node name="content" x="{CENTRE[0]}" y="{CENTRE[1]}">']
    lines += _node("title", "sarvik/title.png", 0, -15, [
        {"t": 0, "scale": 0, "opacity": 0, "rotation": -8},
        {"t": 0.6, "scale": 1.12, "opacity": 255, "rotation": 3, "ease": "back-out"},
        {"t": 0.85, "scale": 1, "rotation": 0, "ease": "in-out"},
        {"t": 2.6, "scale": 1},
        {"t": 2.9, "scale": 1.06, "ease": "in-out"},
        {"t": 3.2, "scale": 1, "ease": "in-out"}], z=2)
    lines += _node("iqro", "sarvik/iqro.png", 0, -128, [
        {"t": 0, "scale": 0, "opacity": 0},
        {"t": 1.1, "scale": 0, "opacity": 0},
        {"t": 1.5, "scale": 1, "opacity": 255, "ease": "back-out"},
        {"t": 2.2, "rotation": -6, "ease": "in-out"},
        {"t": 2.8, "rotation": 6, "ease": "in-out"},
        {"t": 3.4, "rotation": 0, "ease": "in-out"}], z=3)
    for i in range(len(LETTERS)):
        angle = math.radians(150 - 30 * i)  # an arch over the title, first letter at the right
        x, y = -round(260 * math.cos(angle)), round(62 + 52 * math.sin(angle))
        lines += _node(f"letter{i + 1}", f"sarvik/letter{i + 1}.png", x, y,
                       _letter_keys(i, x, y), z=1)
    for i, (x, y) in enumerate(((-320, 90), (315, 115), (-290, -140), (300, -130), (-170, -160))):
        start = 0.4 + 0.3 * i
        lines += _node(f"star{i + 1}", "sarvik/star.png", x, y, [
            {"t": 0, "scale": 0, "opacity": 0},
            {"t": start, "scale": 0, "opacity": 0},
            {"t": start + 0.4, "scale": 1.2, "opacity": 255, "rotation": 90, "ease": "back-out"},
            {"t": start + 1.2, "scale": 0.8, "rotation": 180, "ease": "in-out"},
            {"t": start + 2.0, "scale": 1.1, "rotation": 270, "ease": "in-out"}])
    lines += ["  </node>", "</timeline>", ""]
    return "\n".join(lines)


def timeline_job():
    text = timeline()

    def write(path):
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    return Job("sarvik.csb", text, write)
