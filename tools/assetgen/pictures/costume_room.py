"""The costume room's panel, its item buttons and ticks, and the two tabs of each character."""

from .. import svg
from ..icons import icon
from ..svg import Picture

# Items sit at x 120 and 275 and y 109 to 399 in the panel: 395 x 510 has them centred.
PANEL = (395, 510)
ITEM = (140, 130)  # the tick goes at (117, height - 17): the top right corner
TICK = (48, 48)
TAB = (100, 120)  # hung on the panel's right edge, 15 over it
TAB_ICONS = {("baju", 1): "shirt", ("peci", 1): "cap", ("baju", 2): "dress",
             ("peci", 2): "scarf"}
TAB_COLOURS = {1: "sky", 2: "pink"}


def pictures():
    result = [
        ("menu/kostum/panelKostum2.png", panel()),
        ("menu/kostum/panelPilihan.png", item_button()),
        ("menu/kostum/centang.png", tick()),
    ]
    for option in (1, 2):
        for group in ("baju", "peci"):
            for state in (1, 2):
                result.append((f"menu/kostum/b_{group}{option}-{state}.png",
                               tab(TAB_ICONS[(group, option)], TAB_COLOURS[option], state == 2)))
    return result


def panel():
    width, height = PANEL
    pic = Picture(width, height)
    pic.add(svg.panel(pic, 0, 0, width, height, border="purple", radius=44))
    return pic


def item_button():
    width, height = ITEM
    pic = Picture(width, height)
    pic.add(svg.rect(3, 9, width - 6, height - 12, 26, svg.shade("sky", -0.4), "ink", 5))
    pic.add(svg.rect(3, 3, width - 6, height - 12, 26, pic.gradient("white", "#e4f6ff"), "ink",
                     5))
    return pic


def tick():
    pic = Picture(*TICK)
    pic.add(icon("check", 24, 24, 46, "green", "white"))
    return pic


def tab(icon_name, fill, selected):
    """A tab: bright and raised when its group is shown, pale when not."""
    width, height = TAB
    pic = Picture(width, height)
    face = fill if selected else "#dfe4ec"
    r = 30
    outline = (f"M0,4 L{width - 3 - r},4 Q{width - 3},4 {width - 3},{4 + r} "
               f"L{width - 3},{height - 4 - r} Q{width - 3},{height - 4} {width - 3 - r},"
               f"{height - 4} L0,{height - 4}")
    pic.add(svg.path(outline + " Z", pic.gradient(svg.shade(face, 0.35), face)))
    pic.add(svg.path(outline, "none", "ink", 6))
    pic.add(icon(icon_name, width / 2 + 6, height / 2, 64, "white" if selected else "#f5f7fa",
                 "sun" if selected else "#c3cad6"))
    return pic
