"""The shipped fonts: links to installed Debian fonts under the names the screens ask for (the
font packages are the app's dependencies, and carry their licences), and the faces the pictures
are drawn with."""

import functools
import os
from dataclasses import dataclass

from . import paths
from .jobs import link_job

FONT_ROOT = "/usr/share/fonts"


@dataclass(frozen=True)
class Font:
    shipped: str  # the name under fonts/ in the asset tree
    package: str  # the Debian package that installs it
    file: str  # the installed file's name
    family: str  # the family the pictures name in their SVG
    weight: str

    @property
    def installed(self):
        return installed_path(self.file, self.package)


@functools.lru_cache(maxsize=None)
def table():
    fonts = []
    with open(paths.source("assets/fonts/fonts.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                fonts.append(Font(*line.rstrip("\n").split("\t")))
    return {font.shipped: font for font in fonts}


def by_role(shipped):
    return table()[shipped]


@functools.lru_cache(maxsize=None)
def installed_path(file, package):
    # Debian has moved font files between truetype/ and opentype/; find it wherever it is.
    for folder, _, files in os.walk(FONT_ROOT):
        if file in files:
            return os.path.join(folder, file)
    raise FileNotFoundError(f"{file} not found under {FONT_ROOT}: install {package}")


def jobs():
    """One link job per font."""
    return [link_job("fonts/" + font.shipped, font.installed) for font in table().values()]
