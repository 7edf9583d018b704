"""The study screens: chapter selection's page boxes and top panel, the lesson's letter tile,
arrows, page buttons, automatic switch, panels and item buttons, and one picture per page of
the catalogue showing the letters that page introduces."""

from .. import catalogue, svg, widgets
from ..icons import icon
from ..svg import Picture
from .stage import VOLUME_COLOURS

# The letter tile: the lesson writes the first syllable at x 519, the second at the centre and
# the third at x 159, so a width of 678 puts the outer two 180 from the centre on both sides.
TILE = (678, 360)
PAGE_PICTURE = (210, 110)  # fits under the number of a page box and on the page panel
PAGE_BOX = (240, 170)  # four to a row 261 apart, rows 190 apart
TOP_PANEL = (400, 110)
PAGE_PANEL = (300, 110)
# The syllables sit 40 from either side and in the middle: wide enough that the three stand
# apart as three.
ITEM_BUTTON = (220, 90)
BOTTOM_PANEL = (1708, 130)  # cut to the visible width, so as wide as the background


def pictures():
    result = [
        ("belajar/box-sub.png", page_box()),
        ("belajar/panelAtas.png", widgets.hanging_board(*TOP_PANEL, "purple")),
        ("belajar/panelSub.png", page_panel()),
        ("belajar/box-huruf1.png", letter_tile()),
        ("belajar/b_left.png", widgets.round_icon_button(120, "orange", "arrow-left")),
        ("belajar/b_right.png", arrow_right()),
        ("belajar/btnPrev.png", page_button(False)),
        ("belajar/btnNext.png", page_button(True)),
        ("belajar/b_otomatis1.png", automatic_switch("green", "play", "Otomatis")),
        ("belajar/b_otomatis2.png", automatic_switch("red", "stop", "Berhenti")),
        ("belajar/panel-bawah.png", bottom_panel()),
        ("belajar/subImage1.png", item_button("sky")),
        ("belajar/subImage2.png", item_button("pink")),
    ]
    # Volume 1 keeps its purple board; each later volume's board takes the colour of its book.
    for volume in range(2, len(VOLUME_COLOURS) + 1):
        result.append((f"belajar/panelAtas{volume}.png",
                       widgets.hanging_board(*TOP_PANEL, VOLUME_COLOURS[volume - 1])))
    for image_sub, letters in catalogue.page_pictures():
        result.append((f"belajar/{image_sub}.png", page_picture(letters)))
    return result


def page_box():
    width, height = PAGE_BOX
    pic = Picture(width, height)
    lip = 10
    pic.add(svg.rect(3, 3 + lip, width - 6, height - 6 - lip, 28, svg.shade("orange", -0.45),
                     "ink", 6))
    pic.add(svg.rect(3, 3, width - 6, height - 6 - lip, 28, "paper", "ink", 6))
    # The number (white) sits 22 below the top edge: a dark band for it to read on.
    pic.add(svg.path(f"M6,44 L6,31 Q6,6 31,6 L{width - 31},6 Q{width - 6},6 {width - 6},31 "
                     f"L{width - 6},44 Z", pic.gradient("purple", svg.shade("purple", -0.3))))
    pic.add(svg.path(f"M4,44 L{width - 4},44", "none", "ink", 4))
    pic.add(svg.rect(3, 3, width - 6, height - 6 - lip, 28, "none", "ink", 6))
    return pic


def page_panel():
    width, height = PAGE_PANEL
    pic = widgets.hanging_board(width, height, "sky")
    # The page number (white) at x 47, the page picture at x 183, both at half height; the
    # disc is dark so that white digits read on it.
    pic.add(svg.circle(47, height / 2, 38, pic.gradient("purple", svg.shade("purple", -0.3)),
                       "ink", 5))
    pic.add(svg.rect(90, 10, 188, height - 22, 24, "white", "ink", 4))
    return pic


def letter_tile():
    width, height = TILE
    pic = Picture(width, height)
    pic.add(svg.panel(pic, 0, 0, width, height, fill="#fffdf5", border="sky", radius=56,
                      shadow=14))
    for x in (width / 2 - 90, width / 2 + 90):
        pic.add(f'<path d="M{x},46 L{x},{height - 58}" stroke="#cfe9f7" stroke-width="4" '
                f'stroke-dasharray="4 14" stroke-linecap="round"/>')
    for x, y in ((46, 44), (width - 46, 44), (46, height - 58), (width - 46, height - 58)):
        pic.add(svg.rounded_star(x, y, 15, "sun", width=4))
    return pic


