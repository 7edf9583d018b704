"""Advance widths of a TrueType or OpenType font, read from its cmap and hmtx tables.

The pictures fit their words into buttons and panels; measuring with the font's own advances
(kerning left out, which changes a word by a few percent at most) keeps a long word inside its
button instead of guessing a character width.
"""

import functools
import struct


class FontInfo:
    def __init__(self, path):
        with open(path, "rb") as f:
            self._data = f.read()
        self._tables = self._read_directory()
        self.units_per_em = self._u16(self._tables["head"] + 18)
        hhea = self._tables["hhea"]
        self.ascent = struct.unpack(">h", self._data[hhea + 4 : hhea + 6])[0]
        self.descent = -struct.unpack(">h", self._data[hhea + 6 : hhea + 8])[0]
        self._metric_count = self._u16(hhea + 34)
        self._long_offsets = self._u16(self._tables["head"] + 50) == 1
        self._cmap = self._read_cmap()

    def advance(self, text, size):
        """The width of `text` set at `size` pixels per em."""
        units = sum(self._glyph_advance(self._cmap.get(ord(c), 0)) for c in text)
        return units * size / self.units_per_em

    def ink_box(self, char, size):
        """The outline's bounds (x_min, y_min, x_max, y_max), y up from the baseline, at `size`;
        None for a space or for a font without TrueType outlines."""
        if "glyf" not in self._tables:
            return None
        glyph = self._cmap.get(ord(char), 0)
        loca = self._tables["loca"]
        if self._long_offsets:
            start, end = self._u32(loca + 4 * glyph), self._u32(loca + 4 * glyph + 4)
        else:
            start, end = 2 * self._u16(loca + 2 * glyph), 2 * self._u16(loca + 2 * glyph + 2)
        if start == end:
            return None
        at = self._tables["glyf"] + start
        bounds = struct.unpack(">hhhh", self._data[at + 2 : at + 10])
        return tuple(v * size / self.units_per_em for v in bounds)

    def fit_size(self, text, width, largest):
        """The largest size, at most `largest`, at which `text` is no wider than `width`."""
        natural = self.advance(text, largest)
        return largest if natural <= width else largest * width / natural

    def _u16(self, offset):
        return struct.unpack(">H", self._data[offset : offset + 2])[0]

    def _u32(self, offset):
        return struct.unpack(">I", self._data[offset : offset + 4])[0]

    def _read_directory(self):
        count = self._u16(4)
        tables = {}
        for i in range(count):
            entry = 12 + 16 * i
            tag = self._data[entry : entry + 4].decode("latin-1")
            tables[tag] = self._u32(entry + 8)
        return tables

    def _read_cmap(self):
        cmap = self._tables["cmap"]
        best = None
        for i in range(self._u16(cmap + 2)):
            record = cmap + 4 + 8 * i
            platform, encoding = self._u16(record), self._u16(record + 2)
            subtable = cmap + self._u32(record + 4)
            fmt = self._u16(subtable)
            if platform in (0, 3) and fmt in (4, 12) and (best is None or fmt == 12):
                best = subtable
                if encoding in (1, 10) and fmt == 12:
                    break
        if best is None:
            raise ValueError("no Unicode cmap")
        return self._format12(best) if self._u16(best) == 12 else self._format4(best)

    def _format4(self, table):
        segments = self._u16(table + 6) // 2
        ends = table + 14
        starts = ends + 2 * segments + 2
        deltas = starts + 2 * segments
        ranges = deltas + 2 * segments
        mapping = {}
        for s in range(segments):
            end, start = self._u16(ends + 2 * s), self._u16(starts + 2 * s)
            delta, range_offset = self._u16(deltas + 2 * s), self._u16(ranges + 2 * s)
            for code in range(start, end + 1):
                if code == 0xFFFF:
                    continue
                if range_offset == 0:
                    glyph = (code + delta) & 0xFFFF
                else:
                    at = ranges + 2 * s + range_offset + 2 * (code - start)
                    glyph = self._u16(at)
                    glyph = (glyph + delta) & 0xFFFF if glyph else 0
                mapping[code] = glyph
        return mapping

    def _format12(self, table):
        mapping = {}
        for g in range(self._u32(table + 12)):
            group = table + 16 + 12 * g
            first, last, glyph = self._u32(group), self._u32(group + 4), self._u32(group + 8)
            for code in range(first, last + 1):
                mapping[code] = glyph + code - first
        return mapping

    def _glyph_advance(self, glyph):
        index = min(glyph, self._metric_count - 1)
        return self._u16(self._tables["hmtx"] + 4 * index)


@functools.lru_cache(maxsize=None)
def font_info(path):
    return FontInfo(path)
