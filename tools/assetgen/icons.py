"""The icons of assets/art/icons/, placed and coloured."""

import functools
import os
from string import Template

from . import paths
from .svg import colour


@functools.lru_cache(maxsize=None)
def _template(name):
    with open(paths.source(f"assets/art/icons/{name}.svg"), encoding="utf-8") as f:
        return Template(f.read())


def icon(name, cx, cy, size, fill="white", accent="sun", ink="ink", mirror=False):
    """The icon `name`, size x size, centred on (cx, cy)."""
    scale = size / 100
    flip = " translate(100,0) scale(-1,1)" if mirror else ""
    markup = _template(name).substitute(fill=colour(fill), accent=colour(accent), ink=colour(ink))
    return (f'<g transform="translate({cx - size / 2:.1f},{cy - size / 2:.1f}) '
            f'scale({scale:.4f}){flip}">{markup}</g>')


def names():
    folder = paths.source("assets/art/icons")
    return sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".svg"))
