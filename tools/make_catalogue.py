#!/usr/bin/env python3
"""Writes assets/data.plist, the content catalogue of Iqro' volumes 1, 2 and 3: one entry of the
root array per volume, the first first. Volumes 2 and 3 (letters joined in words, the long
fathah, kasrah and the long kasrah) are written by the rules of catalogue_words.py, which also
gives their voice part names: the long fathah doubles the vowel (baa, shoo, aain), kasrah makes
it i (bi, shi, iin, hi2), the long kasrah ii (bii, iiin, hii2); alif takes no long fathah. Each
volume's voices live in sound/juz<N>/, so the same name in two volumes is two files.

In volume 1 the letters come in the primer's order, each read with fathah. Every page introduces one new
letter (the first page introduces alif and ba together) and practises it with the letters
already learned; after each block of letters a review page ("ulangan") mixes the block, and
the volume ends with a page of letters that look alike. Every item is a row of three
syllables.

Naming rules, all names lowercase a-z, digits and hyphen:
  syllable voice part  the letter's reading with fathah: a (alif), ba, ta, tsa, ja, ha (the
                       throat ha), kho, da, dza, ro, za, sa, sya, sho, dho, tho, zho, ain
                       (the reading of 'ain), gho, fa, qo, ka, la, ma, na, wa, ha2 (ha', the
                       light ha), ya. No syllable name holds a hyphen.
  whole-item part      the three syllable names joined by "-": a-ba-ba. The hyphen keeps every
                       name readable and unique (split it to get the syllables back).
  page picture         "huruf-" + the names of the letters the page introduces (huruf-alif-ba,
                       huruf-ta, ...); review pages are "ulangan-N" and "ulangan-mirip".
Each item's "sound" is "syllable1,syllable2,syllable3,whole".

Usage:
  make_catalogue.py [--output FILE]  write the catalogue (default: assets/data.plist)
  make_catalogue.py --check          exit 1 when the committed catalogue is not what this writes
  make_catalogue.py --voice-parts    print "juzN/part<TAB>arabic" for every voice part of every
                                     volume, once each
  make_catalogue.py --pictures       print "image_sub<TAB>arabic" for every page picture of every
                                     volume
"""

import argparse
import pathlib
import plistlib
import sys
from dataclasses import dataclass

import catalogue_words

FATHAH = "\u064e"


@dataclass(frozen=True)
class Letter:
    name: str  # as the primer's readers say it; used in picture names
    syllable: str  # the reading with fathah; the voice part's name
    arabic: str  # the bare letter

    @property
    def text(self):
        return self.arabic + FATHAH


LETTERS = [
    Letter("alif", "a", "\u0623"),  # alif carrying hamzah: a vowel on alif is a hamzah
    Letter("ba", "ba", "\u0628"),
    Letter("ta", "ta", "\u062a"),
    Letter("tsa", "tsa", "\u062b"),
    Letter("jim", "ja", "\u062c"),
    Letter("ha", "ha", "\u062d"),
    Letter("kho", "kho", "\u062e"),
    Letter("dal", "da", "\u062f"),
    Letter("dzal", "dza", "\u0630"),
    Letter("ro", "ro", "\u0631"),
    Letter("zai", "za", "\u0632"),
    Letter("sin", "sa", "\u0633"),
    Letter("syin", "sya", "\u0634"),
    Letter("shod", "sho", "\u0635"),
    Letter("dhod", "dho", "\u0636"),
    Letter("tho", "tho", "\u0637"),
    Letter("zho", "zho", "\u0638"),
    Letter("ain", "ain", "\u0639"),
    Letter("ghoin", "gho", "\u063a"),
    Letter("fa", "fa", "\u0641"),
    Letter("qof", "qo", "\u0642"),
    Letter("kaf", "ka", "\u0643"),
    Letter("lam", "la", "\u0644"),
    Letter("mim", "ma", "\u0645"),
    Letter("nun", "na", "\u0646"),
    Letter("wau", "wa", "\u0648"),
    Letter("ha2", "ha2", "\u0647"),
    Letter("ya", "ya", "\u064a"),
]
BY_NAME = {letter.name: letter for letter in LETTERS}

