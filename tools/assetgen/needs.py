"""What the asset build needs on this machine, tried before anything is made: the sox program,
the speaker and the asset worker each started once, so that a missing program, library or
voice data stops the build at once, in one line that names the Debian package to install,
instead of failing every file that needs it.
"""

import os
import re
import shutil
import subprocess

# The libraries the build's programs load, and the Debian packages that install them.
LIBRARY_PACKAGES = {
    "libsox.so.3": "libsox3",
    "librsvg-2.so.2": "librsvg2-2",
    "libcairo.so.2": "libcairo2",
    "libmp3lame.so.0": "libmp3lame0",
    "libespeak-ng.so.1": "libespeak-ng1",
}
LOADER_FAILURE = re.compile(r"error while loading shared libraries: ([^:]+): (.*)")


class Missing(Exception):
    pass


def package_of(library):
    """The Debian package of a library (its name or its path): from the table, else from dpkg's
    own records."""
    if os.path.basename(library) in LIBRARY_PACKAGES:
        return LIBRARY_PACKAGES[os.path.basename(library)]
    found = subprocess.run(["dpkg", "-S", library], capture_output=True, text=True)
    if found.returncode == 0 and found.stdout:
        return found.stdout.split(":", 1)[0]
    return None


def _why(command, fix, result):
    text = (result.stderr or result.stdout).strip()
    loader = LOADER_FAILURE.search(text)
    if loader:
        library, reason = loader.groups()
        owner = package_of(library)
        fix = f"install the Debian package {owner}" if owner else "install the package that holds it"
        return f"{os.path.basename(library)} cannot be loaded ({reason.strip()}): {fix}"
    first = text.splitlines()[0] if text else f"status {result.returncode}"
    return f"{command[0]} cannot start ({first}): {fix}"


def check(speaker, worker):
    """Raises Missing with one line when a program the build runs cannot start."""
    rebuild = "build it again (cmake --build)"
    programs = [(["sox", "--version"], "install the Debian package sox"),
                ([speaker], f"install the Debian package espeak-ng-data, or {rebuild}"),
                ([worker], rebuild)]
    for command, fix in programs:
        if not shutil.which(command[0]):
            raise Missing(f"the program {command[0]} is missing: {fix}")
        result = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, errors="replace")
        if result.returncode != 0:
            raise Missing(_why(command, fix, result))
