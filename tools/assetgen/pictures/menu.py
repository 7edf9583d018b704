"""The main menu: the background every screen stands on, the title, the four buttons, the
costume and exit popups, the more-games box and the more-games header."""

import random

from .. import svg, widgets
from ..icons import icon
from ..svg import Picture

# The background is bigger than the 1280 x 768 design so that any fit of the design keeps it
# filled: 1708 wide covers screens up to 20:9 at a height of 768, 1024 high covers 4:3 at a width
# of 1280. The screens centre it (or cut their visible part out of its centre).
BG_SIZE = (1708, 1024)


def pictures():
    result = [("menu/bg.png", background()), ("menu/judul.png", title())]
    result += [
        ("menu/b_study1.png", big_button("green", "book", "Belajar")),
        ("menu/b_play1.png", big_button("orange", "gamepad", "Bermain")),
        ("menu/b_kostum.png", widgets.word_button(300, 100, "pink", "Kostum", "hanger")),
        ("menu/b_setting1.png", widgets.round_icon_button(100, "purple", "gear")),
        ("menu/b_exit.png", widgets.round_icon_button(84, "red", "close", icon_ratio=0.7)),
        ("menu/kostum/panelKostum1.png", costume_popup()),
        ("menu/kostum/judul.png", widgets.ribbon(440, 110, "pink", "Kostum")),
        ("menu/box-exit.png", exit_box()),
        ("menu/text-exit.png", exit_question()),
        ("menu/b_nanti.png", widgets.word_button(230, 90, "sky", "Nanti")),
        ("menu/b_review.png", widgets.word_button(230, 90, "orange", "Beri Nilai", "star")),
        ("ads/moregames_box.png", more_games_box()),
        ("ads/com_warnelo_zabolu.png", advert_icon()),
        ("menu/header_moregames.png", more_games_header()),
        ("menu/t_moregames.png", more_games_title()),
    ]
    return result


def background():
    width, height = BG_SIZE
    pic = Picture(width, height)
    pic.add(svg.rect(0, 0, width, height, 0, pic.gradient("#4fc0f0", "#d9f4ff")))
    # A soft rainbow behind the title.
    bands = ["#ff6b8b", "#ffab40", "#ffe45c", "#7ddc7d", "#6fc4ff", "#b38cff"]
    for i, band in enumerate(bands):
        r = 700 - i * 34
        pic.add(f'<path d="M{854 - r},{900} A{r},{r} 0 0 1 {854 + r},{900}" fill="none" '
                f'stroke="{band}" stroke-width="36" opacity="0.5"/>')
    rng = random.Random(7)
    for x, y, s in ((180, 230, 1.2), (560, 140, 0.9), (1180, 170, 1.1), (1530, 290, 1.3),
                    (860, 330, 0.7), (330, 470, 0.8), (1390, 520, 0.75)):
        pic.add(cloud(x, y, s))
    for _ in range(26):
        pic.add(svg.sparkle(rng.uniform(40, width - 40), rng.uniform(40, 620), rng.uniform(6, 13),
                            opacity=rng.uniform(0.5, 0.9)))
    pic.add(svg.path("M0,820 Q220,730 470,790 Q700,850 930,770 Q1180,690 1420,780 "
                     f"Q1580,830 {width},760 L{width},{height} L0,{height} Z",
                     pic.gradient("#b5ea8c", "#8fdc6a"), "#6dbf4c", 4))
    pic.add(svg.path("M0,880 Q300,820 600,850 Q860,876 1100,840 Q1400,800 "
                     f"{width},860 L{width},{height} L0,{height} Z",
                     pic.gradient("#86d95c", "#5fbf44"), "#4ea838", 4))
    for _ in range(60):
        x, y = rng.uniform(10, width - 10), rng.uniform(880, height - 10)
        pic.add(tuft(x, y, rng.uniform(0.7, 1.2)))
    for _ in range(34):
        x, y = rng.uniform(20, width - 20), rng.uniform(870, height - 20)
        pic.add(flower(x, y, rng.choice(["#ff7eb9", "#ffd23f", "#ffffff", "#b28dff"])))
    return pic


def cloud(x, y, s):
    parts = [svg.ellipse(x, y + 20 * s, 120 * s, 38 * s, "white")]
    for dx, dy, r in ((-60, 5, 42), (-10, -22, 58), (52, -4, 46), (95, 14, 32)):
        parts.append(svg.circle(x + dx * s, y + dy * s, r * s, "white"))
    return svg.group(parts, extra=' opacity="0.92"')


