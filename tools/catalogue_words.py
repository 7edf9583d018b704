"""The pages of Iqro' volumes 2 and 3: letters joined in words, the long fathah, kasrah and the
long kasrah, for tools/make_catalogue.py.

Volume 2 first writes every letter in words, its initial, medial and final forms, with fathah
(a group of letters that share a shape on each page), then the long fathah: fathah followed by
alif. Volume 3 gives kasrah to the letters standing alone, then in words, then the long kasrah
(kasrah followed by ya with sukun), and mixes it with the readings of volume 2. Every page
introduces one thing (a group of syllables in a shape not read before) and practises it with
what came before; a review page closes each block.

A reading is a syllable's voice part name and its shape: "alone" (a row of separate letters,
as in volume 1) or "word" (the three syllables written together). A page may hold only readings
it introduces or that an earlier page of this volume or an earlier volume introduced.

Naming rules, besides those of volume 1 (make_catalogue.py), all lowercase a-z and digits:
  long fathah   the vowel of the volume-1 name doubled: baa, taa, shoo, roo, aain ('ain), haa2.
  kasrah        the vowel of the name made i: bi, ti, shi, dhi, thi, zhi, khi, ghi, qi, ri,
                iin ('ain), hi2 (the light ha), i (alif carrying hamzah below).
  long kasrah   that i doubled: bii, shii, iiin ('ain), hii2.
Alif stands only alone in these volumes (a vowel on alif is a hamzah; written in a word it
would be a hamzah on a seat, which the primer reads much later); as the long fathah's alif it
is part of the syllable before it.
"""

from dataclasses import dataclass

FATHAH, KASRAH, SUKUN = "\u064e", "\u0650", "\u0652"
ALIF, YA = "\u0627", "\u064a"
ALIF_HAMZAH_BELOW = "\u0625"
ZWJ = "\u200d"
# Letters that join only the letter before them: a syllable ending in one never joins the next.
JOINS_BEFORE_ONLY = set("\u0623\u0625\u0627\u062f\u0630\u0631\u0632\u0648")

WORD, ALONE = "word", "alone"


@dataclass(frozen=True)
class Syllable:
    syllable: str  # the voice part's name
    text: str  # the Arabic, no joiner
    beats: int  # 1 for a short vowel, 2 for a long one

    @property
    def joins_next(self):
        return self.text.rstrip(FATHAH + KASRAH + SUKUN)[-1] not in JOINS_BEFORE_ONLY


def _vowelled(name, vowel):
    """The voice part name with the first vowel letter of a volume-1 name made `vowel`."""
    at = next(i for i, c in enumerate(name) if c in "ao")
    return name[:at] + vowel + name[at + 1:]


# Each takes a make_catalogue.Letter.
def fathah(letter):
    return Syllable(letter.syllable, letter.arabic + FATHAH, 1)


def long_fathah(letter):
    vowel = letter.syllable[next(i for i, c in enumerate(letter.syllable) if c in "ao")]
    return Syllable(_vowelled(letter.syllable, vowel * 2), letter.arabic + FATHAH + ALIF, 2)


def _kasrah_letter(letter):
    return ALIF_HAMZAH_BELOW if letter.name == "alif" else letter.arabic


def kasrah(letter):
    return Syllable(_vowelled(letter.syllable, "i"), _kasrah_letter(letter) + KASRAH, 1)


def long_kasrah(letter):
    return Syllable(_vowelled(letter.syllable, "ii"), _kasrah_letter(letter) + KASRAH + YA + SUKUN,
                    2)


@dataclass
class WordPage:
    picture: str
    picture_text: str  # the Arabic that the page picture shows
    shape: str  # WORD or ALONE: how every row of the page is written
    introduces: list  # the Syllables whose reading in `shape` the page teaches; empty to review
    rows: list  # lists of three Syllables

    def readings(self):
        return [(s.syllable, self.shape) for row in self.rows for s in row]

    def texts(self, row):
        """Each syllable's text as it stands in the row: in a word, a syllable that joins the
        next ends with a zero width joiner and the next starts with one, so that the text
        engine shapes every piece alone in its initial, medial or final form."""
        if self.shape == ALONE:
            return [s.text for s in row]
        texts = []
        for i, s in enumerate(row):
            before = ZWJ if i > 0 and row[i - 1].joins_next else ""
            after = ZWJ if i + 1 < len(row) and s.joins_next else ""
            texts.append(before + s.text + after)
        return texts


# Rows for a page introducing syllables N0, N1, ... (taken in turn) with K0, K1, ... the
# readings learned most recently: the new ones at the start, in the middle and at the end of a
# word, beside each other and beside known ones.
NEW_ROWS = [
    ("N0", "N1", "N2"), ("N1", "N0", "N0"), ("N0", "K0", "N1"), ("K0", "N0", "N2"),
    ("N2", "N1", "K1"), ("N1", "K2", "N0"), ("K1", "N2", "N0"), ("N0", "N0", "K2"),
    ("K2", "N1", "N1"), ("N2", "K0", "N2"), ("N1", "N2", "N0"), ("K0", "K1", "N1"),
    ("N0", "N2", "N1"), ("K1", "N0", "K0"),
]
ITEMS_PER_NEW_PAGE = 8
ITEMS_PER_REVIEW_PAGE = 10
MAX_ITEMS = 12


