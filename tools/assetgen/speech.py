"""The voices' synthesiser: the speaker program (tools/speaker), one per worker process, which
keeps espeak-ng's library loaded and its voices read and speaks every text from a synthesiser
that has said nothing yet. What it makes is what the espeak-ng program makes with the same
options, sample for sample, without the program's start for every voice (it loads some thirty
libraries for sound output it does not use here).
"""

import subprocess
from dataclasses import dataclass

# The speaker program, set by make_assets.py before the workers start.
PROGRAM = None


@dataclass(frozen=True)
class Voice:
    name: str  # espeak's voice and variant, e.g. "id+f3"
    speed: int  # words a minute
    pitch: int  # 0 to 100; espeak's own is 50
    word_gap: int = 0  # a pause between words, in 10 ms


_speaker = None
_stopped = None  # why the speaker stopped, once it has: it is not started again for each voice


def speak(voice, text, wav_path, transcript_path):
    """Writes `text` spoken in `voice` to `wav_path` (16-bit mono WAV) and returns espeak's
    phoneme transcript, which passes through `transcript_path`."""
    global _speaker, _stopped
    fields = [voice.name, str(voice.speed), str(voice.pitch), str(voice.word_gap), wav_path,
              transcript_path, text]
    if any(c in field for field in fields for c in "\t\n"):
        raise RuntimeError(f"a tab or a line break in what is spoken: {fields!r}")
    if _stopped:
        raise RuntimeError(_stopped)
    if _speaker is None:
        if not PROGRAM:
            raise RuntimeError("no speaker program given (make_assets.py --speaker)")
        # Started once in this worker and ended by the end of its input when the worker ends.
        _speaker = subprocess.Popen([PROGRAM], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    text=True, encoding="utf-8", bufsize=1)
    try:
        _speaker.stdin.write("\t".join(fields) + "\n")
        _speaker.stdin.flush()
        answer = _speaker.stdout.readline().rstrip("\n")
    except BrokenPipeError:
        answer = ""
    if not answer:
        _stopped = f"espeak-ng: the speaker stopped (status {_speaker.wait()})"
        raise RuntimeError(_stopped)
    if answer != "ok":
        raise RuntimeError(f"espeak-ng: {answer[len('error '):]}")
    with open(transcript_path, encoding="utf-8") as f:
        return f.read()
