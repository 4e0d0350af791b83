#!/usr/bin/python3
"""«Подбор слова» by ear: what Debian's screen reader says of it.

The same private Orca as screen_reader_orca.py, and the real program driven
by the keyboard alone: the maker on slot 1 with 3 columns and 2 rows, «О»
typed into column 2 of row 1, the focus back on column 1; Ctrl+F must be
said as the window «Подбор слова» with its pattern, then the count of the
words; Down and Down each word reached; Enter the word written.

The dictionary is a small one of the test's own (GRIVLO_DICTIONARY). Run it
under dbus-run-session and scripts/with-display. Usage:

    word_finder_orca.py GRIVLO_EXECUTABLE SOURCE_DIR
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import StepFailed, run_test, write_dictionary  # noqa: E402
from screen_reader_orca import Road  # noqa: E402
from word_finder import DICTIONARY  # noqa: E402


def main(grivlo, source):
    with Road(grivlo, source) as road:
        dictionary = os.path.join(road.work, "words.dic")
        write_dictionary(dictionary, DICTIONARY)
        os.environ["GRIVLO_DICTIONARY"] = dictionary  # the session takes it along
        road.start()
        print("1. the maker", flush=True)
        road.step("the menu at start", [], ["Слот 1: Пустой слот"])
        road.step("Enter opens the maker's size prompt", ["Return"], ["Подготовка рабочего пространства"])
        road.type_text("3")
        road.step("3 columns", ["Return"], ["Подготовка рабочего пространства"])
        road.type_text("2")
        road.step("2 rows: the maker", ["Return"], ["Создать основу"], quiet=1.5)
        road.step("Right", ["Right"], ["Клетка: столбец 2, ряд 1"])
        road.type_text("О")
        road.step("Left", ["Left"], ["Клетка: столбец 1, ряд 1"])
        print("2. «Подбор слова»", flush=True)
        # The count is announced when the search settles, which on a busy
        # machine may come before Orca has named the window: any order will do.
        said = road.step("Ctrl+F", ["ctrl+f"], ["Подбор слова", "Образец"], quiet=1.5)
        if not any("Найдено: 3" in utterance for utterance in said):
            raise StepFailed(f"Ctrl+F: Orca did not say the count «Найдено: 3»; it said {said!r}")
        road.step("Down to the words", ["Down"], ["КОТ"])
        road.step("Down", ["Down"], ["СОК"])
        road.step("Enter writes it", ["Return"], ["Слово СОК вписано"])
        print("PASS: Orca says the window, the pattern, the count, the words and the word written")


if __name__ == "__main__":
    # Orca decides whether a window is new from its name, role and place, as
    # events reach it: two prompts of the same caption one after the other are
    # now and then taken for one window on a loaded machine, and the second
    # caption goes unsaid. A road that fails is run once more; a fault of
    # the program fails both.
    sys.exit(run_test(main, __doc__, attempts=2))
