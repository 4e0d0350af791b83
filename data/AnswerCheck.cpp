#include "AnswerCheck.h"

#include <algorithm>

namespace AnswerCheck {

QString typedAnswer(const CW& word, const CellText& cellText)
{
    QString typed;
    for (const XY& cell : word.Cells) {
        if (const std::optional<QString> text = cellText(cell.tag))
            typed += *text;
    }
    return typed;
}

bool isWordRight(const CW& word, const CellText& cellText)
{
    return typedAnswer(word, cellText) == word.Word;
}

qsizetype rightWordCount(const WordList& words, const CellText& cellText)
{
    return std::count_if(words.cbegin(), words.cend(), [&](const CW& word) { return isWordRight(word, cellText); });
}

QString checkSummary(qsizetype right, qsizetype total)
{
    // Russian counts take one of three forms: 1, 21, 101 слово; 2–4, 22–24
    // слова; 0, 5–20, 25–30, 111–114 слов.
    const qsizetype lastTwo = right % 100;
    const qsizetype last = right % 10;
    QString noun = QStringLiteral("слов");
    if (last == 1 && lastTwo != 11)
        noun = QStringLiteral("слово");
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        noun = QStringLiteral("слова");
    return QStringLiteral("Верно %1 %2 из %3").arg(right).arg(noun).arg(total);
}

std::map<qint32, bool> cellVerdicts(const WordList& words, const CellText& cellText)
{
    std::map<qint32, bool> verdicts;
    for (const CW& word : words) {
        const bool right = isWordRight(word, cellText);
        for (const XY& cell : word.Cells) {
            if (cellText(cell.tag))
                verdicts[cell.tag] = right; // a later word overrides an earlier one
        }
    }
    return verdicts;
}

} // namespace AnswerCheck