def _slot(name, new, known):
    pool = new if name[0] == "N" or not known else known
    return pool[int(name[1:]) % len(pool)]


def _fits(row, shape):
    """A word must join somewhere: three letters that never join would be letters apart."""
    return shape == ALONE or any(s.joins_next for s in row[:-1])


def _candidate_rows(new, known):
    """The rows of NEW_ROWS for every turn of the new syllables and of the known ones."""
    for k in range(max(1, len(known))):
        for n in range(len(new)):
            turned_new, turned_known = new[n:] + new[:n], known[k:] + known[:k]
            for pattern in NEW_ROWS:
                yield [_slot(name, turned_new, turned_known) for name in pattern]


def new_page(picture, new, known, shape):
    """Rows practising `new` with `known` (the readings to set beside them first), each of
    `new` read at least twice: of the candidate rows, in their order, the next one taken is
    the first that reads a new syllable read least so far."""
    candidates = []
    for row in _candidate_rows(new, known):
        if row not in candidates and _fits(row, shape):
            candidates.append(row)
    rows = []
    while candidates and len(rows) < MAX_ITEMS:
        reads = {s: sum(r.count(s) for r in rows) for s in new}
        if len(rows) >= ITEMS_PER_NEW_PAGE and min(reads.values()) >= 2:
            break
        least = min(reads.values())
        row = next((r for r in candidates if any(reads[s] == least for s in r if s in reads)),
                   candidates[0])
        candidates.remove(row)
        rows.append(row)
    return WordPage(picture, _picture_text(new, rows, shape), shape, list(new), rows)


def _picture_text(new, rows, shape):
    """The page picture: the new syllables (three at most) as the page writes them: apart, or
    written together when they join; letters that never join the next are shown in the page's
    first word, after the letter they join."""
    shown = new[:3]
    if shape == ALONE:
        return " ".join(s.text for s in shown)
    if all(s.beats == 2 for s in shown):  # each long syllable is itself two letters joined
        return " ".join(s.text for s in shown)
    if all(s.joins_next for s in shown[:-1]):
        return "".join(s.text for s in shown)
    return "".join(s.text for s in rows[0])


def review_page(picture, syllables, shape):
    """Every run of three neighbours among `syllables` (wrapping round), as words or apart."""
    n = len(syllables)
    rows = []
    for step in (1, 2, 3):
        for i in range(n):
            row = [syllables[(i + k * step) % n] for k in range(3)]
            if row not in rows and _fits(row, shape):
                rows.append(row)
            if len(rows) == ITEMS_PER_REVIEW_PAGE:
                return WordPage(picture, _label_text(rows, shape), shape, [], rows)
    return WordPage(picture, _label_text(rows, shape), shape, [], rows)


def contrast_page(picture, pairs, shape):
    """Rows that set two readings of a letter side by side: short and long, fathah and kasrah."""
    rows = []
    for first, second in pairs:
        for row in ([first, second, first], [second, first, second]):
            if row not in rows and _fits(row, shape):
                rows.append(row)
    return WordPage(picture, _label_text(rows, shape), shape, [], rows[:MAX_ITEMS])


# The short reading each new one is first set beside: ba beside bi, baa and bii.
PARTNER = {kasrah: fathah, long_fathah: fathah, long_kasrah: kasrah}
PICTURE_TAGS = {(fathah, WORD): "sambung", (long_fathah, WORD): "panjang",
                (kasrah, ALONE): "kasroh", (kasrah, WORD): "kasroh-sambung",
                (long_kasrah, WORD): "kasroh-panjang"}


def _build(plan, by_name, volume, known):
    """Pages from a plan of ("new", names, maker, shape), ("review", label, shape) and
    ("contrast", label, [(maker, maker)], names, shape) steps; `known` holds the readings
    (Syllable, shape) of the earlier volumes and gains this volume's."""
    pages, block = [], []
    for step in plan:
        if step[0] == "new":
            _, names, make, shape = step
            new = [make(by_name[n]) for n in names]
            partners = [PARTNER[make](by_name[n]) for n in names] if make in PARTNER else []
            recent = [s for s, sh in reversed(known) if sh == shape]
            beside = [s for s in partners if (s, shape) in known]
            # Then the latest syllables that join the next: letters to write before those that
            # never join the next, and the short syllables that carry a long one in a word.
            beside += [s for s in recent if s.joins_next and s not in beside][:4]
            beside += [s for s in recent[:4] if s not in beside]
            tag = PICTURE_TAGS[(make, shape)]
            pages.append(new_page(f"jilid{volume}-{tag}-{'-'.join(names)}", new, beside, shape))
            known += [(s, shape) for s in new]
            # A review reads each new syllable beside its short partner: baa beside ba.
            block += [s for pair in zip(new, beside) for s in pair] if partners else new
        elif step[0] == "review":
            _, label, shape = step
            pages.append(review_page(f"jilid{volume}-ulangan-{label}", block, shape))
            block = []
        else:
            _, label, makers, names, shape = step
            pairs = [(a(by_name[n]), b(by_name[n])) for n in names for a, b in makers]
            pages.append(contrast_page(f"jilid{volume}-ulangan-{label}", pairs, shape))
    return pages


