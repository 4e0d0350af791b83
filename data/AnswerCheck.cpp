/*
 * Compares the solver's letters, read through GridLetters, with each word's answer. typedAnswer
 * feeds isWordRight, which the count, the per-cell verdict map and check all build on; check
 * counts the right words and then writes each standing cell's verdict back into the letters.
 */
#include "AnswerCheck.h"

#include <algorithm>

namespace AnswerCheck {

QString typedAnswer(const CW& word, const GridLetters& letters)
{
    QString typed;
    for (const XY& cell : word.Cells) {
        // An empty cell is skipped rather than padded, so a gap shortens the typed text instead of
        // leaving a space in it.
        if (letters.hasLetter(cell.tag))
            typed += letters.letterChar(cell.tag);
    }
    return typed;
}

bool isWordRight(const CW& word, const GridLetters& letters)
{
    return typedAnswer(word, letters) == word.Word;
}

qsizetype rightWordCount(const WordList& words, const GridLetters& letters)
{
    return std::count_if(words.cbegin(), words.cend(), [&](const CW& word) { return isWordRight(word, letters); });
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

std::map<qint32, bool> cellVerdicts(const WordList& words, const GridLetters& letters)
{
    std::map<qint32, bool> verdicts;
    for (const CW& word : words) {
        const bool right = isWordRight(word, letters);
        for (const XY& cell : word.Cells) {
            if (letters.stands(cell.tag))
                verdicts[cell.tag] = right; // a later word overrides an earlier one
        }
    }
    return verdicts;
}

qsizetype check(const WordList& words, GridLetters& letters)
{
    qsizetype right = 0;
    for (const CW& word : words)
        right += isWordRight(word, letters) ? 1 : 0;
    // Only cells in the map are given a verdict; this call leaves cells outside every word
    // untouched.
    for (const auto& [tag, isRight] : cellVerdicts(words, letters))
        letters.setVerdict(tag, isRight ? GridLetters::Verdict::Right : GridLetters::Verdict::Wrong);
    return right;
}

} // namespace AnswerCheck