def arrow_right():
    pic = Picture(120, 120)
    face, cy = svg.round_candy(pic, 60, 60, 60, "orange")
    pic.add(face, icon("arrow-left", 60, cy, 120 * 0.56, mirror=True))
    return pic


def automatic_switch(fill, icon_name, caption):
    return widgets.icon_button(160, 96, fill, icon_name, caption, icon_size=44, caption_size=25)


def page_button(forward):
    """A page button: a book with an arrow beside it, the word "Bab" (chapter) under the book,
    so that a child who cannot read yet sees that it turns to another page of the book."""
    width, height = 130, 100
    pic = Picture(width, height)
    lip = 10
    pic.add(svg.candy(pic, 0, 0, width, height, "purple", lip=lip))
    cx, cy = svg.candy_face(0, 0, width, height, lip, False)
    arrow_x = cx + 36 if forward else cx - 36
    book_x = cx - 12 if forward else cx + 12
    pic.add(icon("arrow-left", arrow_x, cy, 42, mirror=forward))
    pic.add(icon("book", book_x, cy - 9, 50, accent="sun"))
    pic.add(svg.words("Bab", book_x, cy + 26, 22))
    return pic


def bottom_panel():
    width, height = BOTTOM_PANEL
    pic = Picture(width, height)
    pic.add(svg.rect(-20, 6, width + 40, height + 20, 40, pic.gradient("#ffe27a", "#ffb43c"),
                     "ink", 6))
    pic.add(svg.rect(-20, 18, width + 40, 10, 5, "white", extra=' opacity="0.4"'))
    return pic


def item_button(rim):
    width, height = ITEM_BUTTON
    pic = Picture(width, height)
    lip = 8
    pic.add(svg.rect(3, 3 + lip, width - 6, height - 6 - lip, 24, svg.shade(rim, -0.4), "ink",
                     5))
    pic.add(svg.rect(3, 3, width - 6, height - 6 - lip, 24, pic.gradient("white", "#f4fbff"),
                     rim, 6))
    pic.add(svg.rect(3, 3, width - 6, height - 6 - lip, 24, "none", "ink", 2.5))
    return pic


def page_picture(letters):
    """The letters a page introduces, dark on clear: chapter selection shows the picture tinted
    black on its box, the lesson as it is on its white panel. Seven letters take two rows;
    syllables and words of later volumes, one row."""
    width, height = PAGE_PICTURE
    pic = Picture(width, height)
    if any(len(svg.split_clusters(word)) > 1 or len(word) > 1 for word in letters.split()):
        return page_words(pic, letters)
    clusters = svg.split_clusters(letters)
    if len(clusters) <= 3:
        rows = [clusters]
    else:
        half = (len(clusters) + 1) // 2
        rows = [clusters[:half], clusters[half:]]
    # Two rows keep clear of the picture's edges, which lie on the frame of a page box.
    inset = 0 if len(rows) == 1 else 12
    row_h = (height - 2 * inset) / len(rows)
    for i, row in enumerate(rows):
        size = min(row_h * 0.78, 96)
        text = " ".join(row)
        y = inset + row_h * (i + 0.5)
        markup, ink_width = svg.arabic_row(text, width / 2, y, size, gap=0.35)
        if ink_width > width - 12 - 2 * inset:
            size *= (width - 12 - 2 * inset) / ink_width
            markup, _ = svg.arabic_row(text, width / 2, y, size, gap=0.35)
        pic.add(markup)
    return pic


def page_words(pic, text):
    """Syllables or words (space apart) in one row, each word joined by the text engine."""
    width, height = PAGE_PICTURE
    room = width - 16
    size = min(height * 0.62, 80)
    markup, ink_width = svg.arabic_words(text, width / 2, height / 2, size)
    if ink_width > room:
        size *= room / ink_width
        markup, _ = svg.arabic_words(text, width / 2, height / 2, size)
    pic.add(markup)
    return pic
