"""What the content catalogue asks of the assets: a page picture per "image_sub" and a sound
per voice part, each with the Arabic text it shows or says, as tools/make_catalogue.py lists
them."""

import functools
import subprocess
import sys

from . import paths

GENERATOR = "tools/make_catalogue.py"


def _listing(option):
    result = subprocess.run([sys.executable, paths.source(GENERATOR), option],
                            capture_output=True, text=True, check=True)
    rows = []
    for line in result.stdout.splitlines():
        name, _, arabic = line.partition("\t")
        if not name or not arabic:
            raise ValueError(f"{GENERATOR} {option}: bad line {line!r}")
        rows.append((name, arabic))
    return rows


@functools.lru_cache(maxsize=None)
def page_pictures():
    """(image_sub, the letters the page introduces) for every page."""
    return _listing("--pictures")


@functools.lru_cache(maxsize=None)
def voice_parts():
    """(voice part, its Arabic text) for every syllable and every whole item, once each."""
    return _listing("--voice-parts")