# Page plan in teaching order: a letter name introduces it, ("review", N, names) reviews a block.
PLAN = [
    "ba", "ta", "tsa", "jim", "ha", "kho",
    ("review", "1", ["alif", "ba", "ta", "tsa", "jim", "ha", "kho"]),
    "dal", "dzal", "ro", "zai", "sin", "syin",
    ("review", "2", ["dal", "dzal", "ro", "zai", "sin", "syin"]),
    "shod", "dhod", "tho", "zho", "ain", "ghoin",
    ("review", "3", ["shod", "dhod", "tho", "zho", "ain", "ghoin"]),
    "fa", "qof", "kaf", "lam", "mim", "nun",
    ("review", "4", ["fa", "qof", "kaf", "lam", "mim", "nun"]),
    "wau", "ha2", "ya",
    ("review", "5", ["kaf", "lam", "mim", "nun", "wau", "ha2", "ya"]),
]

# Letters that look alike, read side by side on the last page.
LOOK_ALIKE = [
    ["ba", "ta", "tsa"], ["tsa", "ta", "ba"], ["jim", "ha", "kho"], ["kho", "ha", "jim"],
    ["dal", "dzal", "dal"], ["ro", "zai", "ro"], ["sin", "syin", "sin"], ["shod", "dhod", "shod"],
    ["tho", "zho", "tho"], ["ain", "ghoin", "ain"], ["fa", "qof", "fa"],
]

# Rows for a page introducing X: slots 0 = X, 1 = the letter before it, 2 = the one before that,
# 3 = an older letter. Alternating the new letter with known ones, as the primer's rows do.
NEW_LETTER_ROWS = [
    (0, 1, 0), (1, 0, 0), (0, 0, 1), (2, 0, 1),
    (0, 2, 0), (1, 2, 0), (0, 3, 2), (3, 0, 0),
    (0, 1, 3), (2, 3, 0),
]
ITEMS_PER_NEW_LETTER_PAGE = 8
FIRST_PAGE_ROWS = [  # alif and ba, the only two letters known on page 1
    ["alif", "ba", "ba"], ["ba", "alif", "ba"], ["ba", "ba", "alif"], ["alif", "alif", "ba"],
    ["alif", "ba", "alif"], ["ba", "alif", "alif"], ["ba", "ba", "ba"],
]
MIN_ITEMS, MAX_ITEMS = 6, 12  # every game can draw every page; the item strip stays short


@dataclass
class Page:
    picture: str
    picture_text: str  # the Arabic that the page picture shows
    rows: list  # lists of three Letters


def new_letter_page(letter, known):
    """Rows practising `letter` with `known`, the letters before it (most recent last)."""
    recent = list(reversed(known))
    older = recent[2:] or recent
    slots = [letter, recent[0], recent[1 % len(recent)], older[(3 * len(known)) % len(older)]]
    rows = []
    for pattern in NEW_LETTER_ROWS:
        row = [slots[i] for i in pattern]
        if row not in rows:
            rows.append(row)
        if len(rows) == ITEMS_PER_NEW_LETTER_PAGE:
            break
    return Page("huruf-" + letter.name, letter.arabic, rows)


def review_page(number, letters):
    """Every run of three neighbours (wrapping round), then the first few runs backwards."""
    n = len(letters)
    forward = [[letters[(i + k) % n] for k in range(3)] for i in range(n)]
    backward = [list(reversed(row)) for row in forward[: MAX_ITEMS - 2 - n]]
    return Page("ulangan-" + number, " ".join(l.arabic for l in letters), forward + backward)


def letters(names):
    return [BY_NAME[name] for name in names]


def build_pages():
    pages = [Page("huruf-alif-ba", LETTERS[0].arabic + " " + LETTERS[1].arabic,
                  [letters(row) for row in FIRST_PAGE_ROWS])]
    known = letters(["alif"])
    for step in PLAN:
        if isinstance(step, tuple):
            _, number, names = step
            pages.append(review_page(number, letters(names)))
            continue
        letter = BY_NAME[step]
        if letter.name != "ba":
            pages.append(new_letter_page(letter, known))
        known.append(letter)
    look_alike_text = " ".join(letter.arabic for letter in letters(LOOK_ALIKE[0]))
    pages.append(Page("ulangan-mirip", look_alike_text, [letters(row) for row in LOOK_ALIKE]))
    return pages


