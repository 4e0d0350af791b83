"""What the end-to-end tests read of Grivlo over AT-SPI, as a screen reader
does: the application's tree, nodes by role and name, and waiting for what
the program shows while its tree changes."""

import subprocess
import time

import pyatspi

TIMEOUT = 15.0


class StepFailed(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = probe()
        except Exception as error:  # the tree changes while it is read
            last = error
        if last and not isinstance(last, Exception):
            return last
        time.sleep(0.2)
    raise StepFailed(f"waited {timeout:.0f} s for {what}; last seen: {last!r}")


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def grivlo_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Grivlo":
            return app
    return None


def named(app, role, name):
    return [n for n in descendants(app) if n.getRole() == role and n.name == name]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def stop(*processes):
    """Ends what a test started and is still running: politely, then not."""
    for process in processes:
        if process is not None and process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
