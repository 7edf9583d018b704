"""sox's effects run through libsox in the asset worker (worker.py): the chains every voice takes
(trim, level) are short, and starting the program for each of them cost as much as the chain. A
chain reads one file and writes one, as the program does with the same arguments, and runs
repeatably (the dither's noise starts from the same seed every time). Its stats report is
returned as text.
"""

from . import worker


def run(source, target, effects, bits, floating):
    """Runs `effects` (the program's words, e.g. ["gain", "-l", "3.2"]) on the mono WAV
    `source`, writing a mono WAV of `bits` (floating point or signed) at its rate to `target`;
    returns what the effects reported (the stats effect's table)."""
    words = "\n".join(effects).encode("utf-8")
    report = worker.request("sox", [source, target, bits, int(bool(floating))], words)
    return report.decode("utf-8", "replace")
