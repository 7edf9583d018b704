"""The parents' area: the parent gate's heading, board, numbers and buttons; the settings
page's buttons; the credits panel; and the progress report's panel and boxes."""

from .. import svg, widgets
from ..icons import icon
from ..svg import Picture

DIGIT_COLOURS = {1: "red", 2: "green", 3: "blue"}


def pictures():
    result = [
        ("menu/verifikasi/khusus-ortu.png", widgets.ribbon(640, 130, "purple",
                                                           "Khusus Orang Tua")),
        ("menu/verifikasi/text.png", gate_board()),
    ]
    for digit in (1, 2, 3):
        result.append((f"menu/verifikasi/{digit}.png", board_digit(digit)))
        result.append((f"menu/verifikasi/angka{digit}.png", number_button(digit)))
    for count in (3, 4, 5):
        result.append((f"menu/verifikasi/n{count}.png", board_count(count)))
    result += setting_buttons()
    result += [
        ("menu/setting/credits.png", credits_panel()),
        ("menu/setting/white.png", report_panel()),
        ("menu/setting/kotak.png", count_card(124, 180, "green")),
        ("menu/setting/kotak2.png", count_card(230, 190, "orange")),
        ("menu/setting/box-title.png", count_plate()),
    ]
    result += letters_page_pictures()
    return result


# --- parent gate ----------------------------------------------------------------------------

# Where the gate puts its two challenge pictures on the board (y up, as the screen gives them).
BOARD = (420, 320)
DIGIT_SLOT = (116, BOARD[1] / 2 + 6)
COUNT_SLOT = (277, BOARD[1] / 2)


def gate_board():
    width, height = BOARD
    pic = Picture(width, height)
    pic.add(svg.panel(pic, 0, 0, width, height, border="purple", radius=40))
    digit_x, digit_y = DIGIT_SLOT[0], height - DIGIT_SLOT[1]
    count_x, count_y = COUNT_SLOT[0], height - COUNT_SLOT[1]
    pic.add(svg.words("Sentuh angka", digit_x, 58, 27, fill="purple", outline=None,
                      max_width=170))
    pic.add(svg.words("sebanyak", count_x, 58, 27, fill="purple", outline=None, max_width=150))
    pic.add(svg.rect(digit_x - 64, digit_y - 64, 128, 128, 30, "white", "purple", 4,
                     extra=' stroke-dasharray="10 8"'))
    pic.add(svg.rect(count_x - 82, count_y - 56, 164, 112, 30, "white", "purple", 4,
                     extra=' stroke-dasharray="10 8"'))
    pic.add(svg.words("berturut-turut, ya!", width / 2, 262, 26, fill="ink", outline=None,
                      max_width=width - 60))
    return pic


def board_digit(digit):
    pic = Picture(110, 110)
    fill = DIGIT_COLOURS[digit]
    pic.add(svg.circle(55, 55, 50, pic.gradient(svg.shade(fill, 0.35), fill), "ink", 6))
    pic.add(svg.words(str(digit), 55, 55, 70))
    return pic


def board_count(count):
    pic = Picture(150, 100)
    pic.add(svg.words(str(count), 44, 50, 76, fill="orange"))
    pic.add(svg.words("kali", 108, 56, 36, fill="ink", outline=None))
    return pic


def number_button(digit):
    pic = Picture(220, 220)
    fill = DIGIT_COLOURS[digit]
    face, cy = svg.round_candy(pic, 110, 110, 108, fill, lip=16)
    pic.add(face)
    pic.add(svg.sparkle(58, 62, 14), svg.sparkle(170, 150, 9, opacity=0.8))
    pic.add(svg.words(str(digit), 110, cy, 130))
    return pic


# --- settings -------------------------------------------------------------------------------

SETTING_BUTTONS = [
    # name, colour, icon, caption, has a pressed picture
    ("b_rate", "orange", "star", "Nilai", True),
    ("b_add", "sky", "apps", "Game Lain", True),
    ("b_mail", "pink", "envelope", "Email", True),
    ("b_fb", "blue", "thumbs", "Sosial", True),
    ("b_credit", "purple", "people", "Kredit", False),
    ("b_laporan", "teal", "chart", "Laporan", True),
    ("b_anak", "mint", "people", "Anak", True),
]


def setting_button(fill, icon_name, caption, pressed=False, accent="sun"):
    """A settings button: its icon above, its caption in dark letters on a white plate across
    the foot of the face, large enough for a parent to read on any of the light colours."""
    width = height = 126
    pic = Picture(width, height)
    lip = 10
    pic.add(svg.candy(pic, 0, 0, width, height, fill, pressed=pressed, lip=lip))
    cx, cy = svg.candy_face(0, 0, width, height, lip, pressed)
    face_h = height - lip
    pic.add(icon(icon_name, cx, cy - face_h * 0.17, 56, accent=accent))
    plate_y = cy + face_h * 0.16
    pic.add(svg.rect(9, plate_y, width - 18, 34, 14, "white", "ink", 3))
    pic.add(svg.words(caption, cx, plate_y + 17, 24, fill="ink", outline=None,
                      shadow=False, max_width=width - 24))
    return pic


