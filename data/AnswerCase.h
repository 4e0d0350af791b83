#pragma once

#include "Model.h"

#include <QString>

// The case a crossword's answers are written in, which the solver's letters
// take on, so that a right word typed in the other case is still right.
namespace AnswerCase {

enum class Case { Upper, Lower, AsTyped };

// Upper when every cased letter of every answer is a capital, Lower when
// every one is small; a crossword of both, or of no cased letter, AsTyped.
Case of(const WordList& words);

// A typed letter in that case. A letter whose other case is not one letter
// (ß becomes SS) stays as typed: a cell holds one.
QString apply(Case letterCase, const QString& typed);

} // namespace AnswerCase
