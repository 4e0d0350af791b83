#!/usr/bin/env python3
"""One crossword from an empty slot to the player and back, in a real X server.

Starts the real grivlo executable in a temporary folder holding a copy of
DATA/ and drives it with real X input (xdotool): the maker on empty slot 3
(sizes, letters, arrow keys, Delete, the base, two crossing words with their
clues, one marked by right clicks and one by the keyboard, the title), the
main menu, the player (answers typed a word at a time, the focus going on
along the word, a wrong letter corrected by a click on it and
the right one typed, one word wrong, the check) and back to the menu; then the
crossword is changed: slot 3's context menu, opened with the Menu key, reopens
it in the maker, where one word is removed from the word list with Delete and
another marked (a wrong cell taken back with Ctrl+Z), a clue is changed in
place through the word list and Enter, a letter retyped, and a word added
through a new cell where none stood, and saved; the player shows the changed
crossword (a click on the focused cell switching the word typing follows), its
clue box read over AT-SPI as a screen reader reads it.
Then the slot is deleted in the menu. Last a
crossword is made from a list of words typed into «Кроссворд из списка слов»
(slot 5's context menu), taken to the maker, saved and played. What the
program shows
is read back from screenshots, what it stores from the slot files. Slot 4
holds a crossword of its own from the start: the two buttons that close a
slot window are double-clicked, and the second click lands on the menu's
delete buttons of slots 3 and 4 (it must be ignored there).

Run it with Debian's Python (for pyatspi), on a session bus of its own, under
scripts/with-display (it needs an X server with a window manager):

    dbus-run-session -- scripts/with-display /usr/bin/python3 road_of_a_crossword.py ...

Usage:

    road_of_a_crossword.py GRIVLO_EXECUTABLE SOURCE_DIR

Every screenshot is kept in the artifacts folder (GRIVLO_E2E_ARTIFACTS, by
default e2e-artifacts/ in the current folder); the last one is also
last-screenshot.png. With GRIVLO_SCREENSHOTS=DIR set, a run that passes also
writes the README's three screenshots to DIR.

Typing: the X keyboard is set to the Russian layout alone (one group) before
the program starts, and every letter is sent with `xdotool key` by the name of
a keysym that layout has on a key of its own (Cyrillic_ka, Cyrillic_EL, space,
the digits). xdotool then just presses that key, with Shift for a capital: no
group switching, and no spare key code rebound on the fly, the rebinding that
a client may see half-done and which loses letters now and then with
`xdotool type`. Every letter typed into a cell is also checked on screen
before the next key goes, and the texts come back through the slot file.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (  # noqa: E402
    StepFailed, active_window, data_folder, describe_active, grab, player_clue_lines, run, run_steps, script_arguments,
    start_accessibility_bus, stop, wait_until, window_geometry, window_title)

MAIN_TITLE = "Добро пожаловать в среду разработки и проведения Grivlo!"
SIZE_PROMPT = "Подготовка рабочего пространства"
SAVE_PROMPT = "Сохранение кроссворда"
MENU_SIZE = (689, 453)
SLOT_WINDOW_SIZE = (685, 463)

# The crossword built here: 5 columns, 4 rows, cell number = column * 4 + row.
COUNT_X, COUNT_Y = 5, 4
SLOT = 3
TITLE = "Лиса и книга"
ACROSS = ([1, 5, 9, 13, 17], "книга", "Её читают")  # row 1
DOWN = ([8, 9, 10, 11], "лиса", "Рыжая плутовка")  # column 2, crosses at cell 9
EXTRA_CELL = 3  # gets a letter, then Delete empties it: it must vanish with the base
LETTER_CELLS = sorted(set(ACROSS[0]) | set(DOWN[0]))

# Another crossword, in slot 4 from the start; no step may change it.
OTHER_SLOT = 4
OTHER_PLAIN = "\r\n".join(["Кошка", "2 1", "1", "2", "0", "1", "ко", "Начало кошки", ""]).encode("cp1251")

# The slot file as it must read once descrambled: Windows-1251, CR LF.
EXPECTED_PLAIN = "\r\n".join([
    "Лиса и книга",
    "5 4",
    "2",
    "5", "1", "5", "9", "13", "17", "книга", "Её читают",
    "4", "8", "9", "10", "11", "лиса", "Рыжая плутовка",
    "",
]).encode("cp1251")

# The crossword changed in the maker: the word across removed, a bent word
# added on cells of both (its cell 17 is marked by mistake first and taken
# back with Ctrl+Z).
NEW_WORD = ([10, 9, 13], "сиг", "Рыба")
MISTAKEN_CELL = 17
# Then corrected in place: the clue of the word down changed through the word
# list (its place kept), the last letter of the new word retyped (its answer
# follows), and a word added through a new cell where none stood.
NEW_CLUE = "Хитрая плутовка"
RETYPED = (13, "м")
NEW_CELL_WORD = ([11, 15], "ар", "Сотка")  # cell 15 made new
CHANGED_PLAIN = "\r\n".join([
    "Лиса и книга",
    "5 4",
    "3",
    "4", "8", "9", "10", "11", "лиса", NEW_CLUE,
    "3", "10", "9", "13", "сим", "Рыба",
    "2", "11", "15", "ар", "Сотка",
    "",
]).encode("cp1251")
CHANGED_CELLS = sorted(set(DOWN[0]) | set(NEW_WORD[0]) | set(NEW_CELL_WORD[0]))
CHANGED_ANSWERS = [(8, "л"), (9, "и"), (10, "с"), (11, "а"), (13, "м"), (15, "р")]

# The solver's answers: the word across is wrong in its last letter, the word
# down is right; cell 9, shared, takes the colour of the later word (down).
ANSWERS = [(1, "к"), (5, "н"), (9, "и"), (13, "г"), (17, "у"), (8, "л"), (10, "с"), (11, "а")]
# Typed into cell 10 before its right letter, which replaces it after a
# click: wide where "с" is narrow.
WRONG_LETTER = "ж"
GREEN_CELLS = [8, 9, 10, 11]
RED_CELLS = [1, 5, 13, 17]

# Client coordinates. The grid's scroll box is at (8, 40) with a 1 pixel frame.
GRID_ORIGIN = (9, 41)
CELL = 35
MENU_ROW_TOPS = [39, 78, 117, 156, 194, 233, 272, 311, 349, 388]
MAKER_CREATE_BASE = (534 + 70, 58 + 12)
MAKER_FILL_BASE = (534 + 70, 89 + 12)
MAKER_DONE = (534 + 70, 120 + 12)
MAKER_CLUE_BOX = (8 + 143, 384 + 22, 306, 29)
MAKER_COMMIT = (8 + 455 + 16, 384 + 23 + 12)
MAKER_WORD_LIST = (511 + 8, 384 + 18, 153, 50)  # items 21 pixels high
PLAYER_CHECK = (507 + 24 + 75, 40 + 18 + 12)
PLAYER_TO_MENU = (507 + 24 + 75, 40 + 108 + 12)
PLAYER_TO_MENU_LOWER_HALF = (507 + 24 + 75, 40 + 108 + 19)  # over slot 4's «Удалить» in the menu

GREEN = (0, 128, 0)
RED = (255, 0, 0)
YELLOW = (255, 255, 0)
FOCUS_FRAME = (42, 90, 157)

# A crossword made from a list of words in «Кроссворд из списка слов», on
# empty slot 5, and played: the layout decides the cells, read back from the
# slot file.
LIST_SLOT = 5
LIST_TITLE_WINDOW = "Кроссворд из списка слов"
WORD_LIST = [("кот", "зверь"), ("ток", "поток"), ("кит", "зверь")]
LIST_TITLE = "звери"

# Keysym names of the Russian letters, in alphabetical order; capitals are the
# same names in capitals (Cyrillic_a, Cyrillic_A).
_RUSSIAN = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
_KEYSYMS = ("a be ve ghe de ie io zhe ze i shorti ka el em en o pe er es te u ef ha tse che sha shcha "
            "hardsign yeru softsign e yu ya").split()
KEYSYM = {letter: "Cyrillic_" + name for letter, name in zip(_RUSSIAN, _KEYSYMS)}
KEYSYM.update({letter.upper(): "Cyrillic_" + name.upper() for letter, name in zip(_RUSSIAN, _KEYSYMS)})
KEYSYM[" "] = "space"
KEYSYM.update({d: d for d in "0123456789"})


# ---------------------------------------------------------------- the test

class Road:
    def __init__(self, grivlo, source):
        self.grivlo = grivlo
        self.source = source
        self.artifacts = os.path.abspath(os.environ.get("GRIVLO_E2E_ARTIFACTS", "e2e-artifacts"))
        self.docs = os.environ.get("GRIVLO_SCREENSHOTS")
        self.work = tempfile.mkdtemp(prefix="grivlo-e2e-")
        self.slot_file = os.path.join(self.work, "DATA", "CROSSWORDS", f"Crossword{SLOT}.txt")
        self.other_slot_file = os.path.join(self.work, "DATA", "CROSSWORDS", f"Crossword{OTHER_SLOT}.txt")
        self.other_bytes = self.scramble(OTHER_PLAIN)
        # A home of the run's own, on the same disk as the slots, holds the
        # trash that the delete button moves files to.
        self.home = os.path.join(self.work, "home")
        self.trash = os.path.join(self.home, ".local", "share", "Trash")
        self.process = None
        self.bus = None
        self.window = None  # the window being driven
        self.origin = (0, 0)
        self.shots = 0
        self.last_shot = None
        self.saved_bytes = None
        self.expected_plain = EXPECTED_PLAIN  # what slot 3 must hold now
        self.docs_shots = []

    # ---- windows

    def wait_window(self, what, title, size=None, other_than=None, timeout=20.0):
        def probe():
            window = active_window()
            if window is None or window == other_than:
                return False, describe_active()
            if window_title(window) != title:
                return False, describe_active()
            x, y, w, h = window_geometry(window)
            if size and (w, h) != size:
                return False, describe_active()
            return True, (window, (x, y))
        self.window, self.origin = wait_until(what, probe, timeout)
        return self.window

    def image(self):
        return grab(self.window)

    def screenshot(self, name, docs_name=None):
        """Keeps the driven window's picture (with its frame for the README)."""
        self.shots += 1
        path = os.path.join(self.artifacts, f"{self.shots:02d}-{name}.png")
        run("import", "-window", str(self.window), path)
        shutil.copyfile(path, os.path.join(self.artifacts, "last-screenshot.png"))
        self.last_shot = path
        if self.docs and docs_name:
            # With the window's frame; copied to the README's folder only
            # once the whole road has passed.
            run("import", "-window", str(self.window), "-frame", os.path.join(self.artifacts, "docs-" + docs_name))
            self.docs_shots.append(docs_name)

    def screenshot_screen(self, name):
        self.shots += 1
        path = os.path.join(self.artifacts, f"{self.shots:02d}-{name}.png")
        run("import", "-window", "root", path)
        shutil.copyfile(path, os.path.join(self.artifacts, "last-screenshot.png"))
        self.last_shot = path

    # ---- input

    def click(self, point, button=1):
        x, y = point
        run("xdotool", "mousemove", str(self.origin[0] + x), str(self.origin[1] + y), "click", str(button))

    def pointer_away(self):
        # Hover highlights must not differ between pictures that are compared.
        run("xdotool", "mousemove", "0", "0")

    def double_click(self, point):
        x, y = point
        run("xdotool", "mousemove", str(self.origin[0] + x), str(self.origin[1] + y),
            "click", "--repeat", "2", "--delay", "120", "1")

    def keys(self, *names, delay=40):
        run("xdotool", "key", "--delay", str(delay), *names)

    def type_text(self, text):
        missing = [c for c in text if c not in KEYSYM]
        if missing:
            raise StepFailed(f"no key for {missing!r}")
        self.keys(*(KEYSYM[c] for c in text))

    # ---- the grid

    @staticmethod
    def cell_rect(number):
        column, row = divmod(number, COUNT_Y)
        return GRID_ORIGIN[0] + CELL * column, GRID_ORIGIN[1] + CELL * row, CELL, CELL

    @classmethod
    def cell_inside(cls, number):
        x, y, w, h = cls.cell_rect(number)
        return x + 3, y + 3, w - 6, h - 6

    @classmethod
    def number_panel(cls, number):
        # The player puts a 15 x 15 number panel on a word's first cell.
        x, y, _, _ = cls.cell_rect(number)
        return x, y, 17, 17

    @classmethod
    def cell_centre(cls, number):
        x, y, w, h = cls.cell_rect(number)
        return x + w // 2 + 4, y + h // 2 + 4  # off the letter's middle, clear of the number panel

    @staticmethod
    def cell_at(image, column, row):
        """Whether a letter cell (white, or yellow while marked) lies at this place."""
        inside = (GRID_ORIGIN[0] + CELL * column + 3, GRID_ORIGIN[1] + CELL * row + 3, CELL - 6, CELL - 6)
        return image.count(inside, (255, 255, 255), tolerance=2) + image.count(inside, YELLOW, tolerance=2) > 300

    def cell_present(self, image, number):
        return self.cell_at(image, *divmod(number, COUNT_Y))

    def has_letter(self, image, number):
        return image.ink_columns(self.cell_inside(number), skip=self.number_panel(number)) >= 4

    def has_focus(self, image, number):
        # The right and bottom edges: the player's number panel covers the
        # top left corner.
        x, y, w, h = self.cell_rect(number)
        frame = image.count((x + w - 1, y + 4, 1, h - 8), FOCUS_FRAME, tolerance=30) \
            + image.count((x + 4, y + h - 1, w - 8, 1), FOCUS_FRAME, tolerance=30)
        return frame >= (w - 8 + h - 8) * 3 // 4

    def wait_focus(self, number, why):
        def probe():
            image = self.image()
            # Only cells that are there: the player's background has lines too.
            focused = [n for n in range(COUNT_X * COUNT_Y) if self.cell_present(image, n) and self.has_focus(image, n)]
            return focused == [number], f"focus frame on cells {focused}"
        wait_until(why, probe, timeout=10)

    def wait_letter(self, number, letter):
        wait_until(f'the letter "{letter}" typed into cell {number}',
                 lambda: (self.has_letter(self.image(), number), "the cell still empty"), timeout=10)

    def cells_with_letters(self, image):
        return [n for n in range(COUNT_X * COUNT_Y) if self.has_letter(image, n)]

    def click_cell_and_type(self, number, letter):
        self.click(self.cell_centre(number))
        self.wait_focus(number, f"cell {number} focused by a click")
        self.type_text(letter)
        self.wait_letter(number, letter)

    def correct_after_click(self, number, letter):
        wrong = self.image().ink_columns(self.cell_inside(number), skip=self.number_panel(number))
        self.click(self.cell_centre(number))
        self.wait_focus(number, f"cell {number} focused by a click on its wrong letter")
        self.type_text(letter)

        def replaced():
            # The wide wrong letter spans twice the columns of the right one
            # (and the caret one more).
            columns = self.image().ink_columns(self.cell_inside(number), skip=self.number_panel(number))
            return 4 <= columns <= wrong // 2 + 3, f"the letter spans {columns} columns, the wrong one {wrong}"
        wait_until(f'"{letter}" typed after a click replacing the wrong letter in cell {number}', replaced, timeout=10)

    def arrow_and_type(self, key, source, target, letter=None,
                       why="the maker polls the arrow keys every 100 ms while the base is built"):
        self.keys(key)
        self.wait_focus(target, f"the {key} arrow moving the focus from cell {source} to cell {target} ({why})")
        if letter:
            self.type_text(letter)
            self.wait_letter(target, letter)

    @staticmethod
    def slot_row_change(image, slot, other_image, other_slot):
        """Pixels that differ, by more than the background shining through
        the skin, between the captions of two slot rows (slot button and
        delete button, without their edges, where focus and hover show)."""
        def areas(slot):
            top = MENU_ROW_TOPS[slot - 1]
            return [(30, top + 6, 470, 20), (560, top + 6, 110, 20)]
        changed = 0
        for a, b in zip(areas(slot), areas(other_slot)):
            for (x, y), (u, v) in zip(image.points(a), other_image.points(b)):
                if max(abs(p - q) for p, q in zip(image.pixel(x, y), other_image.pixel(u, v))) > 24:
                    changed += 1
        return changed

    # ---- the slot file

    @staticmethod
    def scramble(plain):
        multiplier, addend, running = 0x6D2B, 0x3A91, 0xB7E4
        data = bytearray()
        for byte in plain:
            data.append(byte ^ (running >> 8))
            running = (((byte + (running & 0xFF)) & 0xFF) * multiplier + addend) & 0xFFFF
        return bytes(data)

    @staticmethod
    def descramble(data):
        multiplier, addend, running = 0x6D2B, 0x3A91, 0xB7E4
        plain = bytearray()
        for byte in data:
            out = byte ^ (running >> 8)
            plain.append(out)
            running = (((out + (running & 0xFF)) & 0xFF) * multiplier + addend) & 0xFFFF
        return bytes(plain)

    def check_slot_file(self, when):
        if not os.path.exists(self.slot_file):
            raise StepFailed(f"{when}: slot {SLOT}'s file does not exist")
        with open(self.slot_file, "rb") as f:
            stored = f.read()
        if stored == self.expected_plain:
            raise StepFailed(f"{when}: slot {SLOT}'s file lies on disk as plain text, not scrambled")
        plain = self.descramble(stored)
        if plain != self.expected_plain:
            got = plain.decode("cp1251", errors="replace").split("\r\n")
            want = self.expected_plain.decode("cp1251").split("\r\n")
            lines = [f"  line {i + 1}: expected {w!r}, got {g!r}"
                     for i, (w, g) in enumerate(zip(want + [None] * len(got), got + [None] * len(want)))
                     if w != g]
            raise StepFailed(f"{when}: slot {SLOT}'s file does not read as expected:\n" + "\n".join(lines)
                             + f"\n  descrambled bytes: {plain!r}")
        return stored

    def check_other_slot(self, when):
        with open(self.other_slot_file, "rb") as f:
            if f.read() != self.other_bytes:
                raise StepFailed(f"{when}: slot {OTHER_SLOT}'s file has changed")

    def check_no_slot_lost(self, when):
        """Waits out what a stray click would do, then checks both slot files."""
        time.sleep(0.5)
        if not os.path.exists(self.slot_file):
            raise StepFailed(f"{when}: slot {SLOT}'s file is gone (a click aimed at the closed window reached the menu)")
        if not os.path.exists(self.other_slot_file):
            raise StepFailed(f"{when}: slot {OTHER_SLOT}'s file is gone (a click aimed at the closed window reached the menu)")
        if open(self.slot_file, "rb").read() != self.saved_bytes:
            raise StepFailed(f"{when}: slot {SLOT}'s file has changed")
        self.check_other_slot(when)

    # ---- the road

    def start(self):
        os.makedirs(self.artifacts, exist_ok=True)
        for old in os.listdir(self.artifacts):
            if old.endswith(".png") or old.endswith(".log"):
                os.remove(os.path.join(self.artifacts, old))
        data_folder(self.source, self.work)
        with open(self.other_slot_file, "wb") as f:
            f.write(self.other_bytes)
        os.makedirs(os.path.join(self.home, ".local", "share"))
        # One layout, so that every letter has a key of its own (see above);
        # set before the program starts, so it never sees the keymap change.
        run("setxkbmap", "-layout", "ru")
        if "layout:     ru\n" not in run("setxkbmap", "-query") + "\n":
            raise StepFailed("the X keyboard could not be set to the Russian layout")
        self.log = open(os.path.join(self.artifacts, "grivlo.log"), "wb")
        # The clue box of the player is read over AT-SPI, as a screen reader
        # reads it: the accessibility bus of this session, and Grivlo on it.
        self.bus = start_accessibility_bus()
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QPA_PLATFORM", None)
        env["HOME"] = self.home
        env["XDG_DATA_HOME"] = os.path.join(self.home, ".local", "share")
        self.process = subprocess.Popen([self.grivlo], cwd=self.work, stdout=self.log, stderr=subprocess.STDOUT,
                                        env=env)

    def step1_open_maker(self):
        menu = self.wait_window("the main menu at start-up", MAIN_TITLE, MENU_SIZE, timeout=30)
        self.menu = menu
        self.pointer_away()
        # Slot 3's empty row as a reference for the later pictures of the menu.
        self.empty_menu = self.image()
        changed = self.slot_row_change(self.empty_menu, SLOT, self.empty_menu, 2)
        print(f"  slot {SLOT} against empty slot 2 at start: {changed} pixels differ")
        if changed > 20:
            raise StepFailed(f"slot {SLOT} does not look like empty slot 2 at start ({changed} pixels differ)")
        self.screenshot("menu-at-start")
        self.click((7 + 263, MENU_ROW_TOPS[SLOT - 1] + 1 + 15))
        first = self.wait_window("the prompt for the columns", SIZE_PROMPT)
        self.type_text(str(COUNT_X))
        self.keys("Return")
        self.wait_window("the prompt for the rows", SIZE_PROMPT, other_than=first)
        self.type_text(str(COUNT_Y))
        self.keys("Return")
        self.wait_window("the maker", MAIN_TITLE, SLOT_WINDOW_SIZE, other_than=menu)

        def grid_built():
            image = self.image()
            present = [n for n in range(COUNT_X * COUNT_Y) if self.cell_present(image, n)]
            beyond = any(self.cell_at(image, COUNT_X, r) for r in range(COUNT_Y))
            below = any(self.cell_at(image, c, COUNT_Y) for c in range(COUNT_X))
            ok = len(present) == COUNT_X * COUNT_Y and not beyond and not below
            return ok, f"{len(present)} cells, one more column: {beyond}, one more row: {below}"
        wait_until(f"a grid of {COUNT_X} x {COUNT_Y} empty cells", grid_built)
        self.screenshot("maker-grid")

    def step2_letters(self):
        cells, _, _ = DOWN
        self.click_cell_and_type(cells[0], "л")
        self.arrow_and_type("Down", 8, 9, "и")
        self.arrow_and_type("Down", 9, 10, "с")
        self.arrow_and_type("Down", 10, 11, "а")
        # The word across at typing speed, keys 15 ms apart: every arrow
        # press counts, and each letter goes where the arrows before it lead,
        # though the maker acts on the arrows in a tick every 100 ms.
        self.click_cell_and_type(1, "к")
        self.keys("Right", KEYSYM["н"], "Right", "Right", KEYSYM["г"], "Right", KEYSYM["а"], delay=15)
        self.wait_focus(17, "the focus on cell 17 after four Right presses typed at speed")
        for number, letter in ((5, "н"), (13, "г"), (17, "а")):
            self.wait_letter(number, letter)  # cell 9 keeps its shared letter
        self.click_cell_and_type(EXTRA_CELL, "ж")
        self.keys("Delete")
        wait_until(f"Delete emptying the focused cell {EXTRA_CELL} (polled every 100 ms while the base is built)",
                 lambda: (not self.has_letter(self.image(), EXTRA_CELL), "the letter still there"), timeout=10)
        image = self.image()
        found = self.cells_with_letters(image)
        if found != LETTER_CELLS:
            raise StepFailed(f"letters in cells {found}, expected in {LETTER_CELLS}")
        self.screenshot("maker-letters")
        self.click(MAKER_CREATE_BASE)

        def base():
            image = self.image()
            present = [n for n in range(COUNT_X * COUNT_Y) if self.cell_present(image, n)]
            return present == LETTER_CELLS, f"cells left: {present}"
        wait_until(f"«Создать основу» keeping only the cells {LETTER_CELLS}", base)
        self.screenshot("maker-base")

    def mark_word(self, cells, clue, docs_name=None, by_keyboard=False):
        if by_keyboard:
            # A left click only puts the focus on the first cell (it marks
            # nothing); Tab goes on from cell to cell, and the Menu key and
            # Shift+F10, taking turns, mark as the right button does.
            self.click(self.cell_centre(cells[0]))
            self.wait_focus(cells[0], f"cell {cells[0]} focused by a left click, not marked")
            if self.image().count(self.cell_inside(cells[0]), YELLOW, 2) > 0:
                raise StepFailed(f"a left click marked cell {cells[0]}")
        for i, n in enumerate(cells):
            if by_keyboard:
                if i > 0:
                    self.keys("Tab")
                    self.wait_focus(n, f"Tab moving the focus on to cell {n}")
                key = "Menu" if i % 2 == 0 else "shift+F10"
                self.keys(key)
                how = f"the {key} key on it"
            else:
                self.click(self.cell_centre(n), button=3)
                how = "a right click"
            wait_until(f"cell {n} turning yellow on {how}",
                     lambda n=n: (self.image().count(self.cell_inside(n), YELLOW, 2) > 300, "not yellow"), timeout=10)
        x, y, w, h = MAKER_CLUE_BOX
        inside = (x + 4, y + 4, w - 8, h - 8)
        self.click((x + w // 2, y + h // 2))
        wait_until("the clue box emptied by a click",
                 lambda: (self.image().ink_columns(inside) <= 2, "the placeholder still there"), timeout=10)
        self.type_text(clue)
        wait_until(f'the clue "{clue}" in the clue box',
                 lambda: (self.image().ink_columns(inside) >= 5 * len(clue.replace(" ", "")), "too little text"),
                 timeout=10)
        if docs_name:
            self.pointer_away()
            self.screenshot("maker-stage2", docs_name)
        self.click(MAKER_COMMIT)

        def committed():
            image = self.image()
            yellow = [n for n in cells if image.count(self.cell_inside(n), YELLOW, 2) > 0]
            return not yellow, f"still yellow: {yellow}"
        wait_until("«>>» committing the word (its cells white again)", committed, timeout=10)

    def step3_words(self):
        self.mark_word(ACROSS[0], ACROSS[2])
        self.mark_word(DOWN[0], DOWN[2], docs_name="maker-stage2.png", by_keyboard=True)

    def step4_save(self):
        maker = self.window
        self.click(MAKER_FILL_BASE)
        self.wait_window("the title prompt", SAVE_PROMPT)
        self.type_text(TITLE)
        self.keys("Return")
        self.wait_window("the maker again after the title", MAIN_TITLE, SLOT_WINDOW_SIZE)
        if self.window != maker:
            raise StepFailed("another window than the maker came back after the title prompt")
        wait_until(f"slot {SLOT}'s file written", lambda: (os.path.exists(self.slot_file), "no file"), timeout=10)
        self.saved_bytes = self.check_slot_file("after «Заполнить основу»")
        self.screenshot("maker-saved")

    def step5_back_to_menu(self):
        # A double click: the second click falls on slot 3's «Удалить» in the
        # menu that comes back, and must be ignored there.
        self.double_click(MAKER_DONE)
        self.wait_window("the main menu after «Готово! (Выход)»", MAIN_TITLE, MENU_SIZE)
        self.pointer_away()
        def titled():
            changed = self.slot_row_change(self.image(), SLOT, self.empty_menu, SLOT)
            return changed > 300, f"{changed} pixels of the row changed"
        seen = wait_until(f"slot {SLOT} showing a title and an enabled delete button instead of its empty row", titled)
        print(f"  slot {SLOT} with its title: {seen}")
        self.screenshot("menu-with-title", "main-menu.png")
        title = self.descramble(open(self.slot_file, "rb").read()).split(b"\r\n")[0].decode("cp1251")
        if title != TITLE:
            raise StepFailed(f"the slot's title reads {title!r}, expected {TITLE!r}")
        self.check_no_slot_lost("after a double click on «Готово! (Выход)»")

    def open_player(self, what, cells):
        """A click on slot 3's row in the menu: the player comes up with `cells`."""
        menu = self.window
        self.click((7 + 263, MENU_ROW_TOPS[SLOT - 1] + 1 + 15))
        self.wait_window(what, MAIN_TITLE, SLOT_WINDOW_SIZE, other_than=menu)

        def loaded():
            image = self.image()
            present = [n for n in range(COUNT_X * COUNT_Y) if self.cell_present(image, n)]
            return present == cells, f"cells shown: {present}"
        wait_until(f"{what} showing the cells {cells}", loaded)

    def step6_player(self):
        self.open_player("the player", LETTER_CELLS)
        image = self.image()
        filled = [n for n in LETTER_CELLS if self.has_letter(image, n)]
        if filled:
            raise StepFailed(f"the player's cells {filled} are not empty")
        # Solved as on paper, a word at a time: a click on the word's first
        # cell, then its letters, the focus going on along the word by itself
        # and staying on its last cell.
        answers = dict(ANSWERS)
        across = ACROSS[0]
        self.click(self.cell_centre(across[0]))
        self.wait_focus(across[0], f"cell {across[0]} focused by a click")
        self.type_text("".join(answers[n] for n in across))
        self.wait_focus(across[-1], "the letters of the word across leading the focus to its last cell")
        for n in across:
            self.wait_letter(n, answers[n])
        # The arrows still lead to the nearest cell that way.
        why = "in the player the arrows lead to the nearest visible cell that way"
        self.arrow_and_type("Left", across[-1], across[-2], why=why)
        self.arrow_and_type("Right", across[-2], across[-1], why=why)
        # Down from cell 8, over cell 9, which already holds its letter: a
        # slip first, a wrong letter in cell 10, then a click on it (which
        # leaves the caret beside it, not the letter selected) and the right
        # one typed over it, and the word's last letter.
        down = DOWN[0]
        self.click(self.cell_centre(down[0]))
        self.wait_focus(down[0], f"cell {down[0]} focused by a click")
        self.type_text(answers[8] + answers[9] + WRONG_LETTER)
        self.wait_focus(11, "the letters of the word down leading the focus past the slip")
        self.correct_after_click(10, answers[10])
        self.wait_focus(11, "the corrected letter leading the focus on along the word")
        self.type_text(answers[11])
        self.wait_letter(11, answers[11])
        image = self.image()
        empty = [n for n in LETTER_CELLS if not self.has_letter(image, n)]
        if empty:
            raise StepFailed(f"cells {empty} empty after the answers")
        image = self.image()
        coloured = [n for n in LETTER_CELLS if image.count(self.cell_inside(n), GREEN, 40, self.number_panel(n))
                    or image.count(self.cell_inside(n), RED, 40, self.number_panel(n))]
        if coloured:
            raise StepFailed(f"cells {coloured} coloured before «Проверить»")
        self.screenshot("player-answers")
        self.click(PLAYER_CHECK)

        def colours():
            image = self.image()
            wrong = []
            for n in LETTER_CELLS:
                green = image.count(self.cell_inside(n), GREEN, 40, skip=self.number_panel(n))
                red = image.count(self.cell_inside(n), RED, 40, skip=self.number_panel(n))
                # A thin letter such as "г" has some 15 pixels of full colour.
                looks_green = green >= 10 and red == 0
                looks_red = red >= 10 and green == 0
                if not (looks_green if n in GREEN_CELLS else looks_red):
                    wrong.append(f"cell {n}: {green} green and {red} red pixels")
            return not wrong, "; ".join(wrong)
        wait_until(f"«Проверить» colouring cells {GREEN_CELLS} green and {RED_CELLS} red", colours)
        self.pointer_away()
        self.screenshot("player-checked", "player-checked.png")

    def step7_menu(self):
        player = self.window
        # A double click on the button's lower half, which lies over slot 4's
        # «Удалить» in the menu.
        self.double_click(PLAYER_TO_MENU_LOWER_HALF)
        self.wait_window("the main menu after «В главное меню»", MAIN_TITLE, MENU_SIZE, other_than=player)
        self.screenshot("menu-after-player")
        self.check_no_slot_lost("after a double click on «В главное меню»")

    def list_rows_with_text(self, image):
        """The rows of the maker's word list that show a word: dark letters on
        white, or light ones on the selection's colour; an empty row is white."""
        x, y, w, h = MAKER_WORD_LIST
        rows = []
        for row in range(2):  # the list shows two rows whole
            area = (x + 4, y + 3 + 21 * row, w - 24, 15)
            if area[2] * area[3] - image.count(area, (255, 255, 255), tolerance=10) >= 40:
                rows.append(row)
        return rows

    def is_yellow(self, number):
        return self.image().count(self.cell_inside(number), YELLOW, 2) > 300

    def step8_change(self):
        menu = self.window
        # A right click puts the focus on slot 3 and opens its menu; Escape
        # closes it. Then the keyboard: the Menu key on the slot, Up to the
        # last item, «Изменить в конструкторе», and Enter.
        self.click((7 + 263, MENU_ROW_TOPS[SLOT - 1] + 1 + 15), button=3)
        time.sleep(0.5)
        self.keys("Escape")
        time.sleep(0.3)
        self.keys("Menu")
        time.sleep(0.5)
        self.keys("Up")
        time.sleep(0.2)
        self.keys("Return")
        maker = self.wait_window("the maker on slot 3's crossword", MAIN_TITLE, SLOT_WINDOW_SIZE, other_than=menu)

        def reopened():
            image = self.image()
            present = [n for n in range(COUNT_X * COUNT_Y) if self.cell_present(image, n)]
            lettered = [n for n in LETTER_CELLS if self.has_letter(image, n)]
            rows = self.list_rows_with_text(image)
            ok = present == LETTER_CELLS and lettered == LETTER_CELLS and rows == [0, 1]
            return ok, f"cells {present}, with letters {lettered}, word list rows {rows}"
        wait_until("the crossword's cells with their letters and its two words in the word list, no size prompt",
                 reopened)
        time.sleep(0.5)
        if active_window() != maker:
            raise StepFailed(f"another window came over the reopened maker: {describe_active()}")
        self.screenshot("maker-reopened")

        # The word across removed: selected in the list, then Delete.
        x, y, w, h = MAKER_WORD_LIST
        self.click((x + 40, y + 10))
        time.sleep(0.3)
        self.keys("Delete")
        wait_until("Delete removing the selected word from the list",
                 lambda: (self.list_rows_with_text(self.image()) == [0], "rows "
                          + str(self.list_rows_with_text(self.image()))), timeout=10)
        image = self.image()
        lettered = [n for n in LETTER_CELLS if self.cell_present(image, n) and self.has_letter(image, n)]
        if lettered != LETTER_CELLS:
            raise StepFailed(f"after the removal letters are left in cells {lettered}, expected in {LETTER_CELLS}")

        # A new word on cells of both, one cell marked by mistake and taken back.
        cells, _, clue = NEW_WORD
        for n in cells[:2] + [MISTAKEN_CELL]:
            self.click(self.cell_centre(n), button=3)
            wait_until(f"cell {n} turning yellow on a right click", lambda n=n: (self.is_yellow(n), "not yellow"),
                     timeout=10)
        self.keys("ctrl+z")
        wait_until(f"Ctrl+Z taking back cell {MISTAKEN_CELL} (white again), the cells before it still marked",
                 lambda: (not self.is_yellow(MISTAKEN_CELL) and all(self.is_yellow(n) for n in cells[:2]),
                          "cells " + str([n for n in cells[:2] + [MISTAKEN_CELL] if self.is_yellow(n)])
                          + " yellow"), timeout=10)
        self.click(self.cell_centre(cells[2]), button=3)
        wait_until(f"cell {cells[2]} turning yellow on a right click", lambda: (self.is_yellow(cells[2]), "not yellow"),
                 timeout=10)
        bx, by, bw, bh = MAKER_CLUE_BOX
        inside = (bx + 4, by + 4, bw - 8, bh - 8)
        self.click((bx + bw // 2, by + bh // 2))
        wait_until("the clue box emptied by a click",
                 lambda: (self.image().ink_columns(inside) <= 2, "the placeholder still there"), timeout=10)
        self.type_text(clue)
        wait_until(f'the clue "{clue}" in the clue box',
                 lambda: (self.image().ink_columns(inside) >= 5 * len(clue), "too little text"), timeout=10)
        self.click(MAKER_COMMIT)
        wait_until("«>>» adding the word to the list",
                 lambda: (self.list_rows_with_text(self.image()) == [0, 1], "rows "
                          + str(self.list_rows_with_text(self.image()))), timeout=10)

        # The clue of the word down (first in the list) changed in place:
        # chosen in the list, the clue box's text replaced, Enter.
        x, y, w, h = MAKER_WORD_LIST
        self.click((x + 40, y + 10))
        time.sleep(0.3)
        self.click((bx + bw // 2, by + bh // 2))
        time.sleep(0.2)
        self.keys("End", "shift+Home")
        self.type_text(NEW_CLUE)
        time.sleep(0.2)
        self.keys("Return")
        time.sleep(0.3)

        # A letter retyped in a cell of the new word.
        number, letter = RETYPED
        self.click(self.cell_centre(number))
        self.wait_focus(number, f"cell {number} focused by a click")
        self.type_text(letter)
        time.sleep(0.3)

        # A new cell where none stood, its letter, and a word through it.
        cells, answer, clue = NEW_CELL_WORD
        self.click(self.cell_centre(cells[1]))
        wait_until(f"a new cell {cells[1]} where none stood",
                 lambda: (self.cell_present(self.image(), cells[1]), "no cell there"), timeout=10)
        self.type_text(answer[1])
        self.wait_letter(cells[1], answer[1])
        for n in cells:
            self.click(self.cell_centre(n), button=3)
            wait_until(f"cell {n} turning yellow on a right click", lambda n=n: (self.is_yellow(n), "not yellow"),
                     timeout=10)
        self.click((bx + bw // 2, by + bh // 2))
        wait_until("the clue box emptied by a click",
                 lambda: (self.image().ink_columns(inside) <= 2, "the placeholder still there"), timeout=10)
        self.type_text(clue)
        time.sleep(0.2)
        self.keys("Return")
        wait_until("Enter adding the word through the new cell",
                 lambda: (not self.is_yellow(cells[1]), "still yellow"), timeout=10)
        self.screenshot("maker-changed")

        # Saved under the title the prompt proposes: the crossword's own.
        self.click(MAKER_FILL_BASE)
        self.wait_window("the title prompt", SAVE_PROMPT)
        self.keys("Return")
        self.wait_window("the maker again after the title", MAIN_TITLE, SLOT_WINDOW_SIZE)
        self.expected_plain = CHANGED_PLAIN
        wait_until(f"slot {SLOT}'s file holding the changed crossword",
                 lambda: (os.path.exists(self.slot_file)
                          and self.descramble(open(self.slot_file, "rb").read()) == CHANGED_PLAIN, "not yet"),
                 timeout=10)
        self.saved_bytes = self.check_slot_file("after saving the changed crossword")
        self.click(MAKER_DONE)
        self.wait_window("the main menu after the change", MAIN_TITLE, MENU_SIZE, other_than=maker)
        self.check_no_slot_lost("after the change")

    def step9_player_changed(self):
        self.open_player("the player on the changed crossword", CHANGED_CELLS)
        # The changed clue and the clue of the word through the new cell, in
        # the clue box, each under its word's number in the file's order.
        expected = ["1) " + NEW_CLUE, "2) Рыба", "3) " + NEW_CELL_WORD[2]]

        def clues_shown():
            lines = player_clue_lines()
            return lines == expected, f"the clue box holds {lines}"
        wait_until(f"the player's clue box listing {expected}", clues_shown)
        # л leads on to 9 along лиса; a click on 9, which has the focus, takes
        # the other word through it, сиг, so the next letter leads to 13.
        self.click_cell_and_type(8, "л")
        self.wait_focus(9, "the letter in cell 8 leading the focus on along лиса")
        self.click(self.cell_centre(9))
        self.type_text("и")
        self.wait_letter(9, "и")
        self.wait_focus(13, "a click on the focused cell 9 switching to сиг, along which the letter leads to 13")
        for number, letter in CHANGED_ANSWERS:
            if number not in (8, 9):
                self.click_cell_and_type(number, letter)
        self.click(PLAYER_CHECK)

        def all_green():
            image = self.image()
            wrong = []
            for n in CHANGED_CELLS:
                green = image.count(self.cell_inside(n), GREEN, 40, skip=self.number_panel(n))
                red = image.count(self.cell_inside(n), RED, 40, skip=self.number_panel(n))
                if not (green >= 10 and red == 0):
                    wrong.append(f"cell {n}: {green} green and {red} red pixels")
            return not wrong, "; ".join(wrong)
        wait_until(f"«Проверить» finding the words of the changed crossword right (cells {CHANGED_CELLS} green)",
                 all_green)
        self.pointer_away()
        self.screenshot("player-changed")
        player = self.window
        self.click(PLAYER_TO_MENU)
        self.wait_window("the main menu after the player", MAIN_TITLE, MENU_SIZE, other_than=player)
        self.check_no_slot_lost("after the player on the changed crossword")  # and the menu takes clicks again

    def after_the_run(self):
        stored = self.check_slot_file("after the player")
        if stored != self.saved_bytes:
            raise StepFailed("the player changed the stored slot file")
        self.click((6 + 528 + 72, MENU_ROW_TOPS[SLOT - 1] + 1 + 15))
        wait_until(f"slot {SLOT}'s delete button removing its file",
                 lambda: (not os.path.exists(self.slot_file), "the file is still there"), timeout=10)
        trashed = os.path.join(self.trash, "files", f"Crossword{SLOT}.txt")
        if not os.path.exists(trashed) or open(trashed, "rb").read() != self.saved_bytes:
            raise StepFailed(f"slot {SLOT}'s file is not in the trash ({trashed}) as it was stored")
        self.check_other_slot("after the delete of slot 3")
        self.pointer_away()
        def empty():
            changed = self.slot_row_change(self.image(), SLOT, self.empty_menu, SLOT)
            return changed <= 20, f"{changed} pixels of the row differ from the empty row at start"
        seen = wait_until(f"slot {SLOT} shown empty again", empty)
        print(f"  slot {SLOT} after the delete: {seen}")
        self.screenshot("menu-after-delete")

    def step10_list(self):
        menu = self.window
        # The empty slot's context menu by a right click; its last item.
        self.click((7 + 263, MENU_ROW_TOPS[LIST_SLOT - 1] + 1 + 15), button=3)
        time.sleep(0.5)
        self.keys("Up", "Return", delay=200)
        window = self.wait_window("«Кроссворд из списка слов»", LIST_TITLE_WINDOW, other_than=menu)
        # Typed into «Слова и вопросы», which has the focus.
        for word, clue in WORD_LIST:
            self.type_text(word)
            self.keys("space", "minus", "space")
            self.type_text(clue)
            self.keys("Return")
        self.keys("Tab", "Tab", "space")  # «Открыть файл…», «Составить»
        time.sleep(1.0)
        self.screenshot("list-composed")
        # The line said, «Другой вариант», «В конструктор».
        self.keys("Tab", "Tab", "Tab", "space", delay=150)
        maker = self.wait_window("the maker on the list's crossword", MAIN_TITLE, SLOT_WINDOW_SIZE, other_than=window)
        list_file = os.path.join(self.work, "DATA", "CROSSWORDS", f"Crossword{LIST_SLOT}.txt")
        if os.path.exists(list_file):
            raise StepFailed("the list's crossword was stored before «Заполнить основу»")
        self.screenshot("list-in-maker")
        self.click(MAKER_FILL_BASE)
        self.wait_window("the title prompt", SAVE_PROMPT)
        self.keys("ctrl+a")
        self.type_text(LIST_TITLE)
        self.keys("Return")
        self.wait_window("the maker again after the title", MAIN_TITLE, SLOT_WINDOW_SIZE)
        wait_until(f"slot {LIST_SLOT}'s file written", lambda: (os.path.exists(list_file), "no file"), timeout=10)
        self.click(MAKER_DONE)
        menu = self.wait_window("the main menu after the maker", MAIN_TITLE, MENU_SIZE, other_than=maker)
        self.pointer_away()
        wait_until(f"slot {LIST_SLOT} showing its title",
                 lambda: (self.slot_row_change(self.image(), LIST_SLOT, self.empty_menu, LIST_SLOT) > 300,
                          "the row still empty"))
        time.sleep(1.0)  # the menu takes clicks again once its click guard has passed

        # What was stored: the sizes, and each word's cells and letters.
        lines = self.descramble(open(list_file, "rb").read()).decode("cp1251").split("\r\n")
        if lines[0] != LIST_TITLE:
            raise StepFailed(f"slot {LIST_SLOT}'s title reads {lines[0]!r}")
        count_x, count_y = map(int, lines[1].split())
        letters, at, words = {}, 3, []
        for _ in range(int(lines[2])):
            length = int(lines[at])
            cells = [int(n) for n in lines[at + 1:at + 1 + length]]
            word = lines[at + 1 + length]
            words.append(word)
            letters.update(zip(cells, word))
            at += length + 3
        if sorted(words) != sorted(w for w, _ in WORD_LIST):
            raise StepFailed(f"slot {LIST_SLOT} holds the words {words}")
        print(f"  the list laid out on {count_x} x {count_y} cells: {words}")

        # Played: every letter typed into its cell, then «Проверить».
        global COUNT_X, COUNT_Y
        COUNT_X, COUNT_Y = count_x, count_y
        self.click((7 + 263, MENU_ROW_TOPS[LIST_SLOT - 1] + 1 + 15))
        self.wait_window("the player on the list's crossword", MAIN_TITLE, SLOT_WINDOW_SIZE, other_than=menu)
        wait_until("the player showing the list's cells",
                 lambda: (all(self.cell_present(self.image(), n) for n in letters), "cells missing"))
        for number, letter in sorted(letters.items()):
            self.click_cell_and_type(number, letter)
        self.click(PLAYER_CHECK)

        def all_green():
            image = self.image()
            wrong = [n for n in letters
                     if image.count(self.cell_inside(n), GREEN, 40, skip=self.number_panel(n)) < 10
                     or image.count(self.cell_inside(n), RED, 40, skip=self.number_panel(n))]
            return not wrong, f"cells not green: {wrong}"
        wait_until("«Проверить» finding every word of the list right", all_green)
        self.pointer_away()
        self.screenshot("list-played")
        player = self.window
        self.click(PLAYER_TO_MENU)
        self.wait_window("the main menu after the player", MAIN_TITLE, MENU_SIZE, other_than=player)

    def check_running(self):
        if self.process.poll() is not None:
            raise StepFailed(f"grivlo has ended (exit status {self.process.returncode})")

    def stop(self):
        stop(self.process, self.bus)

    def drive(self):
        steps = [
            ("1", "empty slot 3 opens the maker; sizes typed into the prompts", self.step1_open_maker),
            ("2", "letters typed, arrow keys, Delete, «Создать основу»", self.step2_letters),
            ("3", "two crossing words marked, one by right clicks, one by the keyboard; clues, «>>»",
             self.step3_words),
            ("4", "«Заполнить основу» with a typed title", self.step4_save),
            ("5", "«Готово! (Выход)» double-clicked: the menu shows the title on slot 3; no slot lost",
             self.step5_back_to_menu),
            ("6", "slot 3 opens the player; answers typed a word at a time, arrows, a wrong letter corrected after a "
             "click; «Проверить» colours the words",
             self.step6_player),
            ("7", "«В главное меню» double-clicked: no slot lost", self.step7_menu),
            ("8", "slot 3's context menu by the Menu key reopens it in the maker; a word removed with Delete, "
                  "another marked (Ctrl+Z taking back a wrong cell), a clue changed in place, a letter retyped, a word "
                  "through a new cell, and saved under its own title", self.step8_change),
            ("9", "the player shows the changed crossword; «Проверить» finds its words right",
             self.step9_player_changed),
            ("after", "the slot file unchanged by the player; the delete button moves it to the trash",
             self.after_the_run),
            ("10", "a list of words typed into «Кроссворд из списка слов» from slot 5's context menu, laid out, "
                   "taken to the maker and saved; the player finds every word right", self.step10_list),
        ]
        started = time.monotonic()
        try:
            self.start()
        except StepFailed as e:
            print(f"E2E FAILED before step 1 (setting up): {e}", file=sys.stderr)
            return 1
        passed = run_steps("E2E", steps, self.screenshot_screen,
                           lambda: [f"last screenshot: {self.last_shot}",
                                    f"program output: {self.log.name}; working folder kept: {self.work}"],
                           before_each=self.check_running)
        if not passed:
            self.stop()
            return 1
        self.stop()
        shutil.rmtree(self.work, ignore_errors=True)
        if self.docs:
            os.makedirs(self.docs, exist_ok=True)
            for name in self.docs_shots:
                shutil.copyfile(os.path.join(self.artifacts, "docs-" + name), os.path.join(self.docs, name))
            print(f"README screenshots written to {self.docs}: {', '.join(self.docs_shots)}")
        print(f"E2E passed in {time.monotonic() - started:.1f} s; last screenshot: {self.last_shot}")
        return 0


def main():
    args = script_arguments(__doc__, 2)
    if args is None:
        return 2
    return Road(*map(os.path.abspath, args)).drive()


if __name__ == "__main__":
    sys.exit(main())
