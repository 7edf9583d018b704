"""Where a voice sounds, read from its level envelope: the level of every 10 ms of the sound,
and the stretches of it that sound (within 25 dB of its loudest 10 ms and above -60 dBFS). A
syllable is one such stretch: the quiet of a stop inside it (shorter than 60 ms) does not part
it, and a stretch shorter than 30 ms (a consonant's burst on its own) is no syllable. tests/assets reads the
built voices the same way.
"""

import array
import math
import operator
import wave

FRAME = 0.01  # s
RANGE = 25.0  # dB under the loudest frame
SILENCE = -60.0  # dBFS
JOINED_QUIET = 0.06  # s: a shorter quiet is inside a syllable
SHORTEST_SYLLABLE = 0.03  # s


def read_wav16(path):
    """(samples as integers, rate) of a 16-bit mono WAV."""
    with wave.open(path, "rb") as f:
        if f.getsampwidth() != 2 or f.getnchannels() != 1:
            raise RuntimeError(f"{path}: not 16-bit mono")
        samples = array.array("h", f.readframes(f.getnframes()))
        return samples, f.getframerate()


def write_wav16(path, samples, rate):
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(samples.tobytes())


def frame_levels(samples, rate):
    """The RMS level of every whole frame, in dB of full scale."""
    size = int(rate * FRAME)
    levels = []
    for start in range(0, len(samples) - size + 1, size):
        frame = samples[start:start + size]
        energy = sum(map(operator.mul, frame, frame)) / size
        levels.append(10 * math.log10(energy / 32768.0**2 + 1e-12))
    return levels


def syllables(samples, rate, levels=None):
    """The (start, end) times in seconds of every syllable, in order; `levels` are the
    samples' frame_levels() where they are known already."""
    levels = frame_levels(samples, rate) if levels is None else levels
    if not levels:
        return []
    floor = max(SILENCE, max(levels) - RANGE)
    runs = []
    for i, level in enumerate(levels):
        if level <= floor:
            continue
        if runs and (i - runs[-1][1]) * FRAME < JOINED_QUIET:
            runs[-1][1] = i + 1
        else:
            runs.append([i, i + 1])
    return [(a * FRAME, b * FRAME) for a, b in runs if (b - a) * FRAME >= SHORTEST_SYLLABLE]

