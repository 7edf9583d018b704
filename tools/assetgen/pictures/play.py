"""The games' pictures: the counter boxes and their icons, the answer panel, the balloon and
the two bubbles, the right answer's glows, the praise and try-again pictures, the game buttons
and the result panel with its title and stars."""

from .. import svg, widgets
from ..icons import icon
from ..svg import Picture

# Quick-answer panel: its three pieces are written at x 312, 198 and 84, so it is 396 wide.
ANSWER_PANEL = (396, 280)
# Balloon: pieces at x 265, 178, 91, half its height plus 30 up, where the round body is.
BALLOON = (356, 480)
# Rising bubble: pieces at x 220, 137, 54.
RISING_BUBBLE = (274, 274)
# Grid bubble: a wide one, pieces at x 310, 210, 110 and a wrong tap's cross at 46; cells are
# 410 x 124 apart.
GRID_BUBBLE = (400, 120)
# Counter box: icon at (55, 55), the number at 192 to 200 across and 40 to 55 up.
COUNTER_BOX = (320, 110)
# Result panel: stars at x 143, the centre and 529 (so 672 wide); buttons 490 below the top.
# Centred on a 768-high screen its top edge stays below the counter boxes (658 and up).
RESULT_PANEL = (672, 550)
# The "Selesai!" title stands on the panel's top edge; its ribbon is drawn in the picture's
# lower half, just inside the panel, so that it covers neither the counters nor the stars.
TITLE = (460, 200)
TITLE_RIBBON = (460, 78)
# The right answer's glows: the answer fills the middle 80% of the picture, the glow the rest.
GLOW_INNER = 0.8
CARD_GLOW = (round(ANSWER_PANEL[0] / GLOW_INNER), round(ANSWER_PANEL[1] / GLOW_INNER))
ROUND_GLOW = (400, 400)
# The grid's wide bubbles get a glow of their own shape: the round one stretched to them would
# thin its rings above and below to a third.
WIDE_GLOW = (round(GRID_BUBBLE[0] / GLOW_INNER), round(GRID_BUBBLE[1] / GLOW_INNER))
# A strong green that reads as "right" on the sky, the hills and every balloon.
GLOW_GREEN = "#22c433"
STAR = (150, 150)
PRAISES = [(1, "Hebat!", "sun"), (2, "Pintar!", "green"), (3, "Bagus!", "pink"),
           (4, "Betul!", "sky")]


def pictures():
    result = [
        ("bermain/box_top.png", counter_box()),
        ("bermain/t_time.png", small_icon("clock", "sun")),
        ("bermain/j_true.png", small_icon("check", "green", "white")),
        ("bermain/j_false.png", small_icon("cross", "red", "white")),
        ("bermain/b_sound.png", widgets.round_icon_button(100, "sky", "speaker")),
        ("bermain/b_menu.png", widgets.round_icon_button(110, "purple", "grid")),
        ("bermain/b_replay.png", widgets.round_icon_button(110, "green", "replay")),
        ("popup/b_replay.png", widgets.round_icon_button(110, "green", "replay")),
        ("bermain/panelJawaban.png", answer_panel()),
        ("bermain/balon.png", balloon()),
        ("bermain/gelembung-bacaan.png", bubble(*RISING_BUBBLE)),
        ("bermain/pecah-gelembung.png", bubble(*GRID_BUBBLE)),
        ("bermain/salah.png", try_again()),
        ("win/box.png", result_panel()),
        ("win/title.png", title()),
        ("bermain/sinar_kotak.png", card_glow()),
        ("bermain/sinar_bulat.png", round_glow()),
        ("bermain/sinar_lebar.png", round_glow(WIDE_GLOW, WIDE_RINGS)),
        ("win/star1.png", star("#c9cfda", "#9aa3b3")),
        ("win/star2.png", star("#fff27a", "#ffb800")),
    ]
    for number, word, fill in PRAISES:
        result.append((f"bermain/benar{number}.png", praise(word, fill)))
    return result


