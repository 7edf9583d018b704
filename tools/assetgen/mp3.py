"""MP3 encoding with LAME's library, in the asset worker (worker.py): the lame program's own
start-up costs about as much as encoding a voice. The settings are those of
"lame --noreplaygain -m m -b KBPS": constant bitrate, mono, with the LAME tag in the first
frame, which tells a player the encoder's delay so a sound starts on its first sample; or, for
an average bitrate, those of "lame --noreplaygain -m m --abr KBPS". LAME writes its tag into a
frame of the stream's own rate at a constant bitrate, and leaves it out where that frame is too
small for it (under 56 kbit/s at 22,050 Hz); at an average bitrate the tag's frame has a rate of
its own, so a lighter voice keeps its tag.
"""

import wave

from . import worker


def encode(wav_path, mp3_path, kbps, average=False):
    """Encodes a 16-bit mono WAV as a mono MP3 at `kbps`, constant or, with `average`, on
    average."""
    with wave.open(wav_path, "rb") as source:
        if source.getnchannels() != 1 or source.getsampwidth() != 2:
            raise RuntimeError(f"{wav_path}: not a 16-bit mono WAV")
        rate = source.getframerate()
        samples = source.readframes(source.getnframes())
    worker.request("mp3", [mp3_path, rate, kbps, "abr" if average else "cbr"], samples)