def _label_text(rows, shape):
    """A review page's picture: its first row, as the page writes it."""
    return ("".join if shape == WORD else " ".join)(s.text for s in rows[0])


# Letters grouped by the shape they share when joined, in the primer's order; the letters that
# join only the one before them come last, once the child knows letters to put before them.
JOINED_GROUPS = [
    ["ba", "ta", "tsa"], ["nun", "ya"], ["jim", "ha", "kho"], ["sin", "syin"],
    "1",
    ["shod", "dhod"], ["tho", "zho"], ["ain", "ghoin"], ["fa", "qof"],
    "2",
    ["kaf", "lam"], ["mim", "ha2"], ["dal", "dzal", "ro", "zai", "wau"],
    "3",
]
LONG_GROUPS = [
    ["ba", "ta", "tsa"], ["nun", "ya"], ["jim", "ha", "kho"], ["sin", "syin"],
    "4",
    ["shod", "dhod"], ["tho", "zho"], ["ain", "ghoin"], ["fa", "qof"],
    "5",
    ["kaf", "lam"], ["mim", "ha2"], ["dal", "dzal", "ro", "zai", "wau"],
    "6",
]
# Short and long side by side on the last page of volume 2: the letters that look alike.
SHORT_LONG_LETTERS = ["ba", "ta", "jim", "ha", "sin", "shod", "tho", "ain", "fa", "kaf"]

KASRAH_ALONE_GROUPS = [
    ["alif", "ba", "ta", "tsa"], ["jim", "ha", "kho", "dal"], ["dzal", "ro", "zai", "sin"],
    ["syin", "shod", "dhod", "tho"],
    "1",
    ["zho", "ain", "ghoin", "fa"], ["qof", "kaf", "lam", "mim"], ["nun", "wau", "ha2", "ya"],
    "2",
]
KASRAH_WORD_GROUPS = [
    ["ba", "ta", "tsa", "nun", "ya"], ["jim", "ha", "kho"], ["sin", "syin", "shod", "dhod"],
    ["tho", "zho", "ain", "ghoin"], ["fa", "qof", "kaf", "lam"], ["mim", "ha2", "wau"],
    ["dal", "dzal", "ro", "zai"],
    "3",
]
LONG_KASRAH_GROUPS = [
    ["ba", "ta", "tsa", "nun", "ya"], ["jim", "ha", "kho"], ["sin", "syin", "shod", "dhod"],
    ["tho", "zho", "ain", "ghoin"],
    "4",
    ["fa", "qof", "kaf", "lam"], ["mim", "ha2", "wau"], ["dal", "dzal", "ro", "zai"],
    "5",
]
# The readings of both volumes side by side: the heavy letters, whose kasrah is a thin i beside
# their rounded fathah, and the long vowels.
HEAVY_LETTERS = ["shod", "dhod", "tho", "zho", "kho", "ghoin", "qof", "ro"]
FATHAH_KASRAH_LETTERS = ["ba", "ta", "jim", "sin", "fa", "kaf", "lam", "mim", "nun", "ya"]


def _steps(groups, make, shape):
    return [("review", g, shape) if isinstance(g, str) else ("new", g, make, shape)
            for g in groups]


def volume2_plan():
    return [*_steps(JOINED_GROUPS, fathah, WORD), *_steps(LONG_GROUPS, long_fathah, WORD),
            ("contrast", "panjang-pendek", [(fathah, long_fathah)], SHORT_LONG_LETTERS, WORD)]


def volume3_plan():
    return [*_steps(KASRAH_ALONE_GROUPS, kasrah, ALONE),
            *_steps(KASRAH_WORD_GROUPS, kasrah, WORD),
            *_steps(LONG_KASRAH_GROUPS, long_kasrah, WORD),
            ("contrast", "tebal-tipis", [(fathah, kasrah)], HEAVY_LETTERS, WORD),
            ("contrast", "fathah-kasroh", [(long_fathah, long_kasrah)], FATHAH_KASRAH_LETTERS,
             WORD)]


def build_volume(volume, by_name, known):
    plan = {2: volume2_plan, 3: volume3_plan}[volume]()
    return _build(plan, by_name, volume, known)
