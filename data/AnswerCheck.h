#pragma once

#include "Model.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

// The player's check of the solver's letters against the answers.
namespace AnswerCheck {

// What a check reads of a cell: its text, or nothing when the number names
// no cell of the grid (a load that stopped early can leave such numbers).
using CellText = std::function<std::optional<QString>(qint32 tag)>;

// The letters of a word as the solver typed them: the texts of its cells in
// letter order, a cell listed twice read twice; cells that do not exist
// add nothing.
QString typedAnswer(const CW& word, const CellText& cellText);

// The verdict on one word: its typed letters equal its answer exactly,
// letter case counting and nothing trimmed.
bool isWordRight(const CW& word, const CellText& cellText);

// How many words a check finds right.
qsizetype rightWordCount(const WordList& words, const CellText& cellText);

// The outcome in words, as a screen reader says it: "Верно 5 слов из 8".
QString checkSummary(qsizetype right, qsizetype total);

// The verdict each existing cell of each word shows (true: right): that of
// the last word in file order that lists it. Cells of no word are absent.
std::map<qint32, bool> cellVerdicts(const WordList& words, const CellText& cellText);

} // namespace AnswerCheck
