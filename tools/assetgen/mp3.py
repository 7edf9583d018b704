"""MP3 encoding with LAME's library, in the process that made the sound: the lame program's own
start-up costs about as much as encoding a voice. The settings are those of
"lame --noreplaygain -m m -b KBPS": constant bitrate, mono, with the LAME tag in the first
frame, which tells a player the encoder's delay so a sound starts on its first sample.
"""

import ctypes
import wave

_MONO = 3  # MPEG_mode


def _library():
    lib = ctypes.CDLL("libmp3lame.so.0")
    lib.lame_init.restype = ctypes.c_void_p
    for name in ("lame_set_num_channels", "lame_set_in_samplerate", "lame_set_mode",
                 "lame_set_brate", "lame_set_findReplayGain"):
        getattr(lib, name).argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.lame_set_num_samples.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    lib.lame_init_params.argtypes = [ctypes.c_void_p]
    lib.lame_encode_buffer.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_void_p,
                                       ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
    lib.lame_encode_flush.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.lame_get_lametag_frame.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t]
    lib.lame_get_lametag_frame.restype = ctypes.c_size_t
    lib.lame_close.argtypes = [ctypes.c_void_p]
    return lib


_lib = None


def encode(wav_path, mp3_path, kbps):
    """Encodes a 16-bit mono WAV as a mono MP3 at `kbps`."""
    global _lib
    if _lib is None:
        _lib = _library()
    with wave.open(wav_path, "rb") as source:
        if source.getnchannels() != 1 or source.getsampwidth() != 2:
            raise RuntimeError(f"{wav_path}: not a 16-bit mono WAV")
        rate, count = source.getframerate(), source.getnframes()
        samples = source.readframes(count)
    encoder = _lib.lame_init()
    if not encoder:
        raise RuntimeError("lame: no encoder")
    try:
        for setting, value in (("num_channels", 1), ("in_samplerate", rate), ("mode", _MONO),
                               ("brate", kbps), ("findReplayGain", 0)):
            getattr(_lib, f"lame_set_{setting}")(encoder, value)
        _lib.lame_set_num_samples(encoder, count)
        if _lib.lame_init_params(encoder) < 0:
            raise RuntimeError(f"lame: cannot encode {rate} Hz at {kbps} kbps")
        # LAME's own bound on what a buffer of samples may encode to.
        room = int(1.25 * count) + 7200
        out = ctypes.create_string_buffer(room)
        size = _lib.lame_encode_buffer(encoder, samples, None, count, out, room)
        tail = ctypes.create_string_buffer(7200)
        tail_size = _lib.lame_encode_flush(encoder, tail, 7200)
        if size < 0 or tail_size < 0:
            raise RuntimeError(f"lame: encoding {wav_path} failed")
        stream = bytearray(out.raw[:size] + tail.raw[:tail_size])
        tag = ctypes.create_string_buffer(2880)  # a frame at the lowest rate is at most this
        tag_size = _lib.lame_get_lametag_frame(encoder, tag, 2880)
        if 0 < tag_size <= 2880:
            stream[:tag_size] = tag.raw[:tag_size]
    finally:
        _lib.lame_close(encoder)
    with open(mp3_path, "wb") as f:
        f.write(stream)
