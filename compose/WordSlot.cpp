/*
 * Finds the run of cells a word goes into and works out what writing a word there changes, on a
 * grid numbered column by column. run walks back from the given cell to the run's first existing
 * cell, then forward to the first gap or edge. patternOf turns the run's letters into pattern
 * text. placement checks a word against those letters and returns only what must be written,
 * naming a clashing cell through cellName.
 */
#include "WordSlot.h"

#include "GrivloError.h"
#include "WordPattern.h"

namespace WordSlot {

namespace {

    QChar folded(QChar c)
    {
        const QChar upper = c.toUpper();
        return upper == u'Ё' ? QChar(u'Е') : upper;
    }

} // namespace

std::vector<qint32> run(qint32 countX, qint32 countY, qint32 cell, Direction direction,
                        const std::function<bool(qint32)>& exists)
{
    // The bound is compared in 64 bits, so a large grid's cell count cannot overflow; bad sizes
    // are refused before any division by countY.
    if (countX < 1 || countY < 1 || cell < 0 || qint64(cell) >= qint64(countX) * countY || !exists(cell))
        return {};
    // With countY 5, cell 13 is column 2, row 3, both counted from 0.
    const qint32 column = cell / countY;
    const qint32 row = cell % countY;
    const bool across = direction == Direction::Across;
    const qint32 limit = across ? countX : countY;
    // Maps a position along the run to a cell number: across, i is the column and steps by countY;
    // down, i is the row and steps by 1.
    auto at = [&](qint32 i) { return across ? i * countY + row : column * countY + i; };
    qint32 first = across ? column : row;
    while (first > 0 && exists(at(first - 1)))
        --first;
    std::vector<qint32> cells;
    for (qint32 i = first; i < limit && exists(at(i)); ++i)
        cells.push_back(at(i));
    return cells;
}

QString patternOf(const QStringList& letters)
{
    QString pattern;
    for (const QString& letter : letters)
        pattern += letter.isEmpty() ? QStringLiteral("?") : letter.toUpper();
    return pattern;
}

QString cellName(qint32 cell, qint32 countY)
{
    // Counts from 1: cell 13 with countY 5 reads «столбец 3, ряд 4».
    return QStringLiteral("столбец %1, ряд %2").arg(cell / countY + 1).arg(cell % countY + 1);
}

std::vector<QString> placement(const QStringList& letters, const std::vector<qint32>& cells, qint32 countY,
                               const QString& word)
{
    const QString capitals = capitalWord(word);
    if (capitals.size() > letters.size()) {
        throw GrivloError(QStringLiteral("Слово %1 не вписано: в нём букв %2, а клеток в ряду %3")
                              .arg(capitals)
                              .arg(capitals.size())
                              .arg(letters.size()));
    }
    std::vector<QString> writes(size_t(letters.size()));
    for (qsizetype i = 0; i < capitals.size(); ++i) {
        const QString& held = letters[i];
        // An empty cell takes the word's letter; a held single letter equal after folding gets an
        // empty write and so keeps its own form, such as Ё under a word's Е. Cells past a shorter
        // word's end stay empty too.
        if (held.isEmpty()) {
            writes[size_t(i)] = capitals[i];
        } else if (held.size() != 1 || folded(held[0]) != folded(capitals[i])) {
            throw GrivloError(QStringLiteral("Слово %1 не вписано: в клетке (%2) стоит «%3», а у слова там «%4»")
                                  .arg(capitals, cellName(cells[size_t(i)], countY), held, capitals[i]));
        }
    }
    return writes;
}

} // namespace WordSlot
