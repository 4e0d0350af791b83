/*
 * Chooses the case of a crossword's answers from their cased letters and folds a typed letter into
 * it.
 */
#include "AnswerCase.h"

namespace AnswerCase {

Case of(const WordList& words)
{
    bool upper = false;
    bool lower = false;
    for (const CW& word : words) {
        for (const QChar c : word.Word) {
            upper = upper || c.isUpper();
            lower = lower || c.isLower();
        }
        // Once both cases have been seen, no later word can change the result, so the scan stops.
        if (upper && lower)
            return Case::AsTyped;
    }
    if (upper)
        return Case::Upper;
    if (lower)
        return Case::Lower;
    return Case::AsTyped;
}

QString apply(Case letterCase, const QString& typed)
{
    QString changed = typed;
    if (letterCase == Case::Upper)
        changed = typed.toUpper();
    else if (letterCase == Case::Lower)
        changed = typed.toLower();
    // A change of length means a letter mapped to several, so the typed text is kept.
    return changed.size() == typed.size() ? changed : typed;
}

} // namespace AnswerCase
