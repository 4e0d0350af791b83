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
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_tree import TIMEOUT, StepFailed, descendants, grivlo_app, named, showing, stop, wait_for, xdotool  # noqa: E402

DICTIONARY = ["кот/K", "ток/K", "сок/K", "кит/K", "читать/L"]


def text_of(node):
    return node.queryText().getText(0, -1)


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def main(grivlo, source):
    work = tempfile.mkdtemp(prefix="grivlo-words-")
    bus = None
    program = None
    try:
        data = os.path.join(work, "DATA")
        for part in ("Images", "HELPS"):
            shutil.copytree(os.path.join(source, "DATA", part), os.path.join(data, part))
        os.makedirs(os.path.join(data, "CROSSWORDS"))
        dictionary = os.path.join(work, "ru_RU.dic")
        with open(dictionary, "w", encoding="utf-8") as dic:
            dic.write(f"{len(DICTIONARY)}\n" + "\n".join(DICTIONARY) + "\n")

        bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=work, XDG_DATA_HOME=work,
                   XDG_CACHE_HOME=os.path.join(work, "cache"), GRIVLO_DICTIONARY=dictionary)
        env.pop("QT_QPA_PLATFORM", None)
        program = subprocess.Popen([grivlo], cwd=work, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        # 1. The maker on slot 1, 3 x 2.
        app = wait_for("Grivlo on the accessibility bus", grivlo_app)
        wait_for("slot 1 focused", lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Слот 1: Пустой слот")[0]
                 .getState().contains(pyatspi.STATE_FOCUSED))
        xdotool("key", "Return")
        for size in ("3", "2"):
            time.sleep(0.8)
            xdotool("key", size, "Return")

        def grid_cells():
            cells = {n.name: n for n in descendants(app)
                     if n.getRole() == pyatspi.ROLE_TEXT and n.name.startswith("Клетка") and showing(n)}
            return cells if len(cells) == 6 else None

        cells = wait_for("6 named cells in the maker", grid_cells)

        def click(name):
            box = extents(cells[name])
            xdotool("mousemove", str(box.x + 17), str(box.y + 17), "click", "1")
            wait_for(f"{name} focused", lambda: grid_cells()[name].getState().contains(pyatspi.STATE_FOCUSED))

        click("Клетка: столбец 2, ряд 1")
        xdotool("key", "--clearmodifiers", "Cyrillic_o")
        wait_for("the typed letter", lambda: text_of(grid_cells()["Клетка: столбец 2, ряд 1"]) == "о")
        click("Клетка: столбец 1, ряд 1")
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
        wait_for("the pattern focused", lambda: pattern.getState().contains(pyatspi.STATE_FOCUSED))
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
        return 0
    except StepFailed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        stop(program, bus)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
