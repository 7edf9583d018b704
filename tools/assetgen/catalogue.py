"""What the content catalogue asks of the assets: a page picture per "image_sub" and a sound
per voice part, each with the Arabic text it shows or says, from the pages that
tools/make_catalogue.py writes the catalogue from."""

import functools

import make_catalogue


@functools.lru_cache(maxsize=None)
def _volumes():
    volumes = make_catalogue.build_volumes()
    make_catalogue.check_volumes(volumes)
    return volumes


@functools.lru_cache(maxsize=None)
def page_pictures():
    """(image_sub, the Arabic the page introduces) for every page of every volume."""
    return [(page.picture, page.picture_text) for pages in _volumes() for page in pages]


@functools.lru_cache(maxsize=None)
def voice_parts():
    """(voice part, its Arabic text) for every syllable and every whole item of volume 1, once
    each."""
    return volume_voice_parts(1)


def volume_numbers():
    """The volumes, 1-based, as their voice folders are numbered."""
    return range(1, len(_volumes()) + 1)


@functools.lru_cache(maxsize=None)
def volume_voice_parts(volume):
    """(voice part, its Arabic: a syllable, or a whole item's syllables one space apart) for
    every syllable and every whole item of `volume` (1-based), once each."""
    return list(make_catalogue.voice_parts(_volumes()[volume - 1]).items())
