"""sox's effects run through libsox, inside the worker that makes the sound: the chains every
voice takes (trim, level) are short, and starting the program for each of them cost as much as
the chain. A chain reads one file and writes one, as the program does with the same arguments,
and runs repeatably (the dither's noise starts from the same seed every time). Its stats report is returned as text.
"""

import ctypes
import os
import tempfile

_SIGNED, _FLOAT = 1, 3  # sox_encoding_t
_DEFAULT = 2  # sox_option_t
_libc = ctypes.CDLL(None)
_libc.free.argtypes = [ctypes.c_void_p]
_libc.fflush.argtypes = [ctypes.c_void_p]


class _Signal(ctypes.Structure):
    _fields_ = [("rate", ctypes.c_double), ("channels", ctypes.c_uint),
                ("precision", ctypes.c_uint), ("length", ctypes.c_uint64),
                ("mult", ctypes.POINTER(ctypes.c_double))]


class _Encoding(ctypes.Structure):
    _fields_ = [("encoding", ctypes.c_int), ("bits_per_sample", ctypes.c_uint),
                ("compression", ctypes.c_double), ("reverse_bytes", ctypes.c_int),
                ("reverse_nibbles", ctypes.c_int), ("reverse_bits", ctypes.c_int),
                ("opposite_endian", ctypes.c_int)]


class _Format(ctypes.Structure):  # the head of sox_format_t: all that is read here
    _fields_ = [("filename", ctypes.c_char_p), ("signal", _Signal), ("encoding", _Encoding)]


class _Globals(ctypes.Structure):  # the head of sox_globals_t
    _fields_ = [("verbosity", ctypes.c_uint), ("output_message_handler", ctypes.c_void_p),
                ("repeatable", ctypes.c_int), ("bufsiz", ctypes.c_size_t),
                ("input_bufsiz", ctypes.c_size_t), ("ranqd1", ctypes.c_int32)]


def _load():
    lib = ctypes.CDLL("libsox.so.3")
    format_p = ctypes.POINTER(_Format)
    lib.sox_get_globals.restype = ctypes.POINTER(_Globals)
    lib.sox_open_read.restype = format_p
    lib.sox_open_read.argtypes = [ctypes.c_char_p, ctypes.c_void_p, ctypes.c_void_p,
                                  ctypes.c_char_p]
    lib.sox_open_write.restype = format_p
    lib.sox_open_write.argtypes = [ctypes.c_char_p, ctypes.POINTER(_Signal),
                                   ctypes.POINTER(_Encoding), ctypes.c_char_p, ctypes.c_void_p,
                                   ctypes.c_void_p]
    lib.sox_close.argtypes = [format_p]
    lib.sox_create_effects_chain.restype = ctypes.c_void_p
    lib.sox_create_effects_chain.argtypes = [ctypes.POINTER(_Encoding), ctypes.POINTER(_Encoding)]
    lib.sox_delete_effects_chain.argtypes = [ctypes.c_void_p]
    lib.sox_find_effect.restype = ctypes.c_void_p
    lib.sox_find_effect.argtypes = [ctypes.c_char_p]
    lib.sox_create_effect.restype = ctypes.c_void_p
    lib.sox_create_effect.argtypes = [ctypes.c_void_p]
    lib.sox_effect_options.argtypes = [ctypes.c_void_p, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_char_p)]
    lib.sox_add_effect.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.POINTER(_Signal),
                                   ctypes.POINTER(_Signal)]
    lib.sox_flow_effects.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
    if lib.sox_init() != 0:
        raise RuntimeError("sox: libsox does not start")
    settings = lib.sox_get_globals().contents
    settings.repeatable = 1
    return lib, settings, settings.ranqd1


_library = None


