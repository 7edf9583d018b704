"""The last steps of every sound: bring it to the common loudness and encode it to MP3.

Loudness is set on the RMS level, with sox's limiter catching the peaks, so a click, a praise
and a syllable sound equally loud next to each other. Music sits a little lower: it plays under
the voices.
"""

import os
import re
import subprocess
import tempfile

from . import mp3, sox_chain
from .jobs import Job

RATE = 44100
FOREGROUND_RMS = -17.0  # dBFS: voices and effects
MUSIC_RMS = -20.0  # dBFS: the looping music and the jingles
VOICE_BITRATE = 64
MUSIC_BITRATE = 96
# Repeatable: sox seeds its dither and its noise the same way every time, so a recipe always
# makes the same file.
SOX = ["sox", "-R"]
# sox's synthesiser reads its lengths at the rate of its null input, so that is set too.
SYNTH_INPUT = ["-r", str(RATE), "-c", "1", "-n"]
# Intermediate files in floating point, kept well below full scale (sox clips floats there too);
# the last step brings every sound to its level.
FLOAT_WAV = ["-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32"]
HEADROOM = ["gain", "-n", "-8"]
# How much of a gain a peaky voice keeps through the limiter, about (measured on the voices).
LIMITED_RESPONSE = 0.65
LEVEL_TOLERANCE = 0.2  # dB: how close to its level every finished sound comes out


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{command[0]}: {result.stderr.strip()}")
    return result


def _parse_levels(report):
    """(RMS level, peak level) in dBFS from the report of sox's stats effect."""
    found = {}
    for key in ("RMS lev dB", "Pk lev dB"):
        match = re.search(rf"^{key}\s+(-?[\d.]+|-inf)", report, re.MULTILINE)
        if not match or match.group(1) == "-inf":
            raise RuntimeError("the sound is silent")
        found[key] = float(match.group(1))
    return found["RMS lev dB"], found["Pk lev dB"]


def measured(command):
    """Runs a sox command and returns the (RMS, peak) levels of what it wrote, in dBFS: sox's
    stats effect at the end of the chain measures the sound on its way out, so nothing reads
    the file again."""
    return _parse_levels(run([*command, "stats"]).stderr)


def measured_chain(source, target, effects, bits=32, floating=True):
    """measured() for a chain from one mono file to another at its rate, run through libsox
    in this process: float WAV out by default, or 16-bit signed."""
    return _parse_levels(sox_chain.run(source, target, [*effects, "stats"], bits, floating))


def finish(raw, raw_levels, target, rms, bitrate, average=False):
    """Levels `raw` (a float WAV, whose levels are `raw_levels`) to `rms` dBFS and
    encodes it as mono MP3 at `target` (at an average `bitrate` with `average`)."""
    folder = os.path.dirname(raw)
    encoded = os.path.join(folder, "encoded.wav")
    tried_gain, tried_level = 0.0, raw_levels[0]
    # The limiter takes some loudness from peaky sounds, so a gain brings less than its own
    # size: the first pass expects what it usually brings, and each further pass corrects the
    # gain by what the last one missed, scaled by how much the level moved for the gain the
    # pass added. Each pass writes the 16-bit file that is encoded and measures it on the way.
    gain = rms - tried_level
    if raw_levels[1] + gain > -0.5:
        gain /= LIMITED_RESPONSE
    for _ in range(3):
        limit = ["-l"] if raw_levels[1] + gain > -0.5 else []
        now, _peak = measured_chain(raw, encoded, ["gain", *limit, f"{gain:.2f}"], bits=16,
                                    floating=False)
        if abs(rms - now) < LEVEL_TOLERANCE:
            break
        step = gain - tried_gain
        response = (now - tried_level) / step if step else 1.0
        tried_gain, tried_level = gain, now
        gain += (rms - now) / min(1.0, max(0.25, response))
    mp3.encode(encoded, target, bitrate, average)


class SoundJob(Job):
    """A sound's job, which can be made again at another bit rate from the same samples (the
    site carries its voices lighter than the desktop)."""

    def __init__(self, target, recipe, make_raw, rms, bitrate, average=False):
        def make(path):
            with tempfile.TemporaryDirectory(prefix="hijaiyah-sound-") as folder:
                raw, raw_levels = make_raw(folder)
                finish(raw, raw_levels, path, rms, bitrate, average)

        rate = f"abr={bitrate}" if average else f"kbps={bitrate}"
        super().__init__(target, f"{recipe} rms={rms} {rate}", make)
        self._made_from = (recipe, make_raw, rms)

    def at_average_bitrate(self, kbps):
        return SoundJob(self.target, *self._made_from, kbps, average=True)


def sound_job(target, recipe, make_raw, rms=FOREGROUND_RMS, bitrate=VOICE_BITRATE):
    """A job that makes a raw float WAV with make_raw(folder) -> (path, its levels from
    measured()), then levels and encodes it."""
    return SoundJob(target, recipe, make_raw, rms, bitrate)
