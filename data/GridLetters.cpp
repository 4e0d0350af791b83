#include "GridLetters.h"

GridLetters::GridLetters(QObject* parent)
    : QObject(parent)
{ }

void GridLetters::clear()
{
    if (cells_.empty())
        return;
    cells_.clear();
    cells_.shrink_to_fit();
    emit cleared();
}

qint32 GridLetters::append(bool standing)
{
    Cell cell;
    cell.standing = standing;
    cells_.push_back(cell);
    return qint32(cells_.size() - 1);
}

void GridLetters::setStanding(qint64 tag, bool standing)
{
    if (!isCell(tag) || cells_[size_t(tag)].standing == standing)
        return;
    cells_[size_t(tag)] = Cell();
    cells_[size_t(tag)].standing = standing;
    emit standingChanged(qint32(tag));
}

QString GridLetters::letter(qint64 tag) const
{
    return hasLetter(tag) ? QString(QChar(cells_[size_t(tag)].letter)) : QString();
}

bool GridLetters::setLetter(qint64 tag, const QString& letter)
{
    if (!stands(tag))
        return false;
    const char16_t kept = letter.isEmpty() ? 0 : letter.front().unicode();
    Cell& cell = cells_[size_t(tag)];
    if (cell.letter == kept)
        return true;
    const QString before = this->letter(tag);
    cell.letter = kept;
    emit letterChanged(qint32(tag), before);
    return true;
}

void GridLetters::setVerdict(qint64 tag, Verdict verdict)
{
    if (!stands(tag))
        return;
    Cell& cell = cells_[size_t(tag)];
    if (cell.verdict == verdict && !cell.revealed)
        return;
    cell.verdict = verdict;
    cell.revealed = false;
    emit markChanged(qint32(tag));
}

void GridLetters::setRevealed(qint64 tag, bool revealed)
{
    if (!stands(tag))
        return;
    Cell& cell = cells_[size_t(tag)];
    if (cell.revealed == revealed && (!revealed || cell.verdict == Verdict::None))
        return;
    cell.revealed = revealed;
    if (revealed)
        cell.verdict = Verdict::None;
    emit markChanged(qint32(tag));
}
