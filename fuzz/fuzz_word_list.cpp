// A list of words and clues, read and laid out, on any bytes: a teacher's
// file comes from any editor.
//
// Besides "no crash, only GrivloError", a list it accepts must lay out by
// every rule of a crossword, within the slot file's bounds, and become a
// crossword whose cells spell its words.
#include "FuzzSupport.h"

#include "GrivloError.h"
#include "ListCrossword.h"
#include "ListLayout.h"
#include "SlotFile.h"
#include "WordListReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QList<WordListReader::Entry> entries;
    try {
        entries = WordListReader::read(Fuzz::input(data, size));
    } catch (const GrivloError&) {
        return 0;
    }
    QStringList words;
    for (const WordListReader::Entry& entry : entries) {
        if (entry.word.size() < 2 || entry.clue.isEmpty())
            Fuzz::fail("a word of %lld letters or an empty clue was accepted",
                       static_cast<long long>(entry.word.size()));
        words << entry.word;
    }
    // Few tries: the rules must hold in every one, and a run stays quick.
    const ListLayout::Layout layout = ListLayout::lay(words, 0, 2);
    const QString broken = ListLayout::brokenRule(words, layout);
    if (!broken.isEmpty())
        Fuzz::fail("a layout breaks a rule: %s", qPrintable(broken));
    if (layout.width > ListLayout::MaxSide || layout.height > ListLayout::MaxSide)
        Fuzz::fail("a grid of %d x %d", layout.width, layout.height);
    const Crossword crossword = ListCrossword::toCrossword(entries, layout, QStringLiteral("fuzz"));
    const QHash<qint32, QChar> letters = crossword.cellLetters();
    for (const CW& word : crossword.words) {
        QString spelled;
        for (const XY& cell : word.Cells)
            spelled += letters.value(cell.tag);
        if (spelled != word.Word)
            Fuzz::fail("the cells of a word do not spell it");
    }
    if (SlotFile::formatCrossword(crossword).isEmpty())
        Fuzz::fail("a laid-out list gave no slot file text");
    return 0;
}
