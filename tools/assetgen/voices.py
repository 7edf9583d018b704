"""The spoken sounds, made with espeak-ng (speech.py): the Indonesian voice-overs of assets/sound/voices.tsv
and, for every voice part of the catalogue, its syllable or whole item read in Arabic.

A whole item is read as a teacher reads Iqro': its syllables one after another, each spoken on
its own, brought to the same length and loudness and joined with the same short pause, so that
none is swallowed at the start of the row or drawn out at its end.

From the second volume on, rhythm is counted in beats, as a teacher reads: a short syllable is
one beat, a long vowel (fathah then alif, kasrah then ya with sukun) two, and every syllable,
alone or in a whole item, is brought to SYLLABLE_SOUNDS for each of its beats, so that a long
vowel lasts twice its letter's short one. Volume 1's voices are made as they always were.

Both are checked as they are made. espeak's phoneme transcript of an Arabic syllable must hold
one vowel, and a heavy letter's syllable its emphatic consonant and, with fathah, the back,
rounded vowel; a kasrah must be an i; a long vowel must be long and a short one short; so a
syllable that the synthesiser swallows or reads as a letter's name stops the build instead of
teaching a child the wrong sound. An Indonesian voice-over is spoken with the words of
assets/sound/indonesian-phonemes.tsv replaced by their phonemes, and its transcript must hold
them.
"""

import array
import functools
import os
import re
import tempfile

from . import audio, catalogue, envelope, paths, speech, sox_chain
from .jobs import Job

# A friendly woman's voice, a little slower than espeak's default, for five-year-olds.
INDONESIAN = speech.Voice("id+f3", speed=145, pitch=62)
# Syllables slower still.
ARABIC = speech.Voice("ar+f3", speed=115, pitch=58)
# Cut the synthesiser's silences; then every voice gets the same short breath around it.
# A voice stays at the synthesiser's own rate (22,050 Hz): espeak makes nothing above its
# 11 kHz, so a higher rate would only add work to every later step and a larger file.
CUT = ["highpass", "60", "silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01",
       "0.3%", "reverse"]
BREATH = ["pad", "0.03", "0.05"]
TRIM = [*CUT, *BREATH]
# A voice-over's last sound dies away instead of stopping short: its end is cut only where it
# falls under 0.05% (espeak speaks quietly: that is about -46 dBFS once the voice is levelled,
# where 0.3% left the "s" of "Bagus!" and the last "n" of "Bacaan" cut off at -30), and its
# last 60 ms fade out (a fade-in while the sound is reversed: its length is not known yet).
VOICE_OVER_TRIM = ["highpass", "60", "silence", "1", "0.01", "0.3%", "reverse", "silence", "1",
                   "0.01", "0.05%", "fade", "h", "0.06", "reverse", *BREATH]
# A whole item's syllables each sound this long (about the middle of what espeak gives a
# syllable on its own) with this much quiet between them: an even beat a child can follow, the
# whole row of three in under 1.5 s, before the syllables hop together at 6.0 s.
SYLLABLE_SOUNDS = 0.27  # s
SYLLABLE_PAUSE = 0.2  # s
# The level of each syllable's loudest 10 ms before they are joined; the finished item is
# levelled as a whole like every other voice.
SYLLABLE_LOUDEST = -14.0  # dBFS
# How close a stretched syllable comes to its length before it is used.
LENGTH_TOLERANCE = 0.04
VOWELS = re.compile(r"[aiueoɑæɐəɛɪʊ]+")
# A vowel with espeak's marks after it: "." a lowered, darker variant ("i." is near an e), ":"
# a long one.
VOWEL_PHONEME = re.compile(r"[aiueoɑæɐəɛɪʊ]+[.:]*")
KASRAH = "\u0650"
# What ends a long vowel's syllable: alif after fathah, ya with sukun after kasrah.
LONG_ENDINGS = ("\u0627", "\u064a\u0652")
# The heavy letters and the emphatic consonant espeak writes for each (kho, gho, qo and ro are
# back consonants and need no mark); their fathah is the back, rounded vowel Indonesian
# teachers read (sho, dho, tho, zho, kho, gho, qo, ro), which espeak writes "o".
HEAVY_CONSONANTS = {"ص": "s[", "ض": "dH", "ط": "t[", "ظ": "Z", "خ": "X", "غ": "Q", "ق": "q",
                    "ر": "R"}