def tuft(x, y, s):
    d = (f"M{x - 10 * s},{y} Q{x - 8 * s},{y - 14 * s} {x - 12 * s},{y - 22 * s} "
         f"Q{x - 2 * s},{y - 14 * s} {x},{y - 26 * s} Q{x + 3 * s},{y - 13 * s} "
         f"{x + 12 * s},{y - 20 * s} Q{x + 8 * s},{y - 10 * s} {x + 10 * s},{y} Z")
    return svg.path(d, "#4ea838")


def flower(x, y, petal):
    parts = [svg.circle(x + dx * 6, y + dy * 6, 5.5, petal)
             for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
    parts.append(svg.circle(x, y, 4.5, "#ffb800"))
    return svg.group(parts)


def title():
    """The app's title: "Belajar" on a small tag above "Hijaiyah" on a ribbon, with letters.
    The menu floats it 20 up from y 646, so it is at most 200 high to stay on screen."""
    width, height = 640, 196
    pic = Picture(width, height)
    pic.add(widgets.ribbon_markup(pic, 600, 142, "orange", "Hijaiyah", size=88, x=20, y=52))
    pic.add(svg.rect(195, 6, 250, 68, 34, pic.gradient("#7fdcff", "sky"), "ink", 6))
    pic.add(svg.words("Belajar", 320, 40, 46, max_width=220))
    for cx, cy, r, fill, letter in ((60, 50, 42, "green", "\u0623"), (580, 50, 42, "purple",
                                                                        "\u0628")):
        pic.add(svg.circle(cx, cy, r, pic.gradient(svg.shade(fill, 0.35), fill), "ink", 6))
        markup, _ = svg.arabic_row(letter, cx, cy, 56, fill="white")
        pic.add(markup)
    pic.add(svg.sparkle(150, 26, 14, "#fff3a8"), svg.sparkle(500, 22, 12, "#fff3a8"))
    return pic


def big_button(fill, icon_name, text):
    return widgets.icon_button(260, 220, fill, icon_name, caption=text, icon_size=118,
                               caption_size=44, lip=16)


def costume_popup():
    pic = Picture(767, 450)
    pic.add(svg.panel(pic, 0, 0, 767, 450, border="sky", radius=46))
    pic.add(svg.circle(383, 240, 34, "white", "ink", 5))
    pic.add(icon("hanger", 383, 240, 44, "pink", "sun"))
    return pic


def exit_box():
    pic = Picture(702, 430)
    pic.add(svg.panel(pic, 0, 0, 702, 430, border="orange", radius=46))
    for x, size in ((281, 40), (351, 54), (421, 40)):
        pic.add(svg.rounded_star(x, 66, size / 1.6, "sun", width=5))
    return pic


def exit_question():
    pic = Picture(560, 130)
    pic.add(svg.words("Sudah mau keluar?", 280, 40, 50, fill="orange", max_width=540))
    pic.add(svg.words("Beri kami bintang, ya!", 280, 98, 36, fill="ink", outline=None,
                      max_width=520))
    return pic


def more_games_box():
    pic = Picture(160, 180)
    pic.add(svg.rect(3, 3, 154, 174, 30, pic.gradient("#ffe27a", "sun"), "ink", 6))
    pic.add(svg.rect(12, 8, 136, 136, 24, "white", "ink", 3, extra=' opacity="0.9"'))
    pic.add(svg.words("Game Lain", 80, 160, 22, max_width=140))
    return pic


def advert_icon():
    """The icon of another app of the maker, shown in the more-games box."""
    pic = Picture(140, 140)
    pic.add(svg.rect(6, 6, 128, 128, 30, pic.gradient("#7be0c3", "teal"), "ink", 5))
    pic.add(svg.circle(70, 62, 34, pic.radial("#fff3a8", "orange"), "ink", 5))
    pic.add(svg.circle(58, 56, 5, "ink"), svg.circle(82, 56, 5, "ink"))
    pic.add(svg.path("M56,72 Q70,84 84,72", "none", "ink", 4))
    for angle in range(0, 360, 45):
        pic.add(f'<g transform="rotate({angle} 70 62)">' +
                svg.path("M70,18 L76,26 L64,26 Z", "sun", "ink", 3) + "</g>")
    pic.add(svg.words("Zabolu", 70, 114, 26, max_width=116))
    return pic


def more_games_header():
    """The bar only: the screen stretches it to the visible width, so its title is a picture
    of its own (more_games_title) that keeps its shape."""
    pic = Picture(1280, 120)
    pic.add(svg.rect(-10, -10, 1300, 124, 0, pic.gradient("#7fd3ff", "blue"), "ink", 6))
    pic.add(svg.rect(-10, 6, 1300, 26, 0, "white", extra=' opacity="0.25"'))
    return pic


def more_games_title():
    pic = Picture(360, 90)
    pic.add(svg.words("Game Lain", 180, 45, 58))
    return pic
