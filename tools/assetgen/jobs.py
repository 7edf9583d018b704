"""Runs the asset jobs in parallel and skips those whose recipe has not changed.

A job makes one file of the tree. Its recipe is a text that changes whenever the file would
come out differently (the SVG, the synthesis command, the source file's time); the recipes of
the last build are kept in a manifest in the tree with each file's size and time, so an edit
rebuilds only what it touches, and a file changed or removed by hand is made again.
Every file is written beside its place and moved in when complete: an interrupted build never
leaves a half-written picture or sound under its real name.
"""

import concurrent.futures
import hashlib
import json
import multiprocessing
import os
import shutil
import sys
import time
from dataclasses import dataclass
from typing import Callable

MANIFEST = ".recipes.json"


@dataclass
class Job:
    target: str  # the asset name, e.g. "menu/bg.png"
    recipe: str
    make: Callable[[str], None]  # writes the file at the given path

    @property
    def digest(self):
        return hashlib.sha1(self.recipe.encode("utf-8")).hexdigest()


class BuildError(Exception):
    pass


def copy_job(target, source):
    """A file taken over as it is."""
    recipe = f"copy {source} {os.path.getmtime(source)} {os.path.getsize(source)}"
    return Job(target, recipe, lambda path: shutil.copyfile(source, path))


def link_job(target, source):
    """A link to a file installed on this machine (a font of a Debian package)."""
    return Job(target, f"link {source}", lambda path: os.symlink(source, path))


def run_all(out, jobs, workers, verbose=False, tree="assets"):
    _refuse_duplicates(jobs)
    manifest = _load_manifest(out)
    _remove_unmade(out, manifest, jobs)
    todo = [j for j in jobs if _entry(out, j) is None or manifest.get(j.target) != _entry(out, j)]
    failures = []
    started = time.monotonic()
    for job, error in _made(out, todo, workers):
        if error is None:
            manifest[job.target] = _entry(out, job)
            if verbose:
                print(f"  {job.target}", file=sys.stderr)
        else:
            manifest.pop(job.target, None)
            failures.append((job.target, error))
    _save_manifest(out, manifest)
    elapsed = time.monotonic() - started
    failed = f", {len(failures)} failed," if failures else ""
    print(f"{tree}: {len(todo) - len(failures)} of {len(jobs)} files made{failed} in "
          f"{elapsed:.1f} s", file=sys.stderr)
    if failures:
        raise BuildError(_grouped(failures))


def _grouped(failures):
    """One line per reason, naming a few of the files it stopped: a missing tool fails hundreds
    of files the same way."""
    by_reason = {}
    for target, error in sorted(failures):
        by_reason.setdefault(error, []).append(target)
    lines = []
    for error, targets in sorted(by_reason.items(), key=lambda item: item[1][0]):
        if len(targets) == 1:
            lines.append(f"{targets[0]}: {error}")
        else:
            more = f" and {len(targets) - 3} more" if len(targets) > 3 else ""
            lines.append(f"{', '.join(targets[:3])}{more}: {error}")
    return "\n".join(lines)


# What the workers make: set before they are forked, so that each inherits it and is sent only
# the number of its next job (a job's recipe holds functions, which cannot be sent).
_TODO = []


def _made(out, todo, workers):
    """Runs the jobs in processes of their own, so that the libraries the jobs load (the
    synthesiser, the encoder, the SVG renderer) run on every core at once, and yields each job
    with its error (None when it made its file). A worker that dies fails its jobs instead of
    leaving the build waiting for them."""
    global _TODO
    _TODO = todo
    if not todo:
        return
    fork = multiprocessing.get_context("fork")
    with concurrent.futures.ProcessPoolExecutor(min(workers, len(todo)), mp_context=fork) as pool:
        futures = {pool.submit(_run_numbered, out, i): job for i, job in enumerate(todo)}
        for future in concurrent.futures.as_completed(futures):
            try:
                future.result()
                yield futures[future], None
            except concurrent.futures.process.BrokenProcessPool:
                yield futures[future], "a worker process stopped"
            except Exception as error:  # noqa: BLE001 - every failure is reported by name
                yield futures[future], str(error) or type(error).__name__


def _run_numbered(out, index):
    _run_one(out, _TODO[index])


def _run_one(out, job):
    path = os.path.join(out, job.target)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    partial = path + ".part"
    if os.path.lexists(partial):  # left by an interrupted build
        os.remove(partial)
    job.make(partial)
    if not os.path.isfile(partial) or os.path.getsize(partial) == 0:
        raise BuildError("the job wrote nothing")
    os.replace(partial, path)


def _remove_unmade(out, manifest, jobs):
    """Takes out of the tree what an earlier build made and no job makes any more, so that an
    install of the tree carries nothing stale."""
    made = {job.target for job in jobs}
    for target in [t for t in manifest if t not in made]:
        path = os.path.join(out, target)
        if os.path.lexists(path):
            os.remove(path)
        del manifest[target]


def _refuse_duplicates(jobs):
    seen = set()
    for job in jobs:
        if job.target in seen:
            raise BuildError(f"two jobs make {job.target}")
        seen.add(job.target)


def _entry(out, job):
    """What the manifest holds for a made file; None when the file is not there."""
    try:
        made = os.stat(os.path.join(out, job.target))
    except OSError:
        return None
    return f"{job.digest} {made.st_size} {made.st_mtime_ns}"


def _load_manifest(out):
    try:
        with open(os.path.join(out, MANIFEST), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def _save_manifest(out, manifest):
    os.makedirs(out, exist_ok=True)
    partial = os.path.join(out, MANIFEST + ".part")
    with open(partial, "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=0, sort_keys=True)
    os.replace(partial, os.path.join(out, MANIFEST))