BACK_VOWEL = "o"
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


def beats(syllable):
    """2 for a long vowel's syllable, 1 for a short one."""
    return 2 if syllable.endswith(LONG_ENDINGS) else 1


def check_arabic(syllable, transcript):
    """Raises unless the transcript of one syllable holds one vowel, for a heavy letter its
    emphatic consonant and, with fathah, the back vowel; with kasrah the vowel i; and a long
    vowel exactly where the syllable has one."""
    said = transcript.strip()
    vowels = VOWEL_PHONEME.findall(said)
    if len(vowels) != 1:
        raise RuntimeError(f"espeak read {syllable!r} as {said!r}: not one syllable")
    vowel = vowels[0]
    consonant = HEAVY_CONSONANTS.get(syllable[0])
    if consonant and not said.startswith(consonant):
        raise RuntimeError(f"espeak read {syllable!r} as {said!r}, not with {consonant}")
    if KASRAH in syllable:
        if vowel.rstrip(":") != "i":
            raise RuntimeError(f"espeak read {syllable!r} as {said!r}: its kasrah is not i")
    elif consonant and BACK_VOWEL not in vowel:
        raise RuntimeError(f"espeak read {syllable!r} as {said!r}, not {consonant}{BACK_VOWEL}")
    if vowel.endswith(":") != (beats(syllable) == 2):
        length = "long" if beats(syllable) == 2 else "short"
        raise RuntimeError(f"espeak read {syllable!r} as {said!r}: its vowel is not {length}")


def arabic_input(syllable):
    """What espeak is given for an Arabic syllable: its letters or, where espeak misreads them,
    its phonemes."""
    return phoneme_fixes().get(syllable, syllable)


def _speak(folder, voice, text, check):
    raw = os.path.join(folder, "speech.wav")
    check(speech.speak(voice, text, raw, os.path.join(folder, "transcript.txt")))
    return raw


def _spoken(folder, voice, text, check, chain=TRIM):
    prepared = os.path.join(folder, "prepared.wav")
    return prepared, audio.measured_chain(_speak(folder, voice, text, check), prepared, chain)


@functools.lru_cache(maxsize=None)
def _even_syllable(syllable, sounds=SYLLABLE_SOUNDS):
    """One syllable of a whole item, spoken on its own, cut to what sounds, stretched to
    `sounds` seconds and brought to SYLLABLE_LOUDEST: (16-bit samples, rate, where it sounds).
    Made once in each worker: the items of a book are made of a few dozen syllables."""
    with tempfile.TemporaryDirectory(prefix="hijaiyah-syllable-") as folder:
        return _stretched(folder, syllable, sounds)


def _stretched(folder, syllable, sounds):
    raw = _speak(folder, ARABIC, arabic_input(syllable),
                 lambda heard: check_arabic(syllable, heard))
    cut = os.path.join(folder, "cut.wav")
    sox_chain.run(raw, cut, CUT, 16, False)
    samples, rate = envelope.read_wav16(cut)
    levels = envelope.frame_levels(samples, rate)
    gain = SYLLABLE_LOUDEST - max(levels)
    start, end = _sounding(samples, rate, levels, syllable)
    # The stretch moves the envelope's edges by a frame or two, so a second try corrects it.
    tempo = (end - start) / sounds
    even = os.path.join(folder, "even.wav")
    for _ in range(3):
        sox_chain.run(cut, even, ["tempo", "-s", f"{tempo:.4f}", "gain", f"{gain:.2f}"], 16,
                      False)
        samples, rate = envelope.read_wav16(even)
        start, end = _sounding(samples, rate, envelope.frame_levels(samples, rate), syllable)
        if abs((end - start) / sounds - 1) <= LENGTH_TOLERANCE:
            break
        tempo *= (end - start) / sounds
    return samples, rate, (start, end)


def _sounding(samples, rate, levels, syllable):
    """From the start of a syllable's first sounding stretch to the end of its last."""
    sounds = envelope.syllables(samples, rate, levels)
    if not sounds:
        raise RuntimeError(f"espeak's reading of {syllable!r} is silent")
    return sounds[0][0], sounds[-1][1]


