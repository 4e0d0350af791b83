/*
 * Builds a crossword from a list of words and clues. compose passes the words alone to
 * ListLayout::lay and turns the layout back into words with their clues through toCrossword. It
 * also collects the words the layout left out. summary puts the outcome into words for the user.
 */
#include "ListCrossword.h"

namespace ListCrossword {
namespace {

    // Russian counts take one of three forms: 1, 21 слово; 2–4, 22–24 слова;
    // 0, 5–20, 25–30 слов.
    QString words(qsizetype count)
    {
        const qsizetype lastTwo = count % 100;
        const qsizetype last = count % 10;
        if (last == 1 && lastTwo != 11)
            return QStringLiteral("слово");
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
            return QStringLiteral("слова");
        return QStringLiteral("слов");
    }

} // namespace

Crossword toCrossword(const QList<WordListReader::Entry>& entries, const ListLayout::Layout& layout,
                      const QString& title)
{
    Crossword crossword;
    crossword.title = title;
    crossword.countX = layout.width;
    crossword.countY = layout.height;
    for (const ListLayout::Placement& p : layout.placed) {
        // p.word indexes into entries, so the word list given to the layout must be in entry
        // order, as compose builds it.
        const WordListReader::Entry& entry = entries.at(p.word);
        CW word;
        word.Word = entry.word;
        word.Help = entry.clue;
        // Each UTF-16 unit of the word gets one cell, stepping right for an across placement and
        // down otherwise. A word placed across at column 2, row 1 of a 4-row grid gets tags 9, 13,
        // 17 and so on.
        for (int i = 0; i < entry.word.size(); ++i) {
            const int column = p.column + (p.across ? i : 0);
            const int row = p.row + (p.across ? 0 : i);
            word.Cells.append(XY{qint32(column * layout.height + row)});
        }
        word.l = qint32(word.Cells.size());
        crossword.words.append(word);
    }
    return crossword;
}

Result compose(const QList<WordListReader::Entry>& entries, const QString& title, quint32 variant)
{
    QStringList words;
    for (const WordListReader::Entry& entry : entries)
        words << entry.word;
    Result result;
    result.layout = ListLayout::lay(words, variant);
    result.crossword = toCrossword(entries, result.layout, title);
    // leftOut holds indexes into words, which are mapped back to the words themselves.
    for (int index : result.layout.leftOut)
        result.leftOut << words.at(index);
    return result;
}

QString summary(int placed, int total, const QStringList& leftOut)
{
    // The noun agrees with placed, not with total; for example, placed 21 gives слово.
    QString text = QStringLiteral("Уложено %1 %2 из %3").arg(placed).arg(words(placed)).arg(total);
    if (!leftOut.isEmpty()) {
        // A single left-out word takes the singular verb, and several take the plural.
        text += leftOut.size() == 1 ? QStringLiteral("; не уложено: ") : QStringLiteral("; не уложены: ");
        text += leftOut.join(QStringLiteral(", "));
    }
    return text;
}

} // namespace ListCrossword
