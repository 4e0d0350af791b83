#!/usr/bin/python3
"""Slots changed by another program while Grivlo shows them, in a real X server.

The real program runs under a private X server; a second grivlo process
(`grivlo --import`, as from a terminal) and plain file operations change its
slot folder meanwhile. What the menu shows is read over AT-SPI (each slot
button is named «Слот N: TITLE»), what is stored from the slot files.

1. The menu follows the folder, each change within about a second: a
   crossword imported into slot 3 appears, slot 3's file overwritten in place
   by another crossword shows the new title, the file removed empties the row.
2. The maker opened on empty slot 3; meanwhile a crossword is imported into
   slot 3. «Заполнить основу» asks «Слот 3 уже занят кроссвордом «…».
   Заменить его?» with «Нет» as the default: Enter keeps the imported file
   and offers the empty slots; Escape there goes back to the maker, which
   saves again when asked. The second time «Да» replaces the file, and the
   imported crossword is in the trash.

Run it under dbus-run-session and scripts/with-display. Usage:

    slots_changed_elsewhere.py GRIVLO_EXECUTABLE SOURCE_DIR
"""

import json
import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (  # noqa: E402
    AccessibleGrivlo, StepFailed, click, descendants, enabled, focused, named, run_test, showing, wait_for, xdotool)

# A change on disk must show "within about a second"; the probe itself polls
# the accessibility tree every 0.1 s.
PROMPT_SECONDS = 1.5


def ipuz(title, across, clue):
    return json.dumps({
        "version": "http://ipuz.org/v2",
        "kind": ["http://ipuz.org/crossword#1"],
        "title": title,
        "dimensions": {"width": len(across), "height": 1},
        "puzzle": [[1] + [0] * (len(across) - 1)],
        "solution": [list(across)],
        "clues": {"Across": [[1, clue]]},
    }, ensure_ascii=False)


def main(grivlo, source):
    with AccessibleGrivlo(grivlo, source, "grivlo-slots-") as session:
        work, data = session.work, session.data
        slots = os.path.join(data, "CROSSWORDS")
        slot3 = os.path.join(slots, "Crossword3.txt")
        files = {}
        for name, title, word, clue in (("cat", "Кошачий", "КОТ", "Мурлычет"),
                                        ("dog", "Собачий", "ПЁС", "Лает"),
                                        ("owl", "Птичий", "СОВА", "Ухает ночью")):
            files[name] = os.path.join(work, name + ".ipuz")
            with open(files[name], "w", encoding="utf-8") as out:
                out.write(ipuz(title, word, clue))

        share = os.path.join(work, "share")
        app = session.start("--data-folder", data, XDG_DATA_HOME=share)

        def run_import(name, slot):
            done = subprocess.run([grivlo, "--data-folder", data, "--import", files[name], str(slot)],
                                  cwd=work, env=dict(session.env, QT_QPA_PLATFORM="offscreen"),
                                  capture_output=True, text=True)
            if done.returncode != 0:
                raise StepFailed(f"grivlo --import {name} {slot}: {done.returncode} {done.stderr}")

        def row_reads(slot, title, what):
            started = time.monotonic()
            wait_for(what, lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, f"Слот {slot}: {title}"), PROMPT_SECONDS)
            return time.monotonic() - started

        # 1. The menu follows the folder.
        wait_for("the menu", lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Слот 3: Пустой слот"))
        run_import("cat", 3)
        took = row_reads(3, "Кошачий", "slot 3 full after the import")
        print(f"1a. an import from a terminal shows in the menu ({took:.2f} s)")
        run_import("dog", 5)
        row_reads(5, "Собачий", "slot 5 full after the import")
        with open(os.path.join(slots, "Crossword5.txt"), "rb") as dog, open(slot3, "r+b") as target:
            target.truncate(0)  # the same file written anew, as `cp` does
            target.write(dog.read())
        took = row_reads(3, "Собачий", "slot 3's new title after its file was overwritten in place")
        print(f"1b. a slot file overwritten in place shows its new title ({took:.2f} s)")
        os.remove(slot3)
        took = row_reads(3, "Пустой слот", "slot 3 empty after its file was removed")
        print(f"1c. a slot file removed empties its row ({took:.2f} s)")

        # 2. The maker on empty slot 3, filled meanwhile from a terminal.
        click(named(app, pyatspi.ROLE_PUSH_BUTTON, "Слот 3: Пустой слот")[0])
        for _ in range(2):  # the size prompts, their defaults
            time.sleep(0.8)
            xdotool("key", "Return")
        create = wait_for("«Создать основу»", lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Создать основу"))[0]
        wait_for("«Создать основу» usable", lambda: enabled(create))
        run_import("owl", 3)
        with open(slot3, "rb") as f:
            imported = f.read()
        click(create)
        save = named(app, pyatspi.ROLE_PUSH_BUTTON, "Заполнить основу")[0]
        wait_for("«Заполнить основу» usable", lambda: enabled(save))

        question = "Слот 3 уже занят кроссвордом «Птичий». Заменить его?"

        def ask_to_replace():
            click(save)
            wait_for("the title prompt", lambda: named(app, pyatspi.ROLE_DIALOG, "Сохранение кроссворда"))
            time.sleep(0.5)
            xdotool("key", "Return")
            wait_for("the question", lambda: named(app, pyatspi.ROLE_LABEL, question))
            no = wait_for("«Нет»", lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Нет"))[0]
            wait_for("«Нет» the default, focused", lambda: focused(no))

        ask_to_replace()
        xdotool("key", "Return")
        wait_for("the choice of an empty slot",
                 lambda: [n for n in descendants(app) if n.getRole() == pyatspi.ROLE_COMBO_BOX and showing(n)])
        xdotool("key", "Escape")
        wait_for("the maker back at its words", lambda: enabled(save))
        with open(slot3, "rb") as f:
            if f.read() != imported:
                raise StepFailed("the imported crossword changed although «Нет» was answered")
        print("2a. «Нет», the default, keeps the imported crossword and offers the empty slots; "
              "Escape goes back to the maker")

        ask_to_replace()
        click(named(app, pyatspi.ROLE_PUSH_BUTTON, "Да")[0])

        def replaced():
            with open(slot3, "rb") as f:
                return f.read() != imported
        wait_for("slot 3 replaced by the maker's crossword", replaced)
        trashed = os.path.join(share, "Trash", "files", "Crossword3.txt")
        wait_for("the imported crossword in the trash", lambda: os.path.isfile(trashed))
        with open(trashed, "rb") as f:
            if f.read() != imported:
                raise StepFailed("the trash holds something else than the imported crossword")
        print("2b. «Да» replaces it, and the replaced crossword is in the trash")


if __name__ == "__main__":
    sys.exit(run_test(main, __doc__))
