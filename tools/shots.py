#!/usr/bin/env python3
"""Takes shots of every screen of the app at the three frame sizes it is checked at, into one
folder, so that the whole app can be looked at in a minute.

Usage:
  tools/shots.py [--binary build/hijaiyah] [--assets build/assets] [--out shots]
                 [--size WxH ...]

Each walk below starts the headless app on a fresh store, from the splash as a child would or
right on a screen (--start), touches pictures, waits for the screens to settle, and writes
SIZE/NAME.png for each shot. A touch that finds nothing ends that walk, and is reported.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

SIZES = ["1280x768", "1024x768", "2400x1080"]
MENU = ["wait 9"]  # the main menu has faded in by then
GATE = [f"tap menu/verifikasi/angka{d}.png\nwait 0.05" for d in (1, 2, 3) for _ in range(5)]
SETTINGS = [*MENU, "tap menu/b_setting1.png", "wait 2.5", "shot 40-parent-gate", *GATE,
            "wait 4.5"]  # the settings page has opened and its row of buttons has landed
NEXT_PAGE = ["tap belajar/btnNext.png", "wait 2.5"]
NEXT_ITEM = ["tap belajar/b_left.png", "wait 1.5"]

# The games and the report, opened right on their screens: name: (screen, commands).
STARTED = {
    "quiz": ("Play1", ["wait 6", "shot 31-quiz", "wait 86", "shot 32-quiz-stars"]),
    "balloons": ("Play2", ["wait 7.5", "shot 33-balloons"]),
    "bubbles": ("Play3", ["wait 12", "shot 34-bubbles"]),
    "grid": ("Play4", ["wait 6", "shot 35-bubble-grid"]),
    "report": ("Laporan", ["wait 1", "shot 43-report", "tap laporan_huruf", "wait 1",
                           "shot 45-report-letters"]),
}

# name: the commands of one walk from the splash; "shot NAME" writes NAME.png.
WALKS = {
    "splash": ["wait 1.5", "shot 01-splash-logo", "wait 2.5", "shot 02-splash-balls", "wait 1.5",
               "shot 03-splash-title", *MENU, "shot 04-main-menu", "key 6", "wait 1",
               "shot 05-exit-question"],
    "chapters": [*MENU, "tap menu/b_study1.png", "wait 3", "shot 10-chapters"],
    "lesson": [*MENU, "tap menu/b_study1.png", "wait 3", "tap belajar/box-sub.png 12", "wait 3",
               "shot 11-lesson-page1", *NEXT_ITEM, "shot 12-lesson-page1-item2",
               *NEXT_PAGE * 11, "shot 13-lesson-page12", *NEXT_PAGE * 3,
               "shot 14-lesson-page15", *NEXT_PAGE * 18, "shot 15-lesson-page33"],
    "costumes": [*MENU, "tap menu/b_kostum.png", "wait 3", "shot 20-costumes",
                 "tap menu/kostum/kostumGirl.png", "wait 3", "shot 21-costume-room"],
    "games": [*MENU, "tap menu/b_play1.png", "wait 3", "shot 30-games"],
    "parents": [*SETTINGS, "shot 41-settings", "tap menu/setting/b_credit.png", "wait 2.5",
                "shot 42-credits"],
    # The more-games page lies behind the parent gate, like every way out of the app.
    "more-games": [*MENU, "tap ads/moregames_box.png", "wait 2.5", *GATE, "wait 3",
                   "shot 44-more-games"],
}


def script(commands, folder):
    lines = []
    for command in commands:
        for line in command.split("\n"):
            if line.startswith("shot "):
                line = f"shot {os.path.join(folder, line[5:])}.png"
            lines.append(line)
    return "\n".join(lines + ["quit", ""])


def walk(binary, assets, folder, size, name):
    start, steps = STARTED[name] if name in STARTED else (None, WALKS[name])
    with tempfile.TemporaryDirectory(prefix="hijaiyah-shots-") as home:
        commands = os.path.join(home, "script.txt")
        with open(commands, "w", encoding="utf-8") as f:
            f.write(script(steps, folder))
        run = subprocess.run(
            [binary, "--headless", "--script", commands, "--size", size, "--assets", assets,
             "--store", os.path.join(home, "store.sqlite"), "--seed", "7",
             *(["--start", start] if start else [])],
            capture_output=True, text=True)
    if run.returncode != 0:
        return [f"{size} {name}: exit {run.returncode}: {run.stderr.strip()}"]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/hijaiyah")
    parser.add_argument("--assets", default="build/assets")
    parser.add_argument("--out", default="shots")
    parser.add_argument("--size", action="append", help="a frame size (default: the three)")
    args = parser.parse_args()
    sizes = args.size or SIZES
    tasks = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        for size in sizes:
            folder = os.path.join(args.out, size)
            os.makedirs(folder, exist_ok=True)
            for name in [*WALKS, *STARTED]:
                tasks.append(pool.submit(walk, args.binary, args.assets, folder, size, name))
    problems = [p for task in tasks for p in task.result()]
    for problem in problems:
        print(problem, file=sys.stderr)
    print(f"shots: {len(sizes)} sizes into {args.out}/", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