def whole_name(row):
    return "-".join(letter.syllable for letter in row)


def row_texts(page, row):
    """Each syllable's Arabic as it stands in the row."""
    return page.texts(row) if isinstance(page, catalogue_words.WordPage) else [
        letter.text for letter in row]


def item_entry(page, row):
    sound = ",".join([letter.syllable for letter in row] + [whole_name(row)])
    return {"sound": sound, "sub_content": [{"image": text} for text in row_texts(page, row)]}


def build_volumes():
    """The pages of every volume, the first first."""
    first = build_pages()
    known = [(catalogue_words.fathah(letter), catalogue_words.ALONE) for letter in LETTERS]
    return [first] + [catalogue_words.build_volume(v, BY_NAME, known) for v in (2, 3)]


def catalogue(volumes):
    return [{"sub_juz": [{"nama_sub": [{"image_sub": page.picture,
                                        "content": [item_entry(page, row) for row in page.rows]}]}
                         for page in pages]}
            for pages in volumes]


def check_pages(pages):
    assert len(pages) >= 28, "a page for every letter and the reviews"
    covered = {letter.name for page in pages for row in page.rows for letter in row}
    assert covered == set(BY_NAME), "every letter is read somewhere"
    check_rows(pages)


def check_rows(pages):
    for page in pages:
        assert MIN_ITEMS <= len(page.rows) <= MAX_ITEMS, page.picture
        assert all(len(row) == 3 for row in page.rows), page.picture
        names = [whole_name(row) for row in page.rows]
        assert len(set(names)) == len(names), "a quiz must not offer two equal rows: " + page.picture


def check_volumes(volumes):
    """Every volume's pages keep the rules; a later volume's pages read only what they
    introduce or what came before, and every page introduces something it reads."""
    check_pages(volumes[0])
    known = {(letter.syllable, catalogue_words.ALONE) for letter in LETTERS}
    for pages in volumes[1:]:
        assert 26 <= len(pages) <= 32, "about as long as a printed volume"
        check_rows(pages)
        for page in pages:
            introduced = {(s.syllable, page.shape) for s in page.introduces}
            assert introduced.isdisjoint(known), "introduced twice: " + page.picture
            assert introduced <= set(page.readings()), "not read where introduced: " + page.picture
            assert set(page.readings()) <= known | introduced, "read before taught: " + page.picture
            if page.shape == catalogue_words.WORD:
                assert all(catalogue_words.ZWJ in "".join(page.texts(row)) for row in page.rows), \
                    "a word that joins nowhere: " + page.picture
            known |= introduced
    pictures = [page.picture for pages in volumes for page in pages]
    assert len(set(pictures)) == len(pictures), "page pictures are named once in all volumes"


def voice_parts(pages):
    """Every voice part of a volume once, in order of first use, with the Arabic it speaks:
    a syllable's text, or a whole item's syllables apart (one space between)."""
    parts = {}
    for page in pages:
        for row in page.rows:
            for letter in row:
                parts.setdefault(letter.syllable, letter.text)
            parts.setdefault(whole_name(row), " ".join(letter.text for letter in row))
    return parts


def main():
    default_output = pathlib.Path(__file__).resolve().parent.parent / "assets" / "data.plist"
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--output", type=pathlib.Path, default=default_output)
    mode.add_argument("--check", action="store_true")
    mode.add_argument("--voice-parts", action="store_true")
    mode.add_argument("--pictures", action="store_true")
    args = parser.parse_args()

    volumes = build_volumes()
    check_volumes(volumes)
    if args.voice_parts:
        for number, pages in enumerate(volumes, 1):
            for part, text in voice_parts(pages).items():
                print(f"juz{number}/{part}\t{text}")
        return 0
    if args.pictures:
        for page in (page for pages in volumes for page in pages):
            print(f"{page.picture}\t{page.picture_text}")
        return 0
    data = plistlib.dumps(catalogue(volumes), fmt=plistlib.FMT_XML)
    if args.check:
        if default_output.read_bytes() != data:
            print(f"{default_output} is not what {sys.argv[0]} writes", file=sys.stderr)
            return 1
        return 0
    args.output.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
