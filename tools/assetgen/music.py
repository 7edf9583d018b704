"""The music: the two loops and the two jingles, played from the little scores in assets/sound/
by sox's synthesiser.

A score names its tempo, whether it loops, and its voices (an instrument and a level each),
then gives each voice's notes as NOTE/BEATS: C5/1, F#4/0.5, a chord C4+E4+G4/2, a rest r/1, a
drum hit x/0.5 (kick or hat); "|" marks bars for the reader, (…)*N repeats. Notes start on exact samples, so
every voice of a loop ends on the same sample. A loop is played twice and its second pass kept:
that pass starts with the echo of the end, so the loop joins itself without a seam.
"""

import os
import re

from . import audio, paths

RATE = audio.RATE
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
SCORES = ["theme", "gameplay", "warnelo", "tovi"]
MIX_SCALE = 0.25  # the voices' levels add up to about 3: scaled, their sum stays below clipping


class ScoreError(ValueError):
    pass


def frequency(note):
    match = re.fullmatch(r"([A-G])([#b]?)(-?\d)", note)
    if not match:
        raise ScoreError(f"bad note {note}")
    letter, accidental, octave = match.groups()
    semitone = NOTE_NAMES[letter] + {"#": 1, "b": -1, "": 0}[accidental]
    midi = 12 * (int(octave) + 1) + semitone
    return 440.0 * 2 ** ((midi - 69) / 12)


def _expand(text):
    """Unfolds (…)*N repeats."""
    pattern = re.compile(r"\(([^()]*)\)\*(\d+)")
    while True:
        expanded = pattern.sub(lambda m: " ".join([m.group(1)] * int(m.group(2))), text)
        if expanded == text:
            return text
        text = expanded


def parse(text):
    score = {"tempo": None, "kind": None, "voices": {}, "notes": {}}
    for raw in text.splitlines():
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if ":" in line.split()[0]:
            name, _, notes = line.partition(":")
            if name not in score["voices"]:
                raise ScoreError(f"notes for an unknown voice {name}")
            for token in _expand(notes).replace("|", " ").split():
                pitch, _, beats = token.partition("/")
                score["notes"].setdefault(name, []).append((pitch, float(beats)))
            continue
        word, *rest = line.split()
        if word == "tempo":
            score["tempo"] = float(rest[0])
        elif word == "kind":
            score["kind"] = rest[0]
        elif word == "voice":
            name, instrument, level = rest
            score["voices"][name] = (instrument, float(level))
        else:
            raise ScoreError(f"unknown line {raw!r}")
    if not score["tempo"] or score["kind"] not in ("loop", "once"):
        raise ScoreError("a score needs a tempo and a kind (loop or once)")
    return score


def _beats(notes):
    return sum(beats for _, beats in notes)


def _segment(instrument, pitch, length):
    """The sox effects of one note lasting `length` samples."""
    if pitch == "r":
        return ["synth", f"{length}s", "sine", "0", "vol", "0"]
    if instrument in ("kick", "hat"):
        hit = min(length, int(RATE * (0.16 if instrument == "kick" else 0.05)))
        sound = (["sine", "130/45"] if instrument == "kick" else ["whitenoise"])
        shaping = ["highpass", "7000"] if instrument == "hat" else []
        return (["synth", f"{hit}s", *sound, "fade", "0", f"{hit}s", f"{hit * 9 // 10}s",
                 *shaping, "pad", "0", f"{length - hit}s"])
    attack = min(length // 4, int(RATE * 0.012))
    release = length * 2 // 3 if instrument == "pluck" else length // 2
    return ["synth", f"{length}s", instrument, f"{frequency(pitch):.2f}", "fade", "h",
            f"{attack}s", f"{length}s", f"{release}s"]


def _lines(notes):
    """A voice's notes as single-note lines: a chord's second note goes to the second line, and
    so on (sox's synthesiser plays one tone a channel)."""
    width = max(len(pitch.split("+")) for pitch, _ in notes)
    lines = []
    for i in range(width):
        line = []
        for pitch, beats in notes:
            tones = pitch.split("+")
            line.append((tones[i] if i < len(tones) else "r", beats))
        lines.append(line)
    return lines


def _voice_effects(instrument, notes, samples_per_beat, passes):
    effects, beat = [], 0.0
    for _ in range(passes):
        for pitch, beats in notes:
            start, end = round(beat * samples_per_beat), round((beat + beats) * samples_per_beat)
            beat += beats
            if effects:
                effects.append(":")
            effects += _segment(instrument, pitch, end - start)
    return effects


def render(score, folder):
    samples_per_beat = RATE * 60 / score["tempo"]
    lengths = {name: _beats(notes) for name, notes in score["notes"].items()}
    looping = score["kind"] == "loop"
    if looping and len(set(lengths.values())) != 1:
        raise ScoreError(f"the voices of a loop differ in length: {lengths}")
    passes = 2 if looping else 1
    tracks = []
    for name, notes in score["notes"].items():
        instrument, level = score["voices"][name]
        for i, line in enumerate(_lines(notes)):
            track = os.path.join(folder, f"{name}{i}.wav")
            audio.run([*audio.SOX, *audio.SYNTH_INPUT, *audio.FLOAT_WAV, track,
                       *_voice_effects(instrument, line, samples_per_beat, passes)])
            tracks += ["-v", f"{level * MIX_SCALE:.3f}", track]
    mixed = os.path.join(folder, "mixed.wav")
    loop_samples = round(max(lengths.values()) * samples_per_beat)
    tail = [] if looping else ["pad", "0", "0.8"]
    # A loop keeps its second pass; a jingle rings out and loses its silent end.
    shaping = (["trim", f"{loop_samples}s", f"{loop_samples}s"] if looping
               else ["reverse", "silence", "1", "0.05", "0.1%", "reverse"])
    return mixed, audio.measured([*audio.SOX, "-m", *tracks, *audio.FLOAT_WAV, mixed, *tail,
                                  "reverb", "30", "50", "60", *shaping])


def jobs():
    result = []
    for name in SCORES:
        with open(paths.source(f"assets/sound/{name}.score"), encoding="utf-8") as f:
            text = f.read()
        score = parse(text)
        result.append(audio.sound_job(f"sound/{name}.mp3", "score " + text,
                                      lambda folder, score=score: render(score, folder),
                                      rms=audio.MUSIC_RMS, bitrate=audio.MUSIC_BITRATE))
    return result