def _beat_syllable(folder, syllable):
    """One syllable alone, SYLLABLE_SOUNDS for each of its beats, with the usual breath."""
    samples, rate, _ = _even_syllable(syllable, beats(syllable) * SYLLABLE_SOUNDS)
    path = os.path.join(folder, "even.wav")
    envelope.write_wav16(path, samples, rate)
    prepared = os.path.join(folder, "prepared.wav")
    return prepared, audio.measured_chain(path, prepared, BREATH)


def _whole_item(folder, syllables, counted_in_beats=False):
    """The syllables joined, each SYLLABLE_PAUSE of quiet from the next where they sound; in
    beats, each SYLLABLE_SOUNDS for each of its beats, else all SYLLABLE_SOUNDS."""
    joined, rate, sounding_end = array.array("h"), None, 0.0
    for syllable in syllables:
        sounds = SYLLABLE_SOUNDS * (beats(syllable) if counted_in_beats else 1)
        samples, rate, (start, end) = _even_syllable(syllable, sounds)
        if joined:
            # What is left of the last syllable's fading and this one's onset counts as pause.
            quiet = SYLLABLE_PAUSE - (len(joined) / rate - sounding_end) - start
            joined.extend(array.array("h", bytes(2 * max(0, round(quiet * rate)))))
        sounding_end = len(joined) / rate + end
        joined.extend(samples)
    path = os.path.join(folder, "joined.wav")
    envelope.write_wav16(path, joined, rate)
    prepared = os.path.join(folder, "prepared.wav")
    return prepared, audio.measured_chain(path, prepared, BREATH)


def jobs():
    result = []
    for name, text in voice_overs():
        spoken = indonesian_input(text)
        result.append(audio.sound_job(
            f"sound/{name}.mp3", f"{INDONESIAN} {spoken} {VOICE_OVER_TRIM}",
            lambda folder, text=text, spoken=spoken: _spoken(
                folder, INDONESIAN, spoken, lambda heard: check_indonesian(text, heard),
                VOICE_OVER_TRIM)))
    result += first_volume_jobs()
    for volume in catalogue.volume_numbers()[1:]:
        result += beat_jobs(volume)
    result.append(_speech_list([job.target for job in result]))
    return result


def first_volume_jobs():
    """Volume 1: each syllable as espeak says it, each whole item's syllables all alike."""
    result = []
    for part, arabic in catalogue.voice_parts():
        syllables = arabic.split(" ")
        spoken = [arabic_input(s) for s in syllables]
        if len(syllables) == 1:
            result.append(audio.sound_job(
                f"sound/juz1/{part}.mp3", f"{ARABIC} {spoken[0]} {TRIM}",
                lambda folder, spoken=spoken[0], syllable=syllables[0]: _spoken(
                    folder, ARABIC, spoken, lambda heard: check_arabic(syllable, heard))))
        else:
            recipe = (f"{ARABIC} {spoken} {CUT} even {SYLLABLE_SOUNDS} {SYLLABLE_LOUDEST} "
                      f"{LENGTH_TOLERANCE} {envelope.RANGE} pause {SYLLABLE_PAUSE} {BREATH}")
            result.append(audio.sound_job(
                f"sound/juz1/{part}.mp3", recipe,
                lambda folder, syllables=syllables: _whole_item(folder, syllables)))
    return result


def beat_jobs(volume):
    """A later volume: every syllable, alone and in its whole items, in beats."""
    result = []
    for part, arabic in catalogue.volume_voice_parts(volume):
        syllables = arabic.split(" ")
        spoken = [arabic_input(s) for s in syllables]
        recipe = (f"{ARABIC} {spoken} beats {[beats(s) for s in syllables]} {CUT} even "
                  f"{SYLLABLE_SOUNDS} {SYLLABLE_LOUDEST} {LENGTH_TOLERANCE} {envelope.RANGE}")
        if len(syllables) == 1:
            make = functools.partial(_beat_syllable, syllable=syllables[0])
        else:
            recipe += f" pause {SYLLABLE_PAUSE}"
            make = functools.partial(_whole_item, syllables=syllables, counted_in_beats=True)
        result.append(audio.sound_job(f"sound/juz{volume}/{part}.mp3", f"{recipe} {BREATH}",
                                      make))
    return result


def _speech_list(voices):
    """sound/speech.txt: every voice, one asset name a line; the app plays them centred."""
    text = "".join(f"{name}\n" for name in voices)

    def write(path):
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    return Job("sound/speech.txt", text, write)
