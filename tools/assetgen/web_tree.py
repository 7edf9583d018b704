"""The site's asset tree: the desktop's tree with its speech lighter.

On the web the voices are most of what a phone fetches behind the splash, and every further
volume adds some three hundred of them. So every voice the app lists in sound/speech.txt (the
Indonesian voice-overs and every volume's syllables and items) is made again from the same
levelled samples as the desktop's, at WEB_VOICE_BITRATE, mono, by LAME with its tag: a player
still starts and ends each voice on its own samples, so the lesson's timing is the desktop's.
Every other file (pictures, music, effects, the catalogue) is the desktop's own, copied, and the
fonts stay links to Debian's (tools/build-web copies what they point to into the site).
"""

import os

from . import audio
from .jobs import copy_job, link_job

SPEECH_LIST = "sound/speech.txt"
# kbit/s on average at the voices' 22,050 Hz (an average bitrate: at a constant one under 56
# LAME leaves its tag out, mp3.py). LAME keeps what sounds up to about 10 kHz at 40 and cuts at
# 8 kHz at 32: there "sa" loses the top of its hiss (8 to 11 kHz), the very part that sets it
# apart from "sho", whose hiss stops at 8 kHz. At 40 every band of the syllables a child must
# tell apart stays within about 1 dB of the desktop's voice, in three fifths of its bytes.
WEB_VOICE_BITRATE = 40


def speech(desktop_tree):
    """The voices of a built tree, as the app lists them."""
    with open(os.path.join(desktop_tree, SPEECH_LIST), encoding="utf-8") as f:
        return {line.strip() for line in f if line.strip()}


def jobs(desktop_tree, desktop_jobs):
    """The site's tree from the jobs that made `desktop_tree`: each voice encoded again, every
    other file copied from it or linked where it links."""
    voices = speech(desktop_tree)
    result = []
    for job in desktop_jobs:
        made = os.path.join(desktop_tree, job.target)
        if job.target in voices and isinstance(job, audio.SoundJob):
            result.append(job.at_average_bitrate(WEB_VOICE_BITRATE))
        elif os.path.islink(made):
            result.append(link_job(job.target, os.readlink(made)))
        else:
            result.append(copy_job(job.target, made))
    return result
