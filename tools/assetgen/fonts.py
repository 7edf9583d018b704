"""The shipped fonts: installed Debian fonts copied under the names the screens ask for, each
with its package's copyright file beside it, and the faces the pictures are drawn with."""

import functools
import os
from dataclasses import dataclass

from . import paths
from .jobs import copy_job

FONT_ROOT = "/usr/share/fonts"
DOC_ROOT = "/usr/share/doc"


@dataclass(frozen=True)
class Font:
    shipped: str  # the name under fonts/ in the asset tree
    package: str  # the Debian package that installs it
    file: str  # the installed file's name
    family: str  # the family the pictures name in their SVG
    weight: str
    licence: str  # the name of the licence file beside it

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
    """One copy job per font and one per licence file."""
    result = []
    for font in table().values():
        result.append(copy_job("fonts/" + font.shipped, font.installed))
        licence = os.path.join(DOC_ROOT, font.package, "copyright")
        result.append(copy_job("fonts/" + font.licence, licence))
    return result
