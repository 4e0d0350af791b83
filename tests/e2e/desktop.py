"""What the end-to-end tests share of the desktop they drive: the X server
(xdotool, xprop, screenshots), the accessibility bus read over AT-SPI as a
screen reader reads it, and Grivlo started in a folder of its own.

Run under scripts/with-display; the AT-SPI tests also on a session bus of
their own (dbus-run-session). pyatspi (Debian's python3-pyatspi, so the
system's Python) is imported only where the tree is read: a test that drives
X alone runs with any Python.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

TIMEOUT = 15.0
AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class StepFailed(Exception):
    pass


# ---------------------------------------------------------------- processes

def run(*args, check=True):
    """Runs a command; its standard output, or StepFailed with what it said."""
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
    if check and result.returncode != 0:
        raise StepFailed(f"{' '.join(args)} failed: {result.stderr.decode(errors='replace').strip()}")
    return result.stdout.decode("utf-8", errors="replace")


def stop(*processes):
    """Ends what a test started and is still running: politely, then not."""
    for process in processes:
        if process is not None and process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def script_arguments(usage, count):
    """The script's `count` arguments; None, once it has said why, when it got
    others or runs with no X server."""
    sys.stdout.reconfigure(line_buffering=True)  # progress and failure lines in the order they happen
    if len(sys.argv) != count + 1:
        print(usage, file=sys.stderr)
        return None
    if not os.environ.get("DISPLAY"):
        print("no DISPLAY: run this under scripts/with-display", file=sys.stderr)
        return None
    return sys.argv[1:]


def run_test(main, usage, attempts=1):
    """The exit status of a test script called with GRIVLO_EXECUTABLE and
    SOURCE_DIR: 0 when main(grivlo, source) passes, 1 with the failed step
    said when one fails, 2 when the call is wrong. With `attempts` above one,
    a failed road is run again from the start, each failure said; only the
    last one fails the test."""
    args = script_arguments(usage, 2)
    if args is None:
        return 2
    for attempt in range(1, attempts + 1):
        try:
            main(*map(os.path.abspath, args))
            return 0
        except StepFailed as failure:
            print(f"FAILED (attempt {attempt} of {attempts}): {failure}", file=sys.stderr, flush=True)
    return 1


def run_steps(test, steps, screenshot_screen, kept, before_each=None):
    """Runs (number, name, action) steps in order, saying each that passes;
    True when all did. At the first that fails, keeps a screenshot of the
    screen, says which step failed and why, then the lines that kept()
    gives (where the artifacts are), and returns False."""
    for number, name, action in steps:
        started = time.monotonic()
        try:
            if before_each:
                before_each()
            action()
        except (StepFailed, subprocess.TimeoutExpired, OSError) as e:
            try:
                screenshot_screen(f"failed-step-{number}")
            except Exception as shot_error:  # the report matters more than the picture
                print(f"(no screenshot of the failure: {shot_error})", file=sys.stderr)
            print(f"{test} FAILED at step {number} ({name}):\n  {e}", file=sys.stderr)
            for line in kept():
                print(f"  {line}", file=sys.stderr)
            return False
        print(f"step {number} passed in {time.monotonic() - started:.1f} s: {name}")
    return True


def data_folder(source, work):
    """DATA/ below `work` as the program ships it, with no crosswords."""
    data = os.path.join(work, "DATA")
    for part in ("Images", "HELPS"):
        shutil.copytree(os.path.join(source, "DATA", part), os.path.join(data, part))
    os.makedirs(os.path.join(data, "CROSSWORDS"))
    return data


def write_dictionary(path, stems):
    """A hunspell dictionary of the given stems (with their affix flags)."""
    with open(path, "w", encoding="utf-8") as dic:
        dic.write(f"{len(stems)}\n" + "\n".join(stems) + "\n")


def start_accessibility_bus():
    return subprocess.Popen([AT_SPI_BUS_LAUNCHER, "--launch-immediately"])


# ---------------------------------------------------------------- X

def xdotool(*args):
    run("xdotool", *args)


def active_window():
    out = run("xdotool", "getactivewindow", check=False).strip()
    return int(out) if out.isdigit() else None


def window_title(window):
    # xdotool's own name search does not match Cyrillic titles reliably.
    out = run("xprop", "-id", str(window), "_NET_WM_NAME", check=False)
    start, end = out.find('"'), out.rfind('"')
    return out[start + 1:end].replace('\\"', '"') if 0 <= start < end else ""


def window_geometry(window):
    """(left, top, width, height) of the window's client area on screen."""
    values = {}
    for line in run("xwininfo", "-id", str(window)).splitlines():
        line = line.strip()
        for key, name in (("Absolute upper-left X:", "x"), ("Absolute upper-left Y:", "y"),
                          ("Width:", "w"), ("Height:", "h")):
            if line.startswith(key):
                values[name] = int(line[len(key):])
    return values["x"], values["y"], values["w"], values["h"]