def setting_buttons():
    result = [
        ("menu/setting/b_music-on.png", setting_button("green", "note", "Musik")),
        ("menu/setting/b_music-off.png",
         setting_button("grey", "note-off", "Musik", accent="red")),
    ]
    for name, fill, icon_name, caption, has_pressed in SETTING_BUTTONS:
        result.append((f"menu/setting/{name}.png", setting_button(fill, icon_name, caption)))
        if has_pressed:
            result.append((f"menu/setting/{name}2.png",
                           setting_button(fill, icon_name, caption, pressed=True)))
    return result


# --- the report's letters page and the settings page's practice switch -------------------------

REPORT_BUTTONS = [
    # name, colour, icon, words, width
    ("b_huruf", "teal", "book", "Lihat Huruf", 300),
    ("b_angka", "orange", "chart", "Lihat Angka", 300),
    ("b_hapus", "red", "cross", "Hapus riwayat", 300),
    ("b_ya", "red", "check", "Ya, hapus", 300),
    ("b_batal", "green", "close", "Batal", 300),
    # Moving the progress to another device: saving, loading (after asking) and undoing a load,
    # whose longer words take a wider button.
    ("b_unduh", "blue", "download", "Unduh kemajuan", 300),
    ("b_muat", "purple", "upload", "Muat kemajuan", 300),
    ("b_ya_muat", "purple", "check", "Ya, muat", 300),
    ("b_kembalikan", "orange", "replay", "Kembalikan kemajuan sebelumnya", 460),
    ("b_tutup", "green", "check", "Tutup", 300),
]


def letter_cell():
    """A white tile with a dark rim: the report tints it by what the child knows of its letter
    and writes the letter on it."""
    pic = Picture(84, 84)
    pic.add(svg.rect(3, 6, 78, 75, 18, "ink", extra=' opacity="0.25"'))
    pic.add(svg.rect(3, 3, 78, 75, 18, "white", "ink", 4))
    return pic


def confirm_board():
    width, height = 640, 300
    pic = Picture(width, height)
    pic.add(svg.panel(pic, 0, 0, width, height, border="red", radius=40))
    return pic


def letters_page_pictures():
    result = []
    for name, fill, icon_name, words, width in REPORT_BUTTONS:
        for suffix, pressed in (("", False), ("2", True)):
            result.append((f"menu/setting/{name}{suffix}.png",
                           widgets.word_button(width, 90, fill, words, icon_name, pressed=pressed)))
    result += [
        ("menu/setting/huruf.png", letter_cell()),
        ("menu/setting/white-huruf.png", report_panel(letters=True)),
        ("menu/setting/konfirmasi.png", confirm_board()),
        ("menu/setting/b_pintar-on.png", setting_button("green", "star", "Pintar")),
        ("menu/setting/b_pintar-off.png", setting_button("grey", "star", "Pintar", accent="red")),
    ]
    return result


# --- credits --------------------------------------------------------------------------------

CREDITS = (546, 600)


def credits_panel():
    """Five bands, one behind each role and name pair (the screen writes them at y = 478 - 85 i
    and 35 above, y up), under a heading."""
    width, height = CREDITS
    pic = Picture(width, height)
    pic.add(svg.panel(pic, 0, 0, width, height, border="orange", radius=44))
    for i in range(5):
        name_y = height - (478 - 85 * i)
        top = name_y - 35 - 24
        tint = "#fff1d6" if i % 2 == 0 else "#e9f7ff"
        pic.add(svg.rect(38, top, width - 76, 78, 22, tint))
    pic.add(svg.rect(118, 18, width - 236, 52, 26, pic.gradient("#ffc46b", "orange"), "ink", 5))
    pic.add(svg.words("Tim Pembuat", width / 2, 44, 32, max_width=width - 260))
    return pic


# --- progress report ------------------------------------------------------------------------


def report_panel(letters=False):
    """The report's panel: the counters page parts its two rows across, the letters page
    parts the letters from what stands beside them."""
    width, height = 980, 520
    pic = Picture(width, height)
    pic.add(svg.panel(pic, 0, 0, width, height, fill="white", border="sky", radius=48))
    if letters:
        pic.add(svg.rect(518, 40, 6, height - 90, 3, "sky", extra=' opacity="0.5"'))
    else:
        pic.add(svg.rect(40, 262, width - 80, 6, 3, "sky", extra=' opacity="0.5"'))
    return pic


def count_card(width, height, fill):
    pic = Picture(width, height)
    pic.add(svg.rect(3, 3, width - 6, height - 6, 24, pic.gradient(svg.shade(fill, 0.45), fill),
                     "ink", 5))
    pic.add(svg.rect(12, 12, width - 24, height - 24, 18, "white", extra=' opacity="0.35"'))
    return pic


def count_plate():
    pic = Picture(110, 46)
    pic.add(svg.rect(3, 3, 104, 40, 20, "white", "ink", 4))
    return pic
