"""The app's own icon, for the window, the applications menu and the software centre: the letter
ba' in white on a green candy tile, drawn from shapes alone so that the SVG needs no font where
it is installed. Rendered at the sizes the desktop's icon theme keeps and the ones a phone's home
screen asks of the web app (192 and 512 pixels, and a maskable one that the phone may cut to its
own shape)."""

from . import svg
from .jobs import Job
from .svg import Picture

SIZES = [48, 64, 128, 192, 256, 512]
MASKABLE_SIZE = 512
SVG_NAME = "icon/hijaiyah.svg"


def png_name(size):
    return f"icon/hijaiyah-{size}.png"


def maskable_png_name(size):
    return f"icon/hijaiyah-maskable-{size}.png"


def _letter_ba():
    """The bowl of ba', its two raised ends and the dot beneath, on the 256-unit tile."""
    return [
        svg.path("M44,92 Q34,170 128,170 Q222,170 212,92", "none", "white", 28),
        svg.circle(128, 206, 18, "white"),
    ]


def picture(size=256):
    pic = Picture(size, size, view_box=(0, 0, 256, 256))
    pic.add(svg.rect(12, 18, 232, 232, 56, svg.shade("green", -0.35)))  # the lip
    pic.add(svg.rect(12, 8, 232, 228, 56, pic.gradient(svg.shade("green", 0.3), "green"),
                     svg.INK, 8))
    pic.add(*_letter_ba())
    return pic


def maskable_picture(size):
    """The green to the very edges, and the letter inside the middle circle of 80% that every
    phone's mask keeps whole."""
    pic = Picture(size, size, view_box=(0, 0, 256, 256))
    pic.add(svg.rect(0, 0, 256, 256, 0, pic.gradient(svg.shade("green", 0.3), "green")))
    # The letter spans about 196 x 146 units around (128, 151): at 0.7 its corners stay inside
    # the circle of radius 102 around the middle.
    pic.add(svg.group(_letter_ba(), "translate(128 128) scale(0.7) translate(-128 -151)"))
    return pic


def _write(text, path):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def jobs():
    scalable = picture().svg()
    result = [Job(SVG_NAME, "text " + scalable, lambda path: _write(scalable, path))]
    result += [svg.picture_job(png_name(size), picture(size)) for size in SIZES]
    result.append(svg.picture_job(maskable_png_name(MASKABLE_SIZE), maskable_picture(MASKABLE_SIZE)))
    return result
