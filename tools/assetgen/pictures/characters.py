"""The boy and the girl of the main menu and the costume room: their bodies, the six headwear
and six clothes pieces of each, the panel's small pictures of the pieces, and the two portraits
of the costume popup.

Every piece is drawn in its body's coordinates and cut out by its rectangle (pieces.json), so
that the screens, which put a piece's centre at a fixed point of the body, lay it exactly where
it was drawn; every piece of a kind has the same rectangle, so any headwear goes with any
clothes. The girl's clothes 1 are 10 units longer at the hem: the screens set them 5 units
lower than her other clothes, so their tops meet the body at the same height.
"""

import functools
import json
from string import Template

from .. import paths, svg
from ..svg import Picture, colour

ART = "assets/art/characters/"


@functools.lru_cache(maxsize=None)
def _json(name):
    with open(paths.source(ART + name), encoding="utf-8") as f:
        return json.load(f)


@functools.lru_cache(maxsize=None)
def _template(name):
    with open(paths.source(ART + name), encoding="utf-8") as f:
        return Template(f.read())


def pieces():
    return _json("pieces.json")


def costumes():
    return _json("costumes.json")


# --- patterns on cloth ----------------------------------------------------------------------


def _pattern(kind, pid, ink):
    ink = colour(ink)
    tiles = {
        "dots": (22, f'<circle cx="11" cy="11" r="4" fill="{ink}"/>'),
        "stars": (30, svg.path(svg.star_points(15, 15, 7, 3.2), ink)),
        "stripes": (18, f'<rect x="0" y="0" width="7" height="18" fill="{ink}"/>'),
        "checks": (24, f'<rect width="12" height="12" fill="{ink}"/><rect x="12" y="12" '
                       f'width="12" height="12" fill="{ink}"/>'),
        "flowers": (34, "".join(svg.circle(17 + 5 * dx, 17 + 5 * dy, 4.2, ink)
                                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                    + svg.circle(17, 17, 3.4, "sun")),
    }
    if kind == "none":
        return "", "none"
    size, tile = tiles[kind]
    turn = ' patternTransform="rotate(30)"' if kind == "stripes" else ""
    markup = (f'<pattern id="{pid}" width="{size}" height="{size}" '
              f'patternUnits="userSpaceOnUse"{turn}>{tile}</pattern>')
    return markup, f"url(#{pid})"


def _common(pid, look):
    pattern, fill = _pattern(look["pattern"], pid + "-p", look["ink_pattern"])
    values = {k: colour(v) for k, v in look.items() if k not in ("pattern", "shape")}
    values.update(ink=colour("ink"), pattern=pattern, pattern_fill=fill, id=pid)
    return values


# --- the pieces, in body coordinates ---------------------------------------------------------


def body_art(who):
    look = costumes()
    return _template(pieces()[who]["body"]).substitute(
        ink=colour("ink"), skin=colour(look["skin"]), cheek=colour(look["cheek"]),
        hair=colour(look["hair"]))


def headwear_art(who, number, pid="h"):
    if who == "boy":
        look = costumes()["boy_caps"][number - 1]
        values = _common(pid, look)
        values.update(costumes()["cap_shapes"][look["shape"]])
        return _template("boy-cap.svg").substitute(values)
    look = costumes()["girl_scarves"][number - 1]
    values = _common(pid, look)
    brooch = look["brooch"]
    values["brooch"] = (
        "".join(svg.circle(150 + 7 * dx, 244 + 7 * dy, 6, brooch, "ink", 3)
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        + svg.circle(150, 244, 5, "sun", "ink", 3)
    )
    return _template("girl-scarf.svg").substitute(values)


def clothes_art(who, number, pid="c"):
    if who == "boy":
        return _template("boy-clothes.svg").substitute(
            _common(pid, costumes()["boy_clothes"][number - 1]))
    values = _common(pid, costumes()["girl_dresses"][number - 1])
    longer = 10 if number == 1 else 0
    values.update(hem=486 + longer, hem_low=500 + longer, band=466 + longer,
                  band_low=480 + longer)
    return _template("girl-dress.svg").substitute(values)


def clothes_box(who, number):
    if who == "girl" and number == 1:
        return pieces()["girl"]["long_clothes_box"]
    return pieces()[who]["clothes"]["box"]


def headwear_box(who):
    return pieces()[who]["headwear"]["box"]


def dressed(who, headwear, clothes):
    """The whole character in body coordinates, drawn in the screens' order: body, clothes,
    headwear on top."""
    return body_art(who) + clothes_art(who, clothes, "c") + headwear_art(who, headwear, "h")


# --- the pictures ---------------------------------------------------------------------------

KEYS = {"boy": ("peci1", "baju1"), "girl": ("jilbab2", "baju2")}
BODY_NAMES = {"boy": "badanCowok", "girl": "badanCewek"}
ITEM_BOX = (110, 96)  # what fits on a costume-room item button


def _cut(art, box):
    x, y, w, h = box
    return Picture(w, h, view_box=(x, y, w, h)).add(art)


def _fitted(art, box, size, margin=6):
    """The piece scaled to fit `size`, centred, with its proportions kept."""
    x, y, w, h = box
    target_w, target_h = size
    scale = min((target_w - 2 * margin) / w, (target_h - 2 * margin) / h)
    view_w, view_h = target_w / scale, target_h / scale
    return Picture(target_w, target_h,
                   view_box=(x - (view_w - w) / 2, y - (view_h - h) / 2, view_w, view_h)).add(art)


def _on_a_head(who):
    """For the costume panel: the girl's scarf has a hole for her face, shown filled by one."""
    if who != "girl":
        return ""
    return svg.ellipse(113, 162, 54, 60, costumes()["skin"])


def pictures():
    result = []
    for who in ("boy", "girl"):
        width, height = pieces()[who]["size"]
        result.append((f"menu/character/{BODY_NAMES[who]}.png",
                       Picture(width, height).add(body_art(who))))
        head_key, clothes_key = KEYS[who]
        for n in range(1, 7):
            head, clothes = headwear_art(who, n), clothes_art(who, n)
            result.append((f"menu/character/{head_key}-{n}.png", _cut(head, headwear_box(who))))
            result.append((f"menu/character/{clothes_key}-{n}.png",
                           _cut(clothes, clothes_box(who, n))))
            result.append((f"menu/kostum/{head_key}-{n}.png",
                           _fitted(_on_a_head(who) + head, headwear_box(who), ITEM_BOX)))
            result.append((f"menu/kostum/{clothes_key}-{n}.png",
                           _fitted(clothes, clothes_box(who, n), ITEM_BOX)))
    result.extend(_portraits())
    return result


def _portraits():
    """The costume popup's two choices: each character in costume 1 on a card with its name."""
    cards = [("menu/kostum/kostumBoy.png", "boy", "sky", "Putra"),
             ("menu/kostum/kostumGirl.png", "girl", "pink", "Putri")]
    result = []
    for name, who, tint, word in cards:
        pic = Picture(300, 340)
        pic.add(svg.candy(pic, 0, 0, 300, 340, tint, radius=46, lip=14))
        pic.add(svg.circle(150, 150, 112, "white", extra=' opacity="0.45"'))
        body_w, body_h = pieces()[who]["size"]
        # Head and shoulders: the top of the body, scaled into the card's window.
        shown_h = 330 if who == "boy" else 300
        top = 80 if who == "boy" else 60
        scale = 250 / shown_h
        pic.define('<clipPath id="window"><rect x="14" y="12" width="272" height="248" rx="36"/>'
                   "</clipPath>")
        placed = svg.group([dressed(who, 1, 1)],
                           f"translate({150 - body_w * scale / 2:.1f},{14 - top * scale:.1f}) "
                           f"scale({scale:.4f})")
        pic.add(svg.group([placed], extra=' clip-path="url(#window)"'))
        pic.add(svg.rect(36, 262, 228, 56, 28, "white", "ink", 5))
        pic.add(svg.words(word, 150, 290, 42, fill=svg.shade(tint, -0.35), outline=None,
                          max_width=200))
        result.append((name, pic))
    return result