def counter_box():
    width, height = COUNTER_BOX
    pic = Picture(width, height)
    pic.add(svg.rect(3, 9, width - 6, height - 12, 46, svg.shade("navy", -0.4), "ink", 6))
    pic.add(svg.rect(3, 3, width - 6, height - 12, 46, pic.gradient("#4a6fc0", "navy"), "ink", 6))
    pic.add(svg.rect(20, 10, width - 40, 22, 11, "white", extra=' opacity="0.18"'))
    pic.add(svg.circle(55, height - 55, 45, "white", "ink", 4, extra=' opacity="0.9"'))
    return pic


def small_icon(name, fill, accent="sun"):
    pic = Picture(86, 86)
    pic.add(icon(name, 43, 43, 84, fill, accent))
    return pic


def answer_panel():
    width, height = ANSWER_PANEL
    pic = Picture(width, height)
    lip = 14
    pic.add(svg.rect(3, 3 + lip, width - 6, height - 6 - lip, 40, svg.shade("sun", -0.45), "ink",
                     6))
    pic.add(svg.rect(3, 3, width - 6, height - 6 - lip, 40, pic.gradient("#fff7c2", "sun"), "ink",
                     6))
    pic.add(svg.rect(20, 20, width - 40, height - 40 - lip, 28, "white", "ink", 3))
    return pic


def balloon():
    width, height = BALLOON
    pic = Picture(width, height)
    cx, cy, rx, ry = width / 2, 205, width / 2 - 6, 196
    pic.add(svg.path(f"M{cx},{cy + ry + 16} Q{cx - 24},{cy + ry + 44} {cx + 6},{cy + ry + 62} "
                     f"Q{cx + 30},{cy + ry + 76} {cx - 4},{height - 3}", "none", "ink", 4))
    pic.add(svg.path(f"M{cx - 16},{cy + ry + 18} L{cx + 16},{cy + ry + 18} L{cx},{cy + ry - 4} Z",
                     "#d6d6d6", "ink", 5))
    # White and light greys: the game tints each balloon its own colour.
    pic.add(svg.ellipse(cx, cy, rx, ry, pic.radial("#ffffff", "#e2e2e2", 0.5, 0.5, 0.62), "ink",
                        6))
    pic.add(svg.ellipse(cx - rx * 0.5, cy - ry * 0.6, rx * 0.2, ry * 0.1, "white",
                        extra=f' opacity="0.8" transform="rotate(-30 {cx - rx * 0.5} '
                              f'{cy - ry * 0.6})"'))
    return pic


def bubble(width, height):
    pic = Picture(width, height)
    cx, cy = width / 2, height / 2
    rx, ry = width / 2 - 5, height / 2 - 5
    pic.add(svg.ellipse(cx, cy, rx, ry, pic.radial("#ffffff", "#9fe3f7", 0.5, 0.5, 0.6), "#2e8fb8",
                        5))
    pic.add(svg.path(f"M{cx - rx * 0.72},{cy - ry * 0.2} A{rx * 0.75},{ry * 0.75} 0 0 1 "
                     f"{cx - rx * 0.2},{cy - ry * 0.72}", "none", "white", max(6, rx * 0.08),
                     extra=' opacity="0.9"'))
    # A wide bubble keeps its sparkle at its right end, clear of the dots under its letters.
    wide = width > 1.5 * height
    sx, sy, sr = ((cx + rx * 0.9, cy + ry * 0.15, max(4, ry * 0.12)) if wide else
                  (cx + rx * 0.62, cy + ry * 0.5, max(4, rx * 0.07)))
    pic.add(svg.circle(sx, sy, sr, "white", extra=' opacity="0.8"'))
    return pic


def praise(word, fill):
    pic = Picture(520, 300)
    pic.add(widgets.burst(260, 150, 146, 112, 14, fill))
    pic.add(svg.ellipse(260, 150, 230, 84, pic.gradient(svg.shade(fill, 0.5), fill), "ink", 6))
    pic.add(svg.words(word, 260, 150, 96, max_width=400))
    for x, y, r in ((60, 60, 22), (466, 70, 18), (80, 246, 16), (450, 238, 24)):
        pic.add(svg.rounded_star(x, y, r, "sun", width=4))
    return pic