def run(source, target, effects, bits, floating):
    """Runs `effects` (the program's words, e.g. ["gain", "-l", "3.2"]) on the mono WAV
    `source`, writing a mono WAV of `bits` (floating point or signed) at its rate to `target`;
    returns what the effects reported (the stats effect's table)."""
    global _library
    if _library is None:
        _library = _load()
    lib, settings, seed = _library
    settings.ranqd1 = seed  # as a fresh start of the program with -R would have it
    with _ReportCapture() as report:
        _flow(lib, source, target, effects, bits, floating)
    return report.text


def _flow(lib, source, target, effects, bits, floating):
    reader = lib.sox_open_read(source.encode(), None, None, None)
    if not reader:
        raise RuntimeError(f"sox: cannot read {source}")
    try:
        signal = _Signal(reader.contents.signal.rate, 1, bits, 0, None)
        encoding = _Encoding(_FLOAT if floating else _SIGNED, bits, 0.0, _DEFAULT, _DEFAULT,
                             _DEFAULT, 0)
        writer = lib.sox_open_write(target.encode(), signal, encoding, b"wav", None, None)
        if not writer:
            raise RuntimeError(f"sox: cannot write {target}")
        try:
            chain = lib.sox_create_effects_chain(ctypes.byref(reader.contents.encoding),
                                                 ctypes.byref(writer.contents.encoding))
            try:
                _build(lib, chain, reader, writer, effects)
                if lib.sox_flow_effects(chain, None, None) != 0:
                    raise RuntimeError(f"sox: the effects on {source} failed")
            finally:
                lib.sox_delete_effects_chain(chain)
        finally:
            lib.sox_close(writer)
    finally:
        lib.sox_close(reader)


def _build(lib, chain, reader, writer, effects):
    between = _Signal.from_buffer_copy(reader.contents.signal)
    out_signal = ctypes.byref(writer.contents.signal)

    def add(name, arguments):
        handler = lib.sox_find_effect(name.encode())
        if not handler:
            raise RuntimeError(f"sox: no effect {name}")
        effect = lib.sox_create_effect(handler)
        argv = (ctypes.c_char_p * max(1, len(arguments)))(*arguments)
        if lib.sox_effect_options(effect, len(arguments), argv) != 0:
            raise RuntimeError(f"sox: {name} does not take {arguments}")
        if lib.sox_add_effect(chain, effect, ctypes.byref(between), out_signal) != 0:
            raise RuntimeError(f"sox: {name} cannot run here")
        _libc.free(effect)  # sox_add_effect keeps a copy

    add("input", [ctypes.cast(reader, ctypes.c_char_p)])
    for name, arguments in _split(lib, effects):
        add(name, [a.encode() for a in arguments])
    # What the program adds after the last effect to fit the file: an effect that made the
    # sound stereo (a reverb) is mixed back to mono, and fewer bits are dithered.
    if between.channels != writer.contents.signal.channels:
        add("channels", [])
    if between.rate != writer.contents.signal.rate:
        add("rate", [])
    if between.precision > writer.contents.encoding.bits_per_sample:
        add("dither", [])
    add("output", [ctypes.cast(writer, ctypes.c_char_p)])


def _split(lib, words):
    """The effects of a command line, each with its arguments: an effect's name is a word that
    names an effect, and the arguments are the words up to the next one."""
    effects = []
    for word in words:
        if lib.sox_find_effect(word.encode()) and not _is_number(word):
            effects.append((word, []))
        elif effects:
            effects[-1][1].append(word)
        else:
            raise RuntimeError(f"sox: {word} is not an effect")
    return effects


def _is_number(word):
    try:
        float(word.rstrip("%"))
        return True
    except ValueError:
        return False


class _ReportCapture:
    """What libsox's effects write to the standard error while a chain runs (the stats
    effect prints its table there)."""

    def __enter__(self):
        self._file = tempfile.TemporaryFile()
        self._saved = os.dup(2)
        os.dup2(self._file.fileno(), 2)
        return self

    def __exit__(self, *_):
        _libc.fflush(None)
        os.dup2(self._saved, 2)
        os.close(self._saved)
        self._file.seek(0)
        self.text = self._file.read().decode("utf-8", "replace")
        self._file.close()
        return False
