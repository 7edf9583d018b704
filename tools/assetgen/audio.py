"""The last steps of every sound: bring it to the common loudness and encode it to MP3.

Loudness is set on the RMS level, with sox's limiter catching the peaks, so a click, a praise
and a syllable sound equally loud next to each other. Music sits a little lower: it plays under
the voices.
"""

import os
import re
import subprocess
import tempfile

from .jobs import Job

RATE = 44100
FOREGROUND_RMS = -17.0  # dBFS: voices and effects
MUSIC_RMS = -20.0  # dBFS: the looping music and the jingles
VOICE_BITRATE = 64
MUSIC_BITRATE = 96
# sox's synthesiser reads its lengths at the rate of its null input, so that is set too.
SYNTH_INPUT = ["-r", str(RATE), "-c", "1", "-n"]
# Intermediate files in floating point, kept well below full scale (sox clips floats there too);
# the last step brings every sound to its level.
FLOAT_WAV = ["-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32"]
HEADROOM = ["gain", "-n", "-8"]


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{command[0]}: {result.stderr.strip()}")
    return result


def levels(path):
    """(RMS level, peak level) of a sound file in dBFS, from sox's stats."""
    report = run(["sox", path, "-n", "stats"]).stderr
    found = {}
    for key in ("RMS lev dB", "Pk lev dB"):
        match = re.search(rf"^{key}\s+(-?[\d.]+|-inf)", report, re.MULTILINE)
        if not match or match.group(1) == "-inf":
            raise RuntimeError("the sound is silent")
        found[key] = float(match.group(1))
    return found["RMS lev dB"], found["Pk lev dB"]


def rms_level(path):
    return levels(path)[0]


def finish(raw, target, rms, bitrate):
    """Levels `raw` (any WAV) to `rms` dBFS and encodes it as mono MP3 at `target`."""
    folder = os.path.dirname(raw)
    current = os.path.join(folder, "prepared.wav")
    run(["sox", raw, *FLOAT_WAV, current])  # measured at the rate it is encoded at
    # The limiter takes some loudness from peaky sounds; a second or third pass makes it up.
    for attempt in range(3):
        now, peak = levels(current)
        gain = rms - now
        if abs(gain) < 0.3 and attempt:
            break
        level = ["gain", "-l", f"{gain:.2f}"] if peak + gain > -0.5 else ["gain", f"{gain:.2f}"]
        levelled = os.path.join(folder, f"levelled{attempt}.wav")
        run(["sox", current, *FLOAT_WAV, levelled, *level])
        current = levelled
    encoded = os.path.join(folder, "encoded.wav")
    run(["sox", current, "-b", "16", encoded])
    run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate), encoded, target])


def sound_job(target, recipe, make_raw, rms=FOREGROUND_RMS, bitrate=VOICE_BITRATE):
    """A job that makes a raw WAV with make_raw(folder) -> path, then levels and encodes it."""

    def make(path):
        with tempfile.TemporaryDirectory(prefix="hijaiyah-sound-") as folder:
            raw = make_raw(folder)
            finish(raw, path, rms, bitrate)

    return Job(target, f"{recipe} rms={rms} kbps={bitrate}", make)
