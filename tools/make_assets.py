#!/usr/bin/env python3
"""Builds the app's asset tree.

Pictures (SVG drawn here, rendered by librsvg), voices (espeak-ng), music and effects (sox),
all encoded by LAME, the fonts (links to Debian's), the splash animation, the content catalogue
and the app's icon. librsvg, cairo, libsox and LAME run in the asset worker (tools/assetworker)
and the synthesiser in the speaker (tools/speaker), both built with the app, one of each beside
every process of the build; sox's synthesis and mixing run as its program.

Usage:
  make_assets.py --out DIR --speaker PROGRAM --worker PROGRAM [--web DIR] [--jobs N]
                 [--stamp FILE] [--verbose]

By default as many files are made at once as there are cores this process may run on (its
affinity mask: a container's or taskset's share, not the machine's count). Only files whose
recipe changed since the last build into DIR are made again. With --web, the site's tree is
made too, from the desktop's (assetgen/web_tree.py: its voices lighter). The stamp file
is touched when everything is in place, for the build system to depend on. A program or library
that is missing stops the build before it starts, in one line naming the package to install.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

from assetgen import app_icon, fonts, effects, music, needs, paths, speech, voices, web_tree
from assetgen import worker
from assetgen.jobs import BuildError, copy_job, run_all
from assetgen.pictures import characters, children, costume_room, learning, menu, parents, play
from assetgen.pictures import splash
from assetgen.pictures import stage
from assetgen.svg import picture_job

PICTURE_SETS = [menu, characters, costume_room, children, parents, learning, stage, play, splash]
COPIED = ["data.plist", "credits.plist"]  # hand-written, read by the screens as they are


def all_jobs():
    # The slow ones first, so that the pool is not left waiting for one long job at the end.
    jobs = music.jobs() + effects.jobs()
    for module in PICTURE_SETS:
        jobs += [picture_job(name, pic) for name, pic in module.pictures()]
    jobs.append(splash.timeline_job())
    jobs += app_icon.jobs()
    jobs += voices.jobs()
    jobs += fonts.jobs()
    jobs += [copy_job(name, paths.source(f"assets/{name}")) for name in COPIED]
    return jobs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the asset tree to fill")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)),
                        help="files made at once (default: the cores this process may run on)")
    parser.add_argument("--speaker", required=True,
                        help="the speaker program that reads the voices (tools/speaker)")
    parser.add_argument("--worker", required=True,
                        help="the program that draws, shapes and encodes (tools/assetworker)")
    parser.add_argument("--web", help="also the site's asset tree, in this folder")
    parser.add_argument("--stamp", help="a file to touch when the tree is complete")
    parser.add_argument("--verbose", action="store_true", help="name every file made")
    args = parser.parse_args()
    speech.PROGRAM = os.path.abspath(args.speaker)
    worker.PROGRAM = os.path.abspath(args.worker)
    try:
        needs.check(speech.PROGRAM, worker.PROGRAM)
    except needs.Missing as missing:
        print(f"assets: {missing}", file=sys.stderr)
        return 1
    try:
        desktop_jobs = all_jobs()
        run_all(args.out, desktop_jobs, args.jobs, args.verbose)
        if args.web:
            run_all(args.web, web_tree.jobs(args.out, desktop_jobs), args.jobs, args.verbose,
                    "web assets")
    except (BuildError, OSError, ValueError) as error:
        print(f"assets: failed:\n{error}", file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("complete\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
