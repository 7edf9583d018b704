"""The app's own icon, for the window, the applications menu and the software centre: the letter
ba' in white on a green candy tile, drawn from shapes alone so that the SVG needs no font where
it is installed. Rendered at the sizes the desktop's icon theme keeps."""

from . import svg
from .jobs import Job
from .svg import Picture

SIZES = [48, 64, 128, 256]
SVG_NAME = "icon/hijaiyah.svg"


def png_name(size):
    return f"icon/hijaiyah-{size}.png"


def picture(size=256):
    pic = Picture(size, size, view_box=(0, 0, 256, 256))
    pic.add(svg.rect(12, 18, 232, 232, 56, svg.shade("green", -0.35)))  # the lip
    pic.add(svg.rect(12, 8, 232, 228, 56, pic.gradient(svg.shade("green", 0.3), "green"),
                     svg.INK, 8))
    # The bowl of ba', its two raised ends and the dot beneath.
    pic.add(svg.path("M44,92 Q34,170 128,170 Q222,170 212,92", "none", "white", 28))
    pic.add(svg.circle(128, 206, 18, "white"))
    return pic


def _write(text, path):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def jobs():
    scalable = picture().svg()
    result = [Job(SVG_NAME, "text " + scalable, lambda path: _write(scalable, path))]
    result += [svg.picture_job(png_name(size), picture(size)) for size in SIZES]
    return result
