"""The children's screens: the cards of the choice of who plays, the main menu's button to
change child, and the parents' page of children with its rows, its name board and its field."""

from .. import svg, widgets
from ..svg import Picture

# A child's card: the dressed character stands on its upper part, the name on the plate at its
# foot (the screen writes it 42 above the card's bottom edge).
CARD = (250, 340)
CARD_COLOURS = {1: "sky", 2: "pink"}
# The boy or the girl to save a new child with: the character stands above the caption.
CHARACTER_CHOICE = (210, 250)
CHARACTER_CAPTIONS = {1: "Laki-laki", 2: "Perempuan"}

WORD_BUTTONS = [
    # name, colour, icon, words, width, height
    ("b_tambah", "green", "people", "Tambah anak", 330, 90),
    ("b_ubah", "blue", None, "Ubah nama", 190, 56),
    ("b_hapus", "red", "cross", "Hapus", 150, 56),
    ("b_simpan", "green", "check", "Simpan", 260, 90),
]


def pictures():
    result = [
        ("menu/anak/judul-pilih.png", widgets.ribbon(660, 130, "orange", "Siapa yang main?")),
        ("menu/anak/judul-kelola.png", widgets.ribbon(560, 130, "teal", "Daftar Anak")),
        ("menu/anak/b_ganti.png", widgets.icon_button(150, 120, "orange", "people", "Ganti anak",
                                                      caption_size=19)),
        ("menu/anak/b_ganti2.png", widgets.icon_button(150, 120, "orange", "people",
                                                       "Ganti anak", pressed=True,
                                                       caption_size=19)),
        # Grey and without a pressed look: at eight children it says there is no room.
        ("menu/anak/b_penuh.png", widgets.word_button(430, 90, "grey", "Penuh: sudah 8 anak",
                                                      "people")),
        ("menu/anak/panel.png", list_panel()),
        ("menu/anak/baris.png", row_strip()),
        ("menu/anak/papan.png", name_board()),
        ("menu/anak/kolom.png", name_field()),
    ]
    for character, fill in CARD_COLOURS.items():
        result.append((f"menu/anak/kartu{character}.png", card(fill)))
        result.append((f"menu/anak/b_karakter{character}.png",
                       character_choice(fill, CHARACTER_CAPTIONS[character])))
    for name, fill, icon_name, words, width, height in WORD_BUTTONS:
        for suffix, pressed in (("", False), ("2", True)):
            result.append((f"menu/anak/{name}{suffix}.png",
                           widgets.word_button(width, height, fill, words, icon_name,
                                               pressed=pressed)))
    return result


def card(fill):
    width, height = CARD
    pic = Picture(width, height)
    pic.add(svg.panel(pic, 0, 0, width, height, fill=svg.shade(fill, 0.7), border=fill,
                      radius=36))
    pic.add(svg.rect(16, height - 76, width - 32, 56, 22, "white", "ink", 4))
    return pic


def character_choice(fill, caption):
    width, height = CHARACTER_CHOICE
    pic = Picture(width, height)
    lip = 12
    pic.add(svg.candy(pic, 0, 0, width, height, svg.shade(fill, 0.35), lip=lip))
    pic.add(svg.rect(14, height - lip - 56, width - 28, 44, 18, "white", "ink", 3))
    pic.add(svg.words(caption, width / 2, height - lip - 34, 27, fill="ink", outline=None,
                      shadow=False, max_width=width - 40))
    return pic


def list_panel():
    width, height = 1000, 560
    pic = Picture(width, height)
    pic.add(svg.panel(pic, 0, 0, width, height, fill="white", border="teal", radius=48))
    return pic


def row_strip():
    pic = Picture(920, 58)
    pic.add(svg.rect(0, 0, 920, 58, 20, "#e9f7ff"))
    return pic


def name_board():
    width, height = 780, 470
    pic = Picture(width, height)
    pic.add(svg.panel(pic, 0, 0, width, height, border="teal", radius=44))
    return pic


def name_field():
    width, height = 620, 84
    pic = Picture(width, height)
    pic.add(svg.rect(3, 3, width - 6, height - 6, 24, "white", "ink", 5))
    return pic
