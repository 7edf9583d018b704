"""The games of the app, as the registry in play/game_registry.cpp lists them: each row's
number, analytics title and selection box picture, so that the asset build draws a picture for
every game the selection shows, and a new game gets a default one without a line here."""

import re
from typing import NamedTuple

from . import paths

REGISTRY = "play/game_registry.cpp"
_ROW = re.compile(
    r'gameOf<\w+>\(\{.*?\.number = (\d+),.*?\.analyticsTitle = "([^"]*)",'
    r'.*?\.box = \{"([^"]+)", (?:true|false)\}', re.S)
# The host's prefix of a game's analytics title; the rest is the game's own name.
_TITLE_PREFIX = "[PLAY] "


class Game(NamedTuple):
    number: int
    title: str  # the analytics title without its "[PLAY] " prefix
    picture: str  # the box picture's asset path


def games(text=None):
    """The rows in the registry's order; `text` stands for the registry's source in tests."""
    if text is None:
        with open(paths.source(REGISTRY), encoding="utf-8") as f:
            text = f.read()
    found = [Game(int(number), title.removeprefix(_TITLE_PREFIX), picture)
             for number, title, picture in _ROW.findall(text)]
    if not found:
        raise ValueError(f"{REGISTRY}: no game rows found")
    return found
