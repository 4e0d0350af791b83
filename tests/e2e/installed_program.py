#!/usr/bin/env python3
"""The installed program, started the way the desktop starts it.

Installs the build into a temporary prefix (cmake --install), takes the
command from the installed desktop entry's Exec line (resolved against the
prefix's bin/), and starts it in an empty working folder (no DATA/) with an
empty temporary HOME and no XDG_DATA_HOME, GRIVLO_DATA or Qt platform set:

0. --help and --version answer without a display and make no folder;
1. the main menu comes up with the shipped picture behind it and no error box;
   the per-user data folder ~/.local/share/grivlo/DATA now exists with an
   empty CROSSWORDS/ and the shipped pictures and help texts;
2. a crossword stored there (scrambled by the project's own writer, make_slot)
   is read by a second start: its slot row shows a title, and the slot opens
   the player with the crossword's cells;
3. a data folder that cannot be made (named below a regular file) gives one
   error box, and the program ends without a main menu.

Run it under scripts/with-display. Usage:

    installed_program.py BUILD_DIR MAKE_SLOT APP_ID

Screenshots and the program's output go to GRIVLO_E2E_ARTIFACTS (default
installed-artifacts/ in the current folder).
"""

import configparser
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (  # noqa: E402
    Image, StepFailed, active_window, client_windows, grab, run, run_steps, script_arguments, stop, wait_until,
    window_geometry, window_title)
from road_of_a_crossword import (  # noqa: E402  the road's crossword and where the windows show it
    EXPECTED_PLAIN, LETTER_CELLS, COUNT_X, COUNT_Y, MAIN_TITLE, MENU_SIZE, MENU_ROW_TOPS, SLOT_WINDOW_SIZE, Road)

SLOT = 3  # the slot EXPECTED_PLAIN is stored in; slot 2 stays empty for comparison
ERROR_CAPTION = "Grivlo"  # the caption of the program's error and message boxes


def error_boxes():
    return [w for w in client_windows() if window_title(w) == ERROR_CAPTION]


