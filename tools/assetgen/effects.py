"""The sound effects of assets/sound/effects.tsv, synthesised by sox from nothing: each effect
is one or more layers mixed, then shaped by the effects its first line names."""

import os

from . import audio, paths


def table():
    effects = {}
    with open(paths.source("assets/sound/effects.tsv"), encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            name, layer, *after = line.rstrip("\n").split("\t")
            entry = effects.setdefault(name, {"layers": [], "after": ""})
            entry["layers"].append(layer)
            if after and after[0]:
                entry["after"] = after[0]
    return effects


def render(entry, folder):
    layers = []
    for i, layer in enumerate(entry["layers"]):
        path = os.path.join(folder, f"layer{i}.wav")
        audio.run([*audio.SOX, *audio.SYNTH_INPUT, *audio.FLOAT_WAV, path, *layer.split()])
        layers.append(path)
    mixed = os.path.join(folder, "mixed.wav")
    shaping = [*audio.HEADROOM, *entry["after"].split()]
    if len(layers) == 1:
        return mixed, audio.measured_chain(layers[0], mixed, shaping)
    return mixed, audio.measured([*audio.SOX, "-m", *layers, *audio.FLOAT_WAV, mixed, *shaping])


def jobs():
    return [audio.sound_job(f"sound/{name}.mp3", f"sox {entry}",
                            lambda folder, entry=entry: render(entry, folder))
            for name, entry in table().items()]
