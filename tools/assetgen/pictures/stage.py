"""The selection screens' shared pieces: the white panel, the titles, the back button, the
game boxes with a picture of each game, and the covers of the seven Iqro' volumes."""

from .. import game_registry, svg, widgets
from ..svg import Picture

# The game selection puts its boxes at x 332 and 746 and 129 and 379 below the panel's top:
# a panel of 1078 x 508 has them symmetric, and boxes of 380 x 220 leave gaps of 34 and 30.
WHITE_PANEL = (1078, 508)
GAME_BOX = (380, 220)
GAME_PICTURE = (360, 200)
VOLUME_COVER = (200, 180)
VOLUME_COLOURS = ["green", "orange", "sky", "pink", "purple", "teal", "red"]

# The games' own pictures: the title they show and their background; their drawings are
# DRAWINGS below. A game of the registry without one gets the default card: its title from the
# registry over letters on cards.
ARTWORK = {
    1: ("Tebak Bacaan", "sky"),
    2: ("Balon Udara", "#6fd0f7"),
    3: ("Gelembung Bacaan", "teal"),
    4: ("Pecah Gelembung Bacaan", "purple"),
}
DEFAULT_BACKGROUND = "orange"


def pictures():
    result = [
        ("stage/white.png", white_panel()),
        ("stage/t_belajar.png", widgets.ribbon(520, 110, "green", "Belajar")),
        ("stage/t_bermain.png", widgets.ribbon(520, 110, "orange", "Bermain")),
        # The way out of a screen is a red house, so that it cannot be taken for the orange
        # arrows that step through a lesson.
        ("stage/b_back.png", widgets.round_icon_button(100, "red", "home", icon_ratio=0.62)),
        ("stage/b_back2.png", widgets.round_icon_button(100, "red", "home", pressed=True,
                                                       icon_ratio=0.62)),
        ("stage/box-bermain.png", game_box()),
    ]
    for game in game_registry.games():
        title, background = ARTWORK.get(game.number, (game.title, DEFAULT_BACKGROUND))
        result.append((game.picture, game_picture(game.number, title, background)))
    for volume in range(1, 8):
        result.append((f"stage/belajar{volume}.png", volume_cover(volume)))
    return result


def white_panel():
    width, height = WHITE_PANEL
    pic = Picture(width, height)
    pic.add(svg.panel(pic, 0, 0, width, height, fill="white", border="sky", radius=54,
                      shadow=12))
    return pic


def game_box():
    width, height = GAME_BOX
    pic = Picture(width, height)
    pic.add(svg.rect(3, 9, width - 6, height - 12, 34, svg.shade("sun", -0.45), "ink", 6))
    pic.add(svg.rect(3, 3, width - 6, height - 12, 34, pic.gradient("#fff1a0", "sun"), "ink", 6))
    return pic


def game_picture(number, title, background):
    width, height = GAME_PICTURE
    pic = Picture(width, height)
    pic.define(f'<clipPath id="card"><rect x="2" y="2" width="{width - 4}" height="{height - 4}" '
               f'rx="28"/></clipPath>')
    scene = [svg.rect(0, 0, width, height, 0, pic.gradient(svg.shade(background, 0.45),
                                                           background))]
    scene += DRAWINGS.get(number, _guess_cards)(pic)
    scene.append(svg.rect(0, 146, width, 60, 0, "ink", extra=' opacity="0.35"'))
    pic.add(svg.group(scene, extra=' clip-path="url(#card)"'))
    pic.add(svg.rect(2, 2, width - 4, height - 4, 28, "none", "ink", 4))
    pic.add(svg.words(title, width / 2, 172, 34, max_width=width - 30))
    return pic


def _letter(cx, cy, letter, size, fill="ink"):
    markup, _ = svg.arabic_row(letter, cx, cy, size, fill=fill)
    return markup


def _guess_cards(pic):
    parts = []
    for i, (x, letter) in enumerate(((70, "\u062b"), (180, "\u062a"), (290, "\u0628"))):
        tilt = (-6, 0, 6)[i]
        card = [svg.rect(x - 46, 34, 92, 100, 18, "white", "ink", 5),
                _letter(x, 82, letter, 58)]
        parts.append(svg.group(card, f"rotate({tilt} {x} 84)"))
    parts.append(svg.circle(180, 26, 22, "orange", "ink", 4))
    parts.append(svg.path("M170,18 L176,18 L184,10 L184,42 L176,34 L170,34 Z", "white", "ink", 2))
    return parts


def _balloons(pic):
    parts = []
    for x, y, fill, letter in ((80, 70, "red", "\u0628"), (180, 56, "green", "\u062a"),
                               (280, 74, "blue", "\u062b")):
        parts.append(svg.path(f"M{x},{y + 44} Q{x - 10},{y + 64} {x + 4},{y + 86}", "none", "ink",
                              3))
        parts.append(svg.ellipse(x, y, 40, 46, pic.radial(svg.shade(fill, 0.6), fill), "ink", 5))
        parts.append(svg.path(f"M{x - 7},{y + 50} L{x + 7},{y + 50} L{x},{y + 42} Z", fill, "ink",
                              3))
        parts.append(_letter(x, y, letter, 40))
    for x, y in ((30, 30), (330, 24)):
        parts.append(svg.sparkle(x, y, 10))
    return parts


def _bubbles(pic):
    parts = []
    for x, y, r, letter in ((70, 100, 42, "\u062c"), (180, 60, 52, "\u062d"),
                            (292, 96, 40, "\u062e"), (128, 132, 18, ""), (250, 28, 16, ""),
                            (330, 150, 14, "")):
        parts.append(svg.circle(x, y, r, pic.radial("#ffffff", "#bfeefa", 0.35, 0.3, 0.8), "ink",
                                4, extra=' opacity="0.92"'))
        parts.append(svg.ellipse(x - r * 0.35, y - r * 0.45, r * 0.28, r * 0.14, "white"))
        if letter:
            parts.append(_letter(x, y, letter, r * 1.05))
    return parts


def _bubble_grid(pic):
    parts = []
    letters = "\u062f\u0630\u0631\u0632\u0633\u0634"
    for i, letter in enumerate(letters):
        x, y = 70 + 110 * (i % 3), 44 + 70 * (i // 3)
        if i == 4:
            parts.append(widgets.burst(x, y, 40, 22, 8, "sun"))
            continue
        parts.append(svg.ellipse(x, y, 42, 32, pic.radial("#ffffff", "#d9c6ff", 0.35, 0.3, 0.8),
                                 "ink", 4))
        parts.append(_letter(x, y, letter, 38))
    return parts


DRAWINGS = {1: _guess_cards, 2: _balloons, 3: _bubbles, 4: _bubble_grid}


def volume_cover(volume):
    """A book of Iqro' volume N, its number big on the cover."""
    width, height = VOLUME_COVER
    pic = Picture(width, height)
    fill = VOLUME_COLOURS[volume - 1]
    pic.add(svg.rect(30, 14, 150, 160, 18, "white", "ink", 5))
    pic.add(svg.rect(18, 6, 154, 160, 20, pic.gradient(svg.shade(fill, 0.35), fill), "ink", 6))
    pic.add(svg.rect(18, 6, 26, 160, 12, svg.shade(fill, -0.25), "ink", 4))
    pic.add(svg.words("Iqro'", 108, 42, 34, max_width=110))
    pic.add(svg.circle(108, 110, 40, "white", "ink", 5))
    pic.add(svg.words(str(volume), 108, 110, 60, fill=svg.shade(fill, -0.2)))
    return pic