class Installed:
    def __init__(self, build, make_slot, app_id):
        self.build = build
        self.make_slot = make_slot
        self.app_id = app_id
        self.artifacts = os.path.abspath(os.environ.get("GRIVLO_E2E_ARTIFACTS", "installed-artifacts"))
        self.tmp = tempfile.mkdtemp(prefix="grivlo-installed-")
        self.prefix = os.path.join(self.tmp, "prefix")
        self.home = os.path.join(self.tmp, "home")
        self.work = os.path.join(self.tmp, "work")
        self.data = os.path.join(self.home, ".local", "share", "grivlo", "DATA")
        self.process = None
        self.window = None
        self.origin = (0, 0)
        self.shots = 0
        self.log = None

    # ---- set-up

    def install(self):
        os.makedirs(self.artifacts, exist_ok=True)
        for old in os.listdir(self.artifacts):
            os.remove(os.path.join(self.artifacts, old))
        result = subprocess.run(["cmake", "--install", self.build, "--prefix", self.prefix],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
        if result.returncode != 0:
            raise StepFailed("cmake --install failed:\n" + result.stdout.decode(errors="replace"))
        os.makedirs(self.home)
        os.makedirs(self.work)

    def desktop_command(self):
        """The desktop entry's Exec line, its program found in the prefix's bin/."""
        entry = os.path.join(self.prefix, "share", "applications", self.app_id + ".desktop")
        parser = configparser.ConfigParser(interpolation=None, strict=False)
        parser.optionxform = str
        if not parser.read(entry, encoding="utf-8"):
            raise StepFailed(f"no desktop entry at {entry}")
        command = shlex.split(parser["Desktop Entry"]["Exec"])
        codes = [a for a in command if a.startswith("%")]
        if codes:
            raise StepFailed(f"the Exec line has field codes {codes}; this test starts it with no files")
        program = command[0]
        if not os.path.isabs(program):
            program = os.path.join(self.prefix, "bin", program)
        if not os.access(program, os.X_OK):
            raise StepFailed(f"the Exec line's program {command[0]} is not installed in {self.prefix}/bin")
        return [program] + command[1:]

    def environment(self, **extra):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("XDG_") and k not in ("QT_QPA_PLATFORM", "GRIVLO_DATA", "HOME")}
        env["HOME"] = self.home
        env.update(extra)
        return env

    def start(self, name, extra_args=(), **extra_env):
        self.log = open(os.path.join(self.artifacts, f"grivlo-{name}.log"), "wb")
        self.process = subprocess.Popen(self.desktop_command() + list(extra_args), cwd=self.work,
                                        stdout=self.log, stderr=subprocess.STDOUT, env=self.environment(**extra_env))

    def stop(self):
        stop(self.process)
        self.process = None

    # ---- seeing

    def screenshot(self, name):
        self.shots += 1
        path = os.path.join(self.artifacts, f"{self.shots:02d}-{name}.png")
        run("import", "-window", str(self.window) if self.window else "root", path)
        return path

    def screenshot_screen(self, name):
        self.window = None
        return self.screenshot(name)

    def wait_menu(self, what):
        """Waits for the main menu; an error box or the program's end stops
        the wait at once."""
        deadline = time.monotonic() + 30
        seen = "nothing"
        while True:
            boxes = error_boxes()
            if boxes:
                self.window = boxes[0]
                raise StepFailed(f"{what}: an error box is shown (screenshot {self.screenshot('error-box')})")
            if self.process.poll() is not None:
                raise StepFailed(f"{what}: grivlo has ended (exit status {self.process.returncode})")
            window = active_window()
            if window is not None and window_title(window) == MAIN_TITLE:
                x, y, w, h = window_geometry(window)
                if (w, h) == MENU_SIZE:
                    self.window, self.origin = window, (x, y)
                    break
                seen = f"a main menu of {w}x{h}"
            if time.monotonic() > deadline:
                raise StepFailed(f"{what}: the main menu did not come up within 30 s (last seen: {seen})")
            time.sleep(0.1)
        # A box raised while the menu was made shows before it; one raised
        # by a later step would show now.
        time.sleep(1.0)
        if error_boxes():
            raise StepFailed(f"{what}: an error box is shown beside the main menu")

    def picture_difference(self, image):
        """Mean difference, per channel, between the strip of the menu left of
        the slot rows and the same strip of the shipped picture as the menu
        scales it (689 x 395 from the window's top 33)."""
        jpeg = os.path.join(self.prefix, "share", "grivlo", "Images", "1.jpg")
        ppm = subprocess.run(["convert", jpeg, "-resize", "689x395!", "-depth", "8", "ppm:-"],
                             stdout=subprocess.PIPE, check=True, timeout=30).stdout
        picture = Image(ppm)
        total = count = 0
        for y in range(10, 390):
            for x in range(0, 5):
                total += sum(abs(a - b) for a, b in zip(image.pixel(x, 33 + y), picture.pixel(x, y)))
                count += 3
        return total / count

    # ---- the steps

    def step0_help_and_version(self):
        env = self.environment()
        env.pop("DISPLAY", None)  # they must not need one
        program = self.desktop_command()[0]
        for option, want in (("--version", "Grivlo "), ("--help", "Использование: grivlo")):
            result = subprocess.run([program, option], cwd=self.work, env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, timeout=30)
            out = result.stdout.decode("utf-8", errors="replace")
            if result.returncode != 0 or not out.startswith(want):
                raise StepFailed(f"grivlo {option} without a display: status {result.returncode}, printed {out!r}, "
                                 f"errors {result.stderr.decode(errors='replace')!r}")
            print(f"  grivlo {option}: {out.splitlines()[0]}")
        if os.listdir(self.home):
            raise StepFailed(f"--help or --version wrote into the home folder: {os.listdir(self.home)}")

    def step1_first_start(self):
        self.start("first")
        self.wait_menu("first start from a folder without DATA/")
        run("xdotool", "mousemove", "0", "0")
        image = grab(self.window)
        self.screenshot("menu-first-start")
        difference = self.picture_difference(image)
        # The shipped picture's strip is dark but not plain: the flat colour
        # nearest to it still differs by 8.7 on average.
        print(f"  menu background against the shipped picture: mean difference {difference:.1f}")
        if difference > 4:
            raise StepFailed(f"the menu does not show the shipped picture (mean difference {difference:.1f})")
        crosswords = os.path.join(self.data, "CROSSWORDS")
        if not os.path.isdir(crosswords):
            raise StepFailed(f"no per-user folder {crosswords}")
        if os.listdir(crosswords):
            raise StepFailed(f"{crosswords} is not empty: {os.listdir(crosswords)}")
        shipped = os.path.join(self.prefix, "share", "grivlo")
        for part in ("Images", "HELPS"):
            want = sorted(os.listdir(os.path.join(shipped, part)))
            have = sorted(os.listdir(os.path.join(self.data, part))) if os.path.isdir(
                os.path.join(self.data, part)) else []
            if have != want:
                raise StepFailed(f"the per-user {part}/ holds {have}, the shipped one {want}")
        if os.listdir(self.work):
            raise StepFailed(f"the start folder got {os.listdir(self.work)}")
        self.empty_menu = image
        self.stop()

    def step2_second_start(self):
        plain = os.path.join(self.tmp, "plain.txt")
        with open(plain, "wb") as f:
            f.write(EXPECTED_PLAIN)
        slot_file = os.path.join(self.data, "CROSSWORDS", f"Crossword{SLOT}.txt")
        run(self.make_slot, plain, slot_file)
        stored = open(slot_file, "rb").read()
        self.start("second")
        self.wait_menu("second start")
        run("xdotool", "mousemove", "0", "0")

        def titled():
            image = grab(self.window)
            full = Road.slot_row_change(image, SLOT, self.empty_menu, SLOT)
            empty = Road.slot_row_change(image, 2, self.empty_menu, 2)
            return full > 300 and empty <= 20, f"slot {SLOT}: {full} pixels changed, empty slot 2: {empty}"
        seen = wait_until(f"slot {SLOT} showing the stored crossword's title", titled)
        print(f"  second start: {seen}")
        self.screenshot("menu-second-start")
        menu = self.window
        run("xdotool", "mousemove", str(self.origin[0] + 7 + 263),
            str(self.origin[1] + MENU_ROW_TOPS[SLOT - 1] + 1 + 15), "click", "1")

        def player():
            window = active_window()
            if error_boxes():
                raise StepFailed("an error box is shown")
            if window is None or window == menu or window_title(window) != MAIN_TITLE:
                return False, "no slot window"
            x, y, w, h = window_geometry(window)
            if (w, h) != SLOT_WINDOW_SIZE:
                return False, f"a window of {w}x{h}"
            present = [n for n in range(COUNT_X * COUNT_Y) if Road.cell_at(grab(window), *divmod(n, COUNT_Y))]
            return present == LETTER_CELLS, f"cells shown: {present}"
        wait_until(f"slot {SLOT} opening the player with the cells {LETTER_CELLS}", player)
        self.window = active_window()
        self.screenshot("player-second-start")
        if open(slot_file, "rb").read() != stored:
            raise StepFailed("the slot file changed by being read")
        self.stop()

    def step3_folder_that_cannot_be_made(self):
        blocker = os.path.join(self.tmp, "a-file")
        with open(blocker, "w") as f:
            f.write("not a folder\n")
        named = os.path.join(blocker, "class", "DATA")
        self.window = None
        self.start("cannot-be-made", GRIVLO_DATA=named)
        wait_until("one error box for the folder that cannot be made",
                       lambda: (len(error_boxes()) == 1, f"error boxes: {len(error_boxes())}"))
        self.window = error_boxes()[0]
        self.screenshot("cannot-be-made")
        if any(window_title(w) == MAIN_TITLE for w in client_windows()):
            raise StepFailed("a main menu is shown beside the error box")
        box = self.window
        wait_until("the error box active", lambda: (active_window() == box, f"active: {active_window()}"))
        run("xdotool", "key", "Return")
        try:
            code = self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            raise StepFailed("the program did not end after its error box was answered")
        if code != 1:
            raise StepFailed(f"the program ended with status {code}, not 1")
        self.log.flush()
        output = open(self.log.name, encoding="utf-8", errors="replace").read()
        want = f"Не удалось создать папку данных «{named}»: часть пути — файл, а не папка"
        if want not in output:
            raise StepFailed(f"the message does not read {want!r}; the program wrote: {output!r}")
        if any(window_title(w) == MAIN_TITLE for w in client_windows()):
            raise StepFailed("a main menu came up after the error box")
        self.process = None

    def drive(self):
        steps = [
            ("0", "--help and --version answer without a display", self.step0_help_and_version),
            ("1", "first start: the menu with its picture, the per-user folder made", self.step1_first_start),
            ("2", "a stored crossword read by a second start", self.step2_second_start),
            ("3", "a data folder that cannot be made: one message, the program ends",
             self.step3_folder_that_cannot_be_made),
        ]
        try:
            self.install()
        except (StepFailed, OSError, subprocess.TimeoutExpired) as e:
            print(f"INSTALLED PROGRAM TEST FAILED before step 1: {e}", file=sys.stderr)
            return 1
        print(f"installed into {self.prefix}; the desktop entry starts {self.desktop_command()}")
        passed = run_steps("INSTALLED PROGRAM TEST", steps, self.screenshot_screen,
                           lambda: [f"artifacts: {self.artifacts}; folders kept: {self.tmp}"])
        if not passed:
            self.stop()
            return 1
        shutil.rmtree(self.tmp, ignore_errors=True)
        return 0


def main():
    args = script_arguments(__doc__, 3)
    if args is None:
        return 2
    build, make_slot, app_id = args
    return Installed(os.path.abspath(build), os.path.abspath(make_slot), app_id).drive()


if __name__ == "__main__":
    sys.exit(main())
