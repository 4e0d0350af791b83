#!/usr/bin/python3
"""The accessibility tree as a screen reader reads it: over AT-SPI.

Qt's own interfaces are tested in test_accessibility; this reads what reaches
the desktop's accessibility bus, through the same library Orca uses (pyatspi),
with the real program under a private X server:

1. the main menu's ten rows read «Слот N: Пустой слот» and «Удалить кроссворд
   из слота N», so a listener can tell them apart;
2. the maker, opened on slot 1 with the default sizes 14 x 10, shows its word
   tools by name and its grid as 140 editable texts named by column and row,
   each with a rectangle on screen where its cell is painted;
3. a click on one cell's rectangle gives that cell, and no other, the focused
   state, and its text is what was typed into it.

Run it under dbus-run-session and scripts/with-display (the accessibility bus
is started here). Usage:

    screen_reader_tree.py GRIVLO_EXECUTABLE SOURCE_DIR
"""

import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (  # noqa: E402
    AccessibleGrivlo, StepFailed, click, extents, focused, named, run_test, shown_cells, text_of, wait_for, xdotool)


def main(grivlo, source):
    with AccessibleGrivlo(grivlo, source, "grivlo-atspi-") as session:
        app = session.start()

        # 1. The menu's rows.
        for slot in range(1, 11):
            wait_for(f"slot {slot}'s button by name",
                     lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, f"Слот {slot}: Пустой слот"))
            wait_for(f"slot {slot}'s delete button by name",
                     lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, f"Удалить кроссворд из слота {slot}"))
        print("1. the menu's ten rows are told apart by name")

        # 2. The maker: the first slot has the focus; Enter opens it, Enter
        # twice takes the default sizes.
        wait_for("slot 1 focused", lambda: focused(named(app, pyatspi.ROLE_PUSH_BUTTON, "Слот 1: Пустой слот")[0]))
        xdotool("key", "Return")
        for _ in range(2):
            time.sleep(0.8)
            xdotool("key", "Return")

        def grid_cells():
            cells = shown_cells(app)
            return cells if len(cells) >= 140 else None

        cells = wait_for("140 named cells in the maker", grid_cells)
        names = sorted(c.name for c in cells)
        expected = sorted(f"Клетка: столбец {c}, ряд {r}" for c in range(1, 15) for r in range(1, 11))
        if names != expected:
            raise StepFailed(f"cell names differ: {sorted(set(names) ^ set(expected))[:6]}")
        for name in ("Слово из отмеченных клеток", "Подсказка"):
            if not named(app, pyatspi.ROLE_TEXT, name):
                raise StepFailed(f"no text field named {name!r}")
        if not named(app, pyatspi.ROLE_PUSH_BUTTON, "Добавить слово"):
            raise StepFailed("«>>» is not named «Добавить слово»")

        by_name = {c.name: c for c in cells}
        first = extents(by_name["Клетка: столбец 1, ряд 1"])
        third = extents(by_name["Клетка: столбец 3, ряд 2"])
        if (first.width, first.height) != (35, 35) or (third.x - first.x, third.y - first.y) != (70, 35):
            raise StepFailed(f"cell rectangles: first {first}, column 3 row 2 {third}")
        print("2. the maker's grid reads as 140 edit boxes named by column and row, 35 px apart")

        # 3. Focus and text follow the cell the user chose.
        click(by_name["Клетка: столбец 3, ряд 2"])
        xdotool("key", "Cyrillic_ka")

        def focused_cells():
            live = grid_cells() or []
            chosen = [c for c in live if focused(c)]
            return chosen if len(chosen) == 1 and chosen[0].name == "Клетка: столбец 3, ряд 2" else None

        cell = wait_for("column 3, row 2 alone focused", focused_cells)[0]
        wait_for("the typed letter in that cell", lambda: text_of(cell) == "к")
        print("3. the clicked cell alone is focused, and holds the typed letter")


if __name__ == "__main__":
    sys.exit(run_test(main, __doc__))
