"""The spoken sounds, made with espeak-ng: the Indonesian voice-overs of assets/sound/voices.tsv
and, for every voice part of the catalogue, its syllable or whole item read in Arabic.

The Arabic readings are checked as they are made: espeak's phoneme transcript of each must hold
one vowel per syllable, so a syllable that the synthesiser swallows or reads as a letter's name
stops the build instead of teaching a child the wrong sound.
"""

import functools
import os
import re

from . import audio, catalogue, paths
from .svg import split_clusters

# A friendly woman's voice, a little slower than espeak's default, for five-year-olds.
INDONESIAN = ["-v", "id+f3", "-s", "145", "-p", "62"]
# Syllables slower still, and a clear pause between the syllables of a whole item.
ARABIC = ["-v", "ar+f3", "-s", "115", "-p", "58", "-g", "14"]
VOWELS = re.compile(r"[aiueoɑæɐəɛɪʊ]+")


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


def voice_overs():
    return _table("voices.tsv")


def arabic_input(text):
    """What espeak is given for an Arabic text: its syllables, each from its letters or, where
    espeak misreads them, from phonemes."""
    return " ".join(phoneme_fixes().get(c, c) for c in split_clusters(text))


def _speak(folder, options, text, expected_vowels=None):
    raw = os.path.join(folder, "speech.wav")
    transcript = audio.run(["espeak-ng", *options, "--ipa", "-w", raw, text]).stdout
    if expected_vowels is not None:
        heard = len(VOWELS.findall(transcript))
        if heard != expected_vowels:
            raise RuntimeError(f"espeak read {text!r} as {transcript.strip()!r}: "
                               f"{heard} syllables, {expected_vowels} wanted")
    prepared = os.path.join(folder, "prepared.wav")
    # Trim the synthesiser's silences, then give every voice the same short breath around it;
    # measured at the rate it is encoded at.
    return prepared, audio.measured([
        "sox", raw, *audio.FLOAT_WAV, prepared, "highpass", "60", "silence", "1", "0.01", "0.3%",
        "reverse", "silence", "1", "0.01", "0.3%", "reverse", "pad", "0.03", "0.05",
        "rate", str(audio.RATE)])


def jobs():
    result = []
    for name, text in voice_overs():
        result.append(audio.sound_job(
            f"sound/{name}.mp3", f"espeak {INDONESIAN} {text}",
            lambda folder, text=text: _speak(folder, INDONESIAN, text)))
    for part, arabic in catalogue.voice_parts():
        spoken = arabic_input(arabic)
        syllables = len(split_clusters(arabic))
        result.append(audio.sound_job(
            f"sound/juz1/{part}.mp3", f"espeak {ARABIC} {spoken}",
            lambda folder, spoken=spoken, n=syllables: _speak(folder, ARABIC, spoken, n)))
    return result
