#!/usr/bin/python3
"""A crossword made and solved by ear: what Debian's screen reader says.

Orca runs for real (speech-dispatcher, espeak-ng, libao's null driver: no
sound card needed) in a private home, in Russian, and writes what it says
into its debug log. The real program runs beside it under a private X server
and is driven by the keyboard alone, as a blind user drives it: the main
menu's slots (and a slot's context menu, which must open at its first
item), the maker on slot 1 (sizes, letters by the arrows, the base,
two words marked by the Menu key and Shift+F10 and added, the title), the
player (a word typed whole, the focus going on by itself, the clue said on
entering a word, one word wrong, «Проверить»). At each
step the test waits for what Orca must say, and fails on what it must not
say (text deleted when only the focus moved).

Run it under dbus-run-session and scripts/with-display. Usage:

    screen_reader_orca.py GRIVLO_EXECUTABLE SOURCE_DIR

Everything Orca said is printed step by step, and its whole debug log is kept
in the artifacts folder (GRIVLO_E2E_ARTIFACTS, by default e2e-artifacts/).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import StepFailed, data_folder, run, run_test, stop, xdotool  # noqa: E402
from orca_session import OrcaSession  # noqa: E402

STEP_TIMEOUT = 15.0

# Letters by the name of their key in the Russian layout (the only layout
# while the program runs, so that no key is remapped on the fly).
KEYS = {"К": "Cyrillic_KA", "О": "Cyrillic_O", "Т": "Cyrillic_TE", "Ы": "Cyrillic_YERU", "А": "Cyrillic_A",
        "к": "Cyrillic_ka", "о": "Cyrillic_o", "т": "Cyrillic_te", "ы": "Cyrillic_yeru", "и": "Cyrillic_i",
        "м": "Cyrillic_em", "я": "Cyrillic_ya", "у": "Cyrillic_u", "н": "Cyrillic_en", "е": "Cyrillic_ie",
        " ": "space", "2": "2", "3": "3"}

# What Orca says when text of the focused object goes away; said on a mere
# move of the focus, it misleads.
DELETED = ("удален", "deleted")


class Road:
    def __init__(self, grivlo, source):
        self.grivlo = grivlo
        self.source = source
        self.work = tempfile.mkdtemp(prefix="grivlo-orca-")
        self.artifacts = os.path.abspath(os.environ.get("GRIVLO_E2E_ARTIFACTS", "e2e-artifacts"))
        self.orca = None
        self.program = None
        self.transcript = []

    # ---- what is said

    def keys(self, *names):
        xdotool("key", "--delay", "80", *names)

    def type_text(self, text):
        self.keys(*(KEYS[c] for c in text))

    def step(self, what, keys, expect, forbid=(), quiet=0.8):
        """Presses `keys`, then waits until everything in `expect` has been
        said (in that order, each a part of one utterance), and checks that
        nothing in `forbid` was said meanwhile. Returns what was said."""
        self.orca.skip()
        if keys:
            self.keys(*keys)
        deadline = time.monotonic() + STEP_TIMEOUT
        said = []
        while True:
            said = self.orca.said()
            if self.in_order(said, expect):
                break
            if time.monotonic() > deadline:
                self.record(what, keys, said)
                raise StepFailed(f"{what}: Orca did not say {expect!r}; it said {said!r}")
            time.sleep(0.1)
        said = self.orca.wait_quiet(quiet)
        self.record(what, keys, said)
        for bad in forbid:
            hits = [s for s in said if bad.lower() in s.lower()]
            if hits:
                raise StepFailed(f"{what}: Orca said {hits!r}, which it must not say here")
        return said

    @staticmethod
    def in_order(said, expect):
        i = 0
        for utterance in said:
            while i < len(expect) and expect[i] in utterance:
                i += 1
            if i == len(expect):
                return True
        return i == len(expect)

    def record(self, what, keys, said):
        line = f"{what} [{' '.join(keys)}]: " + " | ".join(said)
        self.transcript.append(line)
        print("  " + line, flush=True)

    # ---- the road

    def start(self):
        data_folder(self.source, self.work)
        run("setxkbmap", "-layout", "ru")
        self.orca = OrcaSession(self.work)
        self.orca.start()
        env = dict(self.orca.env)
        self.program = subprocess.Popen([self.grivlo], cwd=self.work, env=env,
                                        stdout=open(os.path.join(self.work, "grivlo.log"), "wb"),
                                        stderr=subprocess.STDOUT)

    def main_menu(self):
        self.step("the menu at start", [], ["Слот 1: Пустой слот"])
        self.step("Tab to slot 2", ["Tab"], ["Слот 2: Пустой слот", "кнопка"])
        self.step("Shift+Tab back to slot 1", ["shift+Tab"], ["Слот 1: Пустой слот", "кнопка"])
        # The slot's context menu opens at its first item, which Orca says.
        # Down then goes on to the second item (with no item active it would
        # reach the first); Escape closes the menu, so Enter opens the maker.
        self.step("the Menu key opens slot 1's menu", ["Menu"], ["Создать"])
        self.step("Down to its second item", ["Down"], ["Импорт из ipuz"])
        self.keys("Escape")
        time.sleep(0.5)

    def maker_stage1(self):
        self.step("Enter opens the maker's size prompt", ["Return"], ["Подготовка рабочего пространства"])
        self.type_text("3")
        self.step("3 columns", ["Return"], ["Подготовка рабочего пространства"])
        self.type_text("2")
        said = self.step("2 rows: the maker", ["Return"], ["Создать основу", "Этап 1 из 3"], quiet=1.5)
        mode = sum(s.count("Вы используете режим разработки кроссвордов") for s in said)
        if mode != 1:
            raise StepFailed(f"the maker's mode line said {mode} times on opening")
        # The arrows are polled every 100 ms in stage 1: one press, one cell.
        self.step("Right", ["Right"], ["Клетка: столбец 2, ряд 1"])
        self.step("Left", ["Left"], ["Клетка: столбец 1, ряд 1"])
        for key, letter, cell in (("Right", "К", "столбец 2, ряд 1"), ("Right", "О", "столбец 3, ряд 1"),
                                  ("Down", "Т", "столбец 3, ряд 2")):
            self.type_text(letter)
            self.step(f"{letter} typed, {key}", [key], ["Клетка: " + cell], forbid=DELETED)
        self.type_text("Ы")
        self.step("Tab to «Создать основу»", ["Tab"], ["Создать основу", "кнопка", "Этап 1 из 3"])
        self.step("Space: the base", ["space"], ["Помощь"])

    def mark(self, word, cells, clue, tabs_to_add):
        # `cells`: (key reaching the cell, what the cell says); then Tab
        # `tabs_to_add` times reaches «Добавить слово», past the cells left.
        for i, (key, says) in enumerate(cells):
            self.step(f"{key} to {says}", [key], says, forbid=DELETED)
            mark = "Menu" if i % 2 == 0 else "shift+F10"
            self.step(f"{mark} marks", [mark], [f"Клетка отмечена, слово: {word[:i + 1]}"])
        self.step("Tab to «Добавить слово»", ["Tab"] * tabs_to_add, ["Добавить слово", "кнопка"])
        self.step("Tab to the word box", ["Tab"], ["Слово из отмеченных клеток"])
        self.step("Tab to the clue box", ["Tab"], ["Подсказка"])
        self.type_text(clue)
        self.step("back to «Добавить слово»", ["shift+Tab", "shift+Tab"], ["Добавить слово"])
        self.step("Space adds the word", ["space"], [f"Слово {word} добавлено"])

    def maker_stage2(self):
        self.step("Tab", ["Tab"], ["Добавленные слова"])
        self.step("Tab to the grid", ["Tab"], ["Сетка кроссворда", "панель"])
        self.mark("КОТ", [("Tab", ["Клетка: столбец 1, ряд 1", "К"]),
                          ("Tab", ["Клетка: столбец 2, ряд 1", "О"]),
                          ("Tab", ["Клетка: столбец 3, ряд 1", "Т"])], "мяу", 2)
        self.step("Shift+Tab to the last cell", ["shift+Tab"], ["Клетка: столбец 3, ряд 2", "Ы"], forbid=DELETED)
        self.mark("ТЫ", [("shift+Tab", ["Клетка: столбец 3, ряд 1", "Т"]),
                         ("Tab", ["Клетка: столбец 3, ряд 2", "Ы"])], "не я", 1)
        self.step("Tab to «Заполнить основу»", ["Tab", "Tab", "Tab"], ["Заполнить основу", "Этап 2 из 3"])
        self.step("Space: the title prompt", ["space"], ["Сохранение кроссворда"])
        self.type_text("Кот и ты")
        self.step("Enter: saved", ["Return"], ["Помощь"])
        self.step("Shift+Tab to «Готово! (Выход)»", ["shift+Tab"], ["Готово! (Выход)", "Этап 3 из 3"])
        self.step("Space: back to the menu", ["space"], ["Слот 1: Кот и ты"])

    def player(self):
        self.step("Enter opens the player", ["Return"], ["Вы используете режим проведения кроссвордов"], quiet=1.5)
        for _ in range(8):
            said = self.step("Tab", ["Tab"], [""], quiet=0.6)
            if any("Клетка" in s for s in said):
                break
        else:
            raise StepFailed("Tab never reached a cell in the player")
        if not self.in_order(said, ["Клетка: столбец 1, ряд 1; начало слова 1"]):
            raise StepFailed(f"the first cell of the player said {said!r}")
        if not any("1) мяу" in s for s in said):
            raise StepFailed(f"entering КОТ did not say its clue: {said!r}")
        if sum(s.count("1) мяу") for s in said) != 1:
            raise StepFailed(f"entering КОТ said its clue more than once: {said!r}")
        # A whole word typed: the focus goes on along КОТ by itself and stays
        # on its last cell.
        self.step("КОТ typed", [KEYS[c] for c in "КОТ"], ["Клетка: столбец 3, ряд 1; начало слова 2"],
                  forbid=DELETED)
        # Down into ТЫ, a new word: its clue is said.
        said = self.step("Down", ["Down"], ["Клетка: столбец 3, ряд 2"], forbid=DELETED, quiet=1.5)
        if not any("2) не я" in s for s in said):
            raise StepFailed(f"entering ТЫ did not say its clue: {said!r}")
        if sum(s.count("2) не я") + s.count("1) мяу") for s in said) != 1:
            raise StepFailed(f"entering ТЫ said more than its clue once: {said!r}")
        self.type_text("А")  # ТЫ is answered wrong
        self.step("Shift+Tab", ["shift+Tab"], ["Клетка: столбец 3, ряд 1; начало слова 2", "Т"], forbid=DELETED)
        self.step("Tab", ["Tab"], ["Клетка: столбец 3, ряд 2", "А"], forbid=DELETED)
        self.step("Tab out of the grid", ["Tab"], ["Вопросы"])
        self.step("Tab to «Проверить»", ["Tab"], ["Проверить", "кнопка"])
        self.step("Space: the check", ["space"], ["Верно 1 слово из 2"])

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def stop(self):
        stop(self.program)
        if self.orca:
            self.orca.stop()
            os.makedirs(self.artifacts, exist_ok=True)
            if os.path.exists(self.orca.log_path):
                shutil.copy(self.orca.log_path, os.path.join(self.artifacts, "orca-debug.log"))
        with open(os.path.join(self.artifacts, "orca-said.txt"), "w") as f:
            f.write("\n".join(self.transcript) + "\n")
        shutil.rmtree(self.work, ignore_errors=True)


def main(grivlo, source):
    with Road(grivlo, source) as road:
        road.start()
        for name, part in (("1. main menu", road.main_menu), ("2. maker, stage 1", road.maker_stage1),
                           ("3. maker, stages 2 and 3", road.maker_stage2), ("4. player", road.player)):
            print(name, flush=True)
            part()
        print("PASS: Orca's speech carries the road of a crossword")


if __name__ == "__main__":
    # Orca decides whether a window is new from its name, role and place, as
    # events reach it: two prompts of the same caption one after the other are
    # now and then taken for one window on a loaded machine, and the second
    # caption goes unsaid. A road that fails is run once more; a fault of
    # the program fails both.
    sys.exit(run_test(main, __doc__, attempts=2))
