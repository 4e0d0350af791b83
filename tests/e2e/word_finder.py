#!/usr/bin/python3
"""«Подбор слова» in the real program, under a real X server, as a screen
reader meets it (over AT-SPI) and driven by the keyboard (xdotool):

1. the maker opens on slot 1 with a grid of 3 columns and 2 rows; a letter
   is typed into column 2 of row 1, and column 1 of row 1 gets the focus;
2. Ctrl+F opens «Подбор слова» beside the maker, not over it, with the
   pattern «?О?» (the row's letters, "?" for its empty cells) and the words
   that fit, each an item a screen reader reads, the count «Найдено: 3» the
   list's description;
3. Down, Down and Enter write the second word into the row: its letters
   stand in the maker's cells, the typed letter kept.

The dictionary is a small one of the test's own (GRIVLO_DICTIONARY). Run it
under dbus-run-session and scripts/with-display. Usage:

    word_finder.py GRIVLO_EXECUTABLE SOURCE_DIR
"""

import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (  # noqa: E402
    AccessibleGrivlo, StepFailed, click, descendants, extents, focused, named, run_test, showing, shown_cells, text_of,
    wait_for, write_dictionary, xdotool)

DICTIONARY = ["кот/K", "ток/K", "сок/K", "кит/K", "читать/L"]


def main(grivlo, source):
    with AccessibleGrivlo(grivlo, source, "grivlo-words-") as session:
        dictionary = os.path.join(session.work, "ru_RU.dic")
        write_dictionary(dictionary, DICTIONARY)
        app = session.start(XDG_CACHE_HOME=os.path.join(session.work, "cache"), GRIVLO_DICTIONARY=dictionary)

        # 1. The maker on slot 1, 3 x 2.
        wait_for("slot 1 focused", lambda: focused(named(app, pyatspi.ROLE_PUSH_BUTTON, "Слот 1: Пустой слот")[0]))
        xdotool("key", "Return")
        for size in ("3", "2"):
            time.sleep(0.8)
            xdotool("key", size, "Return")

        def grid_cells():
            cells = {n.name: n for n in shown_cells(app)}
            return cells if len(cells) == 6 else None

        cells = wait_for("6 named cells in the maker", grid_cells)

        def click_cell(name):
            click(cells[name])
            wait_for(f"{name} focused", lambda: focused(grid_cells()[name]))

        click_cell("Клетка: столбец 2, ряд 1")
        xdotool("key", "--clearmodifiers", "Cyrillic_o")
        wait_for("the typed letter", lambda: text_of(grid_cells()["Клетка: столбец 2, ряд 1"]) == "о")
        click_cell("Клетка: столбец 1, ряд 1")
        print("1. the maker holds «о» in column 2 of row 1; column 1 has the focus")

        # 2. Ctrl+F.
        maker = wait_for("the maker's window", lambda: [n for n in app if n is not None and showing(n)
                                                        and n.name.startswith("Добро пожаловать")])[0]
        xdotool("key", "ctrl+f")
        finder = wait_for("«Подбор слова»", lambda: [n for n in app if n is not None and n.name == "Подбор слова"
                                                     and showing(n)])[0]
        pattern = wait_for("the pattern box", lambda: named(finder, pyatspi.ROLE_TEXT, "Образец слова"))[0]
        if text_of(pattern) != "?О?":
            raise StepFailed(f"the pattern is {text_of(pattern)!r}, not «?О?»")
        words = wait_for("the word list", lambda: named(finder, pyatspi.ROLE_LIST, "Подходящие слова"))[0]

        def items():
            found = [n.name for n in descendants(words) if n.getRole() == pyatspi.ROLE_LIST_ITEM]
            return found if found else None

        if wait_for("the words", items) != ["КОТ", "СОК", "ТОК"]:
            raise StepFailed(f"the words are {items()}")
        if words.description != "Найдено: 3":
            raise StepFailed(f"the list is described as {words.description!r}")
        if not named(finder, pyatspi.ROLE_LABEL, "Найдено: 3"):
            raise StepFailed("no label «Найдено: 3»")
        a, b = extents(finder), extents(maker)
        if a.x < b.x + b.width and b.x < a.x + a.width and a.y < b.y + b.height and b.y < a.y + a.height:
            raise StepFailed(f"the finder {a} lies over the maker {b}")
        print("2. «Подбор слова» beside the maker: «?О?», КОТ СОК ТОК, «Найдено: 3»")

        # 3. Down to the words, Down to СОК, Enter.
        wait_for("the pattern focused", lambda: focused(pattern))
        xdotool("key", "Down")
        time.sleep(0.3)
        xdotool("key", "Down")
        time.sleep(0.3)
        xdotool("key", "Return")
        row = ["Клетка: столбец 1, ряд 1", "Клетка: столбец 2, ряд 1", "Клетка: столбец 3, ряд 1"]
        wait_for("СОК in row 1", lambda: [text_of(grid_cells()[name]) for name in row] == ["С", "о", "К"])
        if text_of(grid_cells()["Клетка: столбец 1, ряд 2"]) != "":
            raise StepFailed("a letter went into row 2")
        wait_for("the pattern of the written row", lambda: text_of(pattern) == "СОК")
        print("3. Down, Down, Enter wrote СОК into row 1, keeping the typed «о»")


if __name__ == "__main__":
    sys.exit(run_test(main, __doc__))
