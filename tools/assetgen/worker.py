"""The asset worker (tools/assetworker, built with the app): one per process of the build, which
keeps librsvg, cairo, libsox and LAME loaded and draws, shapes and encodes what it is asked.

A request is a verb, its fields and a payload; the answer is the worker's payload (the effects'
report) or its reason for failing. A worker that cannot start (a library missing) fails every
later request with the same reason instead of being started again for each.
"""

import subprocess

# The worker program, set by make_assets.py before the processes start.
PROGRAM = None

_worker = None
_start_failure = None


class WorkerError(RuntimeError):
    pass


def request(verb, fields, payload=b""):
    """Sends one request; returns the answer's payload, or raises WorkerError with the reason."""
    fields = [str(f) for f in fields]
    if any(c in field for field in fields for c in "\t\n"):
        raise WorkerError(f"a tab or a line break in a request's fields: {fields!r}")
    worker = _running()
    try:
        worker.stdin.write("\t".join([verb, *fields, str(len(payload))]).encode() + b"\n")
        worker.stdin.write(payload)
        worker.stdin.flush()
        answer = worker.stdout.readline().decode("utf-8", "replace").rstrip("\n")
    except BrokenPipeError:
        answer = ""
    if answer.startswith("ok "):
        return worker.stdout.read(int(answer[3:]))
    if answer.startswith("error "):
        raise WorkerError(answer[len("error "):])
    raise WorkerError(_stopped(worker))


def _running():
    global _worker, _start_failure
    if _start_failure:
        raise WorkerError(_start_failure)
    if _worker is None:
        if not PROGRAM:
            raise WorkerError("no asset worker given (make_assets.py --worker)")
        # Ended by the end of its input when this process ends.
        _worker = subprocess.Popen([PROGRAM], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
    return _worker


def _stopped(worker):
    """Why the worker answered nothing: it stopped, and said why on its standard error."""
    global _start_failure
    worker.stdin.close()
    reason = worker.stderr.read().decode("utf-8", "replace").strip() or "no reason given"
    worker.wait()
    _start_failure = f"the asset worker stopped (status {worker.returncode}): {reason}"
    return _start_failure
