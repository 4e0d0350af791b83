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
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_tree import TIMEOUT, StepFailed, descendants, grivlo_app, named, showing, stop, wait_for, xdotool  # noqa: E402


def main(grivlo, source):
    work = tempfile.mkdtemp(prefix="grivlo-atspi-")
    bus = None
    program = None
    try:
        data = os.path.join(work, "DATA")
        for part in ("Images", "HELPS"):
            shutil.copytree(os.path.join(source, "DATA", part), os.path.join(data, part))
        os.makedirs(os.path.join(data, "CROSSWORDS"))

        bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=work, XDG_DATA_HOME=work)
        env.pop("QT_QPA_PLATFORM", None)
        program = subprocess.Popen([grivlo], cwd=work, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        # 1. The menu's rows.
        app = wait_for("Grivlo on the accessibility bus", grivlo_app)
        for slot in range(1, 11):
            wait_for(f"slot {slot}'s button by name",
                     lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, f"Слот {slot}: Пустой слот"))
            wait_for(f"slot {slot}'s delete button by name",
                     lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, f"Удалить кроссворд из слота {slot}"))
        print("1. the menu's ten rows are told apart by name")

        # 2. The maker: the first slot has the focus; Enter opens it, Enter
        # twice takes the default sizes.
        wait_for("slot 1 focused", lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Слот 1: Пустой слот")[0]
                 .getState().contains(pyatspi.STATE_FOCUSED))
        xdotool("key", "Return")
        for _ in range(2):
            time.sleep(0.8)
            xdotool("key", "Return")

        def grid_cells():
            cells = [n for n in descendants(app)
                     if n.getRole() == pyatspi.ROLE_TEXT and n.name.startswith("Клетка") and showing(n)]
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
        first = by_name["Клетка: столбец 1, ряд 1"].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        third = by_name["Клетка: столбец 3, ряд 2"].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if (first.width, first.height) != (35, 35) or (third.x - first.x, third.y - first.y) != (70, 35):
            raise StepFailed(f"cell rectangles: first {first}, column 3 row 2 {third}")
        print("2. the maker's grid reads as 140 edit boxes named by column and row, 35 px apart")

        # 3. Focus and text follow the cell the user chose.
        xdotool("mousemove", str(third.x + 17), str(third.y + 17), "click", "1")
        xdotool("key", "Cyrillic_ka")

        def focused_cells():
            live = grid_cells() or []
            focused = [c for c in live if c.getState().contains(pyatspi.STATE_FOCUSED)]
            return focused if len(focused) == 1 and focused[0].name == "Клетка: столбец 3, ряд 2" else None

        cell = wait_for("column 3, row 2 alone focused", focused_cells)[0]
        wait_for("the typed letter in that cell",
                 lambda: cell.queryText().getText(0, -1) == "к")
        print("3. the clicked cell alone is focused, and holds the typed letter")
        return 0
    except StepFailed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        stop(program, bus)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
