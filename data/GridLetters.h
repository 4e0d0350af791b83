#pragma once

#include <QChar>
#include <QObject>
#include <QString>

#include <vector>

// The letters of a window's grid by cell number, and which cells stand: the
// crossword as the author makes it, or as the solver fills it in. The grid
// paints and edits it, and the maker and the player read and change it here;
// no widget keeps a letter. In the player it also holds what the last check
// found of each letter and which letters were shown on request.
class GridLetters : public QObject
{
    Q_OBJECT
public:
    // What the last check said of the words through a cell: of the last
    // such word in file order.
    enum class Verdict : quint8 { None, Right, Wrong };

    explicit GridLetters(QObject* parent = nullptr);

    // No cells at all.
    void clear();
    // One more cell, empty, standing or not; returns its number.
    qint32 append(bool standing);
    qint32 count() const { return qint32(cells_.size()); }

    // False also for a number of no cell.
    bool stands(qint64 tag) const { return isCell(tag) && cells_[size_t(tag)].standing; }
    // A cell that stops standing loses its letter, its verdict and its mark
    // of a shown letter; one that stands again comes back empty.
    void setStanding(qint64 tag, bool standing);

    // A cell holds one character or none; a cell that does not stand none.
    QString letter(qint64 tag) const;
    QChar letterChar(qint64 tag) const { return isCell(tag) ? QChar(cells_[size_t(tag)].letter) : QChar(); }
    bool hasLetter(qint64 tag) const { return isCell(tag) && cells_[size_t(tag)].letter != 0; }
    // Keeps the first character of `letter`; an empty one empties the cell.
    // False, and nothing changes, for a cell that does not stand.
    bool setLetter(qint64 tag, const QString& letter);

    // A cell's mark is one of the two: a verdict, or a letter shown on
    // request. Setting either takes the other away.
    Verdict verdict(qint64 tag) const { return isCell(tag) ? cells_[size_t(tag)].verdict : Verdict::None; }
    void setVerdict(qint64 tag, Verdict verdict);
    // The letter was shown on request, not found by the solver.
    bool isRevealed(qint64 tag) const { return isCell(tag) && cells_[size_t(tag)].revealed; }
    void setRevealed(qint64 tag, bool revealed);

signals:
    // The letter of a standing cell changed; `before` is the one it held.
    void letterChanged(qint32 tag, const QString& before);
    // A cell's verdict or its mark of a shown letter changed.
    void markChanged(qint32 tag);
    // A cell came to stand or stopped standing.
    void standingChanged(qint32 tag);
    // All cells went (clear).
    void cleared();

private:
    struct Cell
    {
        char16_t letter = 0; // 0: none
        bool standing = false;
        bool revealed = false;
        Verdict verdict = Verdict::None;
    };
    bool isCell(qint64 tag) const { return tag >= 0 && tag < qint64(cells_.size()); }

    std::vector<Cell> cells_;
};
