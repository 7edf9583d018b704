"""What the content catalogue asks of the assets: a page picture per "image_sub" and a sound
per voice part, each with the Arabic text it shows or says, from the pages that
tools/make_catalogue.py writes the catalogue from."""

import functools

import make_catalogue


@functools.lru_cache(maxsize=None)
def _pages():
    pages = make_catalogue.build_pages()
    make_catalogue.check_pages(pages)
    return pages


@functools.lru_cache(maxsize=None)
def page_pictures():
    """(image_sub, the letters the page introduces) for every page."""
    return [(page.picture, page.picture_text) for page in _pages()]


@functools.lru_cache(maxsize=None)
def voice_parts():
    """(voice part, its Arabic text) for every syllable and every whole item, once each."""
    return list(make_catalogue.voice_parts(_pages()).items())