def try_again():
    pic = Picture(520, 300)
    pic.add(svg.ellipse(260, 156, 240, 120, pic.gradient("#b8e6ff", "sky"), "ink", 6))
    for x, y, r in ((130, 70, 60), (250, 50, 76), (380, 74, 58)):
        pic.add(svg.circle(x, y + 20, r, "#b8e6ff", "ink", 6))
    pic.add(svg.ellipse(260, 160, 226, 104, pic.gradient("#c8ecff", "sky")))
    pic.add(svg.words("Ayo Coba Lagi!", 260, 168, 66, max_width=420))
    return pic


def result_panel():
    width, height = RESULT_PANEL
    pic = Picture(width, height)
    pic.add(svg.panel(pic, 0, 20, width, height - 20, border="purple", radius=52, shadow=12))
    # The score is written on the right half at 350 to 360 below the top edge.
    pic.add(svg.rect(110, 306, width - 220, 96, 48, pic.gradient("#ffe27a", "sun"), "ink", 5))
    pic.add(svg.words("Skor", 210, 352, 48, fill="orange"))
    pic.add(svg.rect(300, 318, width - 410, 72, 36, "white", "ink", 4))
    return pic


def title():
    width, height = TITLE
    ribbon_w, ribbon_h = TITLE_RIBBON
    pic = Picture(width, height)
    pic.add(widgets.ribbon_markup(pic, ribbon_w, ribbon_h, "purple", "Selesai!", y=height / 2 + 6))
    return pic


# The glows' rings, (units outside the answer's edge, width, opacity), fainter outwards, and
# the pale line that hugs the edge. A card's glow ends 15 units out: the quiz's outer cards
# stand 18 from the screen's edge and keep their whole glow on it. A round glow reaches 25
# out (27 at the balloons' size, which stand 30 from the edge), so that it still shows beside
# the bubbles, which are drawn at about half its size.
CARD_RINGS = ((11, 8, 0.5), (7, 6, 0.85), (4, 4, 1.0))
CARD_EDGE_LINE = (1.5, 3)
ROUND_RINGS = ((20, 10, 0.3), (14, 8, 0.55), (9, 8, 0.8), (4.5, 5, 1.0))
ROUND_EDGE_LINE = (2, 3)
# Drawn at its own size around a wide bubble: its rings stay as wide as a card's, so that
# neighbours 10 apart keep clear of them.
WIDE_RINGS = ((10, 8, 0.55), (6, 6, 0.9), (3, 4, 1.0))


def glow_strokes(shape, rings, edge_line):
    """Rings of green growing fainter outwards from the answer's edge; `shape(grow)` draws
    one ring `grow` units outside that edge."""
    parts = [shape(o, GLOW_GREEN, w, a) for o, w, a in rings]
    grow, width = edge_line
    parts.append(shape(grow, "#f4ffe8", width, 1.0))
    return parts


def card_glow():
    width, height = CARD_GLOW
    pic = Picture(width, height)
    w, h = ANSWER_PANEL
    x0, y0 = (width - w) / 2, (height - h) / 2
    for part in glow_strokes(lambda o, c, sw, a: svg.rect(
            x0 - o, y0 - o, w + 2 * o, h + 2 * o, 40 + o, "none", c, sw,
            extra=f' stroke-opacity="{a}"'), CARD_RINGS, CARD_EDGE_LINE):
        pic.add(part)
    return pic


def round_glow(size=ROUND_GLOW, rings=ROUND_RINGS):
    width, height = size
    pic = Picture(width, height)
    rx, ry = width * GLOW_INNER / 2, height * GLOW_INNER / 2
    for part in glow_strokes(lambda o, c, sw, a: svg.ellipse(
            width / 2, height / 2, rx + o, ry + o, "none", c, sw, extra=f' stroke-opacity="{a}"'),
            rings, ROUND_EDGE_LINE):
        pic.add(part)
    return pic


def star(light, dark):
    width, height = STAR
    pic = Picture(width, height)
    pic.add(svg.path(svg.star_points(75, 80, 70, 36), pic.gradient(light, dark), "ink", 7))
    pic.add(svg.path(svg.star_points(75, 80, 44, 22), "white", extra=' opacity="0.35"'))
    return pic
