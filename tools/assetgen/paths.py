"""Where the hand-written sources live."""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def source(relative):
    """A path inside the repository, e.g. source("assets/data.plist")."""
    return os.path.join(ROOT, relative)
