// The ipuz importer, Ipuz::read, on any bytes: files from other programs are
// outside input.
//
// Besides "no crash, only GrivloError", a crossword it accepts must be one the
// player can hold (sizes and counts inside Limits, every cell on the grid,
// one letter per cell), must become a slot file, and must come back the same
// when written as ipuz and read again (in the same order from the second
// time on: words sharing a first cell are read across first).
#include "FuzzSupport.h"

#include "GrivloError.h"
#include "Ipuz.h"
#include "Limits.h"
#include "SlotFile.h"

namespace {

void checkAccepted(const Crossword& crossword)
{
    if (crossword.countX <= 0 || crossword.countY <= 0 || crossword.countX > Limits::MaxGridSide
        || crossword.countY > Limits::MaxGridSide)
        Fuzz::fail("a grid of %d x %d was accepted", crossword.countX, crossword.countY);
    if (crossword.words.size() > Limits::MaxWords)
        Fuzz::fail("%lld words passed the bound", static_cast<long long>(crossword.words.size()));
    const qint64 cells = qint64(crossword.countX) * crossword.countY;
    qint64 total = 0;
    for (const CW& word : crossword.words) {
        total += word.Cells.size();
        if (word.l != word.Cells.size())
            Fuzz::fail("a word of %lld cells counts %d", static_cast<long long>(word.Cells.size()), word.l);
        if (word.Word.size() != word.Cells.size())
            Fuzz::fail("an answer of %lld letters for %lld cells", static_cast<long long>(word.Word.size()),
                       static_cast<long long>(word.Cells.size()));
        for (const XY& cell : word.Cells) {
            if (cell.tag < 0 || cell.tag >= cells)
                Fuzz::fail("cell %d of a grid of %lld cells was accepted", cell.tag, static_cast<long long>(cells));
        }
    }
    if (total > Limits::MaxTotalWordCells)
        Fuzz::fail("%lld word cells passed the bound", static_cast<long long>(total));
}

QString describe(const CW& word)
{
    QString text = word.Word + QLatin1Char('\n') + word.Help + QLatin1Char('\n');
    for (const XY& cell : word.Cells)
        text += QString::number(cell.tag) + QLatin1Char(' ');
    return text;
}

// The same title, sizes and words; `inOrder` also asks for the same order.
bool sameCrossword(const Crossword& a, const Crossword& b, bool inOrder)
{
    if (a.title != b.title || a.countX != b.countX || a.countY != b.countY || a.words.size() != b.words.size())
        return false;
    QStringList left;
    QStringList right;
    for (qsizetype i = 0; i < a.words.size(); ++i) {
        left << describe(a.words.at(i));
        right << describe(b.words.at(i));
    }
    if (!inOrder) {
        left.sort();
        right.sort();
    }
    return left == right;
}

Crossword readBack(const Crossword& crossword)
{
    try {
        return Ipuz::read(Ipuz::write(crossword), QStringLiteral("fuzz"));
    } catch (const GrivloError& error) {
        Fuzz::fail("Grivlo's own ipuz of an accepted crossword was refused: %s", error.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = Fuzz::input(data, size);
    Crossword first;
    try {
        first = Ipuz::read(input, QStringLiteral("fuzz"));
    } catch (const GrivloError&) {
        return 0;
    }
    checkAccepted(first);
    if (SlotFile::formatCrossword(first).isEmpty())
        Fuzz::fail("an accepted crossword gave no slot file text");

    // An across and a down word from one cell share its number, across
    // first: the words may come back once in another order, then stay.
    const Crossword second = readBack(first);
    if (!sameCrossword(first, second, false))
        Fuzz::fail("a crossword written as ipuz and read again differs");
    if (!sameCrossword(second, readBack(second), true))
        Fuzz::fail("a crossword written as ipuz twice and read again changed its order");
    return 0;
}
