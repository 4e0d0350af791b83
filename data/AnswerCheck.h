#pragma once

#include "GridLetters.h"
#include "Model.h"

#include <QString>

#include <map>

// The player's check of the solver's letters against the answers. A number
// that names no standing cell (a load that stopped early can leave such
// numbers) reads as no letter and takes no verdict.
namespace AnswerCheck {

// The letters of a word as the solver typed them: the letters of its cells
// in letter order, a cell listed twice read twice; empty cells add nothing.
QString typedAnswer(const CW& word, const GridLetters& letters);

// The verdict on one word: its typed letters equal its answer exactly,
// letter case counting and nothing trimmed.
bool isWordRight(const CW& word, const GridLetters& letters);

// How many words a check finds right.
qsizetype rightWordCount(const WordList& words, const GridLetters& letters);

// The outcome in words, as a screen reader says it: "Верно 5 слов из 8".
QString checkSummary(qsizetype right, qsizetype total);

// The verdict each standing cell of each word shows (true: right): that of
// the last word in file order that lists it. Cells of no word are absent.
std::map<qint32, bool> cellVerdicts(const WordList& words, const GridLetters& letters);

// A check: every standing cell of every word takes its verdict, which a
// letter shown on request takes like any other. Returns how many words are
// right.
qsizetype check(const WordList& words, GridLetters& letters);

} // namespace AnswerCheck