def client_windows():
    """The top-level windows the window manager manages."""
    out = run("xprop", "-root", "_NET_CLIENT_LIST", check=False)
    if "#" not in out:
        return []
    return [int(w.strip(), 16) for w in out.split("#", 1)[1].split(",") if w.strip()]


def describe_active():
    window = active_window()
    if window is None:
        return "no active window"
    try:
        _, _, w, h = window_geometry(window)
        return f'active window "{window_title(window)}" {w}x{h}'
    except StepFailed:
        return f"active window {window} (gone)"


class Image:
    def __init__(self, ppm):
        magic, size, maxval, pixels = ppm.split(b"\n", 3)
        if magic != b"P6" or maxval != b"255":
            raise StepFailed("unexpected screenshot format")
        self.width, self.height = map(int, size.split())
        self.pixels = pixels

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.pixels[i], self.pixels[i + 1], self.pixels[i + 2]

    def points(self, rect, skip=None):
        x0, y0, w, h = rect
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                if skip and skip[0] <= x < skip[0] + skip[2] and skip[1] <= y < skip[1] + skip[3]:
                    continue
                yield x, y

    def count(self, rect, colour, tolerance=40, skip=None):
        return sum(1 for x, y in self.points(rect, skip)
                   if all(abs(a - b) <= tolerance for a, b in zip(self.pixel(x, y), colour)))

    def ink_columns(self, rect, skip=None):
        """Columns holding dark pixels: a letter spans several, a text caret one."""
        columns = {x for x, y in self.points(rect, skip) if max(self.pixel(x, y)) < 100}
        return len(columns)


def grab(window):
    return Image(subprocess.run(["import", "-window", str(window), "-depth", "8", "ppm:-"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30).stdout)


def wait_until(what, probe, timeout=TIMEOUT):
    """Polls probe() until it returns (True, seen), and returns seen; fails
    naming what was awaited, what was seen last and the active window."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            ok, seen = probe()
        except StepFailed as e:
            ok, seen = False, str(e)
        if ok:
            return seen
        if time.monotonic() > deadline:
            raise StepFailed(f"{what}: not seen within {timeout:g} s (last seen: {seen}; {describe_active()})")
        time.sleep(0.05)


# ---------------------------------------------------------------- AT-SPI

def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it returns something true, and returns that; the
    tree may change while it is read."""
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
    import pyatspi

    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Grivlo":
            return app
    return None


def named(node, role, name):
    return [n for n in descendants(node) if n.getRole() == role and n.name == name]


def showing(node):
    import pyatspi

    return node.getState().contains(pyatspi.STATE_SHOWING)


def focused(node):
    import pyatspi

    return node.getState().contains(pyatspi.STATE_FOCUSED)


def enabled(node):
    import pyatspi

    return node.getState().contains(pyatspi.STATE_ENABLED)


def text_of(node):
    return node.queryText().getText(0, -1)


def extents(node):
    import pyatspi

    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def click(node):
    """A click in the middle of what the node shows."""
    box = extents(node)
    xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")


def shown_cells(app):
    """The letter cells of the grid shown now, each named by its column and row."""
    import pyatspi

    return [n for n in descendants(app) if n.getRole() == pyatspi.ROLE_TEXT and n.name.startswith("Клетка")
            and showing(n)]


def player_clue_lines():
    """The lines of the player's clue box («Вопросы»)."""
    import pyatspi

    app = grivlo_app()
    if app is None:
        return None
    for node in descendants(app):
        if node.getRole() == pyatspi.ROLE_TEXT and node.name == "Вопросы" and showing(node):
            return text_of(node).splitlines()
    return None


class AccessibleGrivlo:
    """Grivlo on the accessibility bus of this session, started in a folder
    of its own holding DATA/ as shipped; the folder goes when the run ends.

        with AccessibleGrivlo(grivlo, source, "grivlo-words-") as session:
            app = session.start(GRIVLO_DICTIONARY=...)
    """

    def __init__(self, grivlo, source, prefix):
        self.grivlo = grivlo
        self.work = tempfile.mkdtemp(prefix=prefix)
        self.data = data_folder(source, self.work)
        self.bus = None
        self.program = None
        self.env = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        stop(self.program, self.bus)
        shutil.rmtree(self.work, ignore_errors=True)
        return False

    def start(self, *args, **env):
        """Starts Grivlo with `args` (its home the work folder unless `env`
        says otherwise) and returns its application node."""
        self.bus = start_accessibility_bus()
        self.env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=self.work, XDG_DATA_HOME=self.work)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.update(env)
        self.program = subprocess.Popen([self.grivlo, *args], cwd=self.work, env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return wait_for("Grivlo on the accessibility bus", grivlo_app)
