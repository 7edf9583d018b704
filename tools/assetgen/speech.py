"""espeak-ng's library, loaded once into the process that speaks: on every start the
command-line program loads some thirty libraries (for sound output it does not use here) and
its voice data, which a build of a few hundred short voices would pay a few hundred times. The
synthesis is the program's own (the same options, the same phoneme transcript, the same
samples), written to a 16-bit WAV.
"""

import ctypes
import os
import wave
from dataclasses import dataclass

_SYNCHRONOUS = 2  # espeak_AUDIO_OUTPUT: return the samples, and only when synthesis is done
_RATE, _PITCH, _WORD_GAP = 1, 3, 7  # espeak_PARAMETER
_AUTO_CHARS, _PHONEME_INPUT, _END_PAUSE = 0, 0x100, 0x1000  # espeak_Synth flags, as the program's
_FROM_CHARACTER = 1  # espeak_POSITION_TYPE: where speaking starts, counted in characters
_SHOW_PHONEMES = 0x01  # espeak_SetPhonemeTrace: the transcript "espeak-ng -x" prints
_CALLBACK = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ctypes.c_short), ctypes.c_int,
                             ctypes.c_void_p)


@dataclass(frozen=True)
class Voice:
    name: str  # espeak's voice and variant, e.g. "id+f3"
    speed: int  # words a minute
    pitch: int  # 0 to 100; espeak's own is 50
    word_gap: int = 0  # a pause between words, in 10 ms


class Speaker:
    """One synthesiser. espeak keeps its state in globals: one per process."""

    def __init__(self):
        self._lib = ctypes.CDLL("libespeak-ng.so.1")
        self._libc = ctypes.CDLL(None)
        self._libc.fopen.restype = ctypes.c_void_p
        self._libc.fopen.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self._libc.fclose.argtypes = [ctypes.c_void_p]
        self._lib.espeak_SetPhonemeTrace.argtypes = [ctypes.c_int, ctypes.c_void_p]
        self._lib.espeak_Synth.argtypes = [
            ctypes.c_char_p, ctypes.c_size_t, ctypes.c_uint, ctypes.c_int, ctypes.c_uint,
            ctypes.c_uint, ctypes.c_void_p, ctypes.c_void_p]
        self.rate = self._lib.espeak_Initialize(_SYNCHRONOUS, 0, None, 0)
        if self.rate <= 0:
            raise RuntimeError("espeak-ng: its voice data could not be read")
        self._samples = bytearray()
        self._callback = _CALLBACK(self._collect)  # kept: espeak calls it after this returns
        self._lib.espeak_SetSynthCallback(self._callback)
        self._read = set()

    def read_voice(self, voice):
        """Reads a voice's data (its dictionary, its phonemes) once; this changes nothing of
        what it says."""
        if voice.name not in self._read:
            self._set_voice(voice)
            self._read.add(voice.name)

    def _set_voice(self, voice):
        if self._lib.espeak_SetVoiceByName(voice.name.encode("utf-8")) != 0:
            raise RuntimeError(f"espeak-ng: no voice {voice.name}")

    def _collect(self, samples, count, _events):
        if samples and count > 0:
            self._samples += ctypes.string_at(samples, count * ctypes.sizeof(ctypes.c_short))
        return 0

    def speak(self, voice, text, wav_path, transcript_path):
        """Writes `text` spoken in `voice` to `wav_path` and espeak's phoneme transcript to
        `transcript_path`."""
        self._set_voice(voice)
        settings = ((_RATE, voice.speed), (_PITCH, voice.pitch), (_WORD_GAP, voice.word_gap))
        for parameter, value in settings:
            self._lib.espeak_SetParameter(parameter, value, 0)
        stream = self._libc.fopen(transcript_path.encode(), b"w")
        if not stream:
            raise RuntimeError(f"espeak-ng: cannot write {transcript_path}")
        self._lib.espeak_SetPhonemeTrace(_SHOW_PHONEMES, stream)
        self._samples = bytearray()
        encoded = text.encode("utf-8")
        failed = self._lib.espeak_Synth(encoded, len(encoded) + 1, 0, _FROM_CHARACTER, 0,
                                        _AUTO_CHARS | _PHONEME_INPUT | _END_PAUSE, None, None)
        self._lib.espeak_Synchronize()
        self._lib.espeak_SetPhonemeTrace(0, None)
        self._libc.fclose(stream)
        if failed or not self._samples:
            raise RuntimeError(f"espeak-ng: nothing spoken for {text!r}")
        with wave.open(wav_path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(self.rate)
            out.writeframes(bytes(self._samples))


_speaker = None


def speak(voice, text, wav_path, transcript_path):
    """Speaker.speak from a synthesiser that has spoken nothing yet, as every start of the
    program has: espeak's sound generator keeps state from one text to the next, so a voice
    would come out different after another one. This process keeps one synthesiser, started
    and with its voices read, and every text is spoken in a child forked from it, which costs
    less than starting the program."""
    global _speaker
    if _speaker is None:
        _speaker = Speaker()
    _speaker.read_voice(voice)
    failure = transcript_path + ".error"
    child = os.fork()
    if child == 0:
        status = 0
        try:
            _speaker.speak(voice, text, wav_path, transcript_path)
        except BaseException as error:  # noqa: BLE001 - handed to the parent, which raises it
            with open(failure, "w", encoding="utf-8") as f:
                f.write(str(error))
            status = 1
        os._exit(status)
    _, status = os.waitpid(child, 0)
    if status != 0:
        try:
            with open(failure, encoding="utf-8") as f:
                message = f.read()
        except OSError:
            message = f"the synthesiser stopped ({status})"
        raise RuntimeError(message)
    with open(transcript_path, encoding="utf-8") as f:
        return f.read()
