"""The spoken sounds, made with espeak-ng (speech.py): the Indonesian voice-overs of assets/sound/voices.tsv
and, for every voice part of the catalogue, its syllable or whole item read in Arabic.

Both are checked as they are made. espeak's phoneme transcript of an Arabic reading must hold
one vowel per syllable, and the heavy letters' syllables their dark, rounded vowel, so a
syllable that the synthesiser swallows or reads as a letter's name stops the build instead of
teaching a child the wrong sound. An Indonesian voice-over is spoken with the words of
assets/sound/indonesian-phonemes.tsv replaced by their phonemes, and its transcript must hold
them.
"""

import functools
import os
import re

from . import audio, catalogue, paths, speech
from .svg import split_clusters

# A friendly woman's voice, a little slower than espeak's default, for five-year-olds.
INDONESIAN = speech.Voice("id+f3", speed=145, pitch=62)
# Syllables slower still, and a clear pause between the syllables of a whole item.
ARABIC = speech.Voice("ar+f3", speed=115, pitch=58, word_gap=14)
# Trim the synthesiser's silences, then give every voice the same short breath around it.
# A voice stays at the synthesiser's own rate (22,050 Hz): espeak makes nothing above its
# 11 kHz, so a higher rate would only add work to every later step and a larger file.
TRIM = ["highpass", "60", "silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01",
        "0.3%", "reverse", "pad", "0.03", "0.05"]
VOWELS = re.compile(r"[aiueoɑæɐəɛɪʊ]+")
# The letters whose fathah is said dark and rounded (kho, sho, dho, tho, zho, gho, qo, ro);
# espeak writes that vowel "a." in its transcript.
HEAVY_LETTERS = set("خصضطظغقر")
BACK_VOWEL = "a."
WORD = re.compile(r"[\w']+")


def _table(name):
    rows = []
    with open(paths.source(f"assets/sound/{name}"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                key, value = line.rstrip("\n").split("\t")
                rows.append((key, value))
    return rows


@functools.lru_cache(maxsize=None)
def phoneme_fixes():
    return dict(_table("arabic-phonemes.tsv"))


@functools.lru_cache(maxsize=None)
def indonesian_fixes():
    return {word.lower(): phonemes for word, phonemes in _table("indonesian-phonemes.tsv")}


def voice_overs():
    return _table("voices.tsv")


def indonesian_input(text):
    """What espeak is given for a voice-over: its text, with every word it misreads written in
    the phonemes that say it right."""

    def fixed(match):
        phonemes = indonesian_fixes().get(match.group(0).lower())
        return f"[[{phonemes}]]" if phonemes else match.group(0)

    return WORD.sub(fixed, text)


def check_indonesian(text, transcript):
    """Raises unless espeak's transcript of a voice-over says every listed word as listed."""
    for word in WORD.findall(text):
        phonemes = indonesian_fixes().get(word.lower())
        if phonemes and phonemes not in transcript:
            raise RuntimeError(f"espeak read {word!r} of {text!r} as {transcript.strip()!r}, "
                               f"not {phonemes!r}")


def check_arabic(text, transcript, syllables):
    """Raises unless the transcript holds one vowel per syllable and the back vowel wherever a
    heavy letter is read."""
    heard = len(VOWELS.findall(transcript))
    if heard != len(syllables):
        raise RuntimeError(f"espeak read {text!r} as {transcript.strip()!r}: "
                           f"{heard} syllables, {len(syllables)} wanted")
    heavy = sum(1 for s in syllables if s[0] in HEAVY_LETTERS)
    if transcript.count(BACK_VOWEL) < heavy:
        raise RuntimeError(f"espeak read {text!r} as {transcript.strip()!r}: "
                           f"{heavy} heavy syllables want the back vowel")


def arabic_input(text):
    """What espeak is given for an Arabic text: its syllables, each from its letters or, where
    espeak misreads them, from phonemes."""
    return " ".join(phoneme_fixes().get(c, c) for c in split_clusters(text))


def _speak(folder, voice, text, check):
    raw = os.path.join(folder, "speech.wav")
    check(speech.speak(voice, text, raw, os.path.join(folder, "transcript.txt")))
    prepared = os.path.join(folder, "prepared.wav")
    return prepared, audio.measured_chain(raw, prepared, TRIM)


def jobs():
    result = []
    for name, text in voice_overs():
        spoken = indonesian_input(text)
        result.append(audio.sound_job(
            f"sound/{name}.mp3", f"{INDONESIAN} {spoken} {TRIM}",
            lambda folder, text=text, spoken=spoken: _speak(
                folder, INDONESIAN, spoken, lambda heard: check_indonesian(text, heard))))
    for part, arabic in catalogue.voice_parts():
        spoken = arabic_input(arabic)
        syllables = split_clusters(arabic)
        result.append(audio.sound_job(
            f"sound/juz1/{part}.mp3", f"{ARABIC} {spoken} {TRIM}",
            lambda folder, spoken=spoken, syllables=syllables: _speak(
                folder, ARABIC, spoken, lambda heard: check_arabic(spoken, heard, syllables))))
    return result
