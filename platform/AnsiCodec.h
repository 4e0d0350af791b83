#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Slot files and help texts hold 8-bit text in the Cyrillic ANSI code page,
// Windows-1251.
namespace AnsiCodec {

// One byte per character; a character the code page lacks becomes "?".
// (Qt's own encoder would put byte 1A there, which a reader of our files
// takes for the end of the file.)
QByteArray encode(const QString& text);

QString decode(const QByteArray& bytes);

// What fitted() changed: each character replaced, in the order first met,
// with what it became and how often.
class Replacements
{
public:
    void add(const QString& from, const QString& to);
    int count() const { return count_; }
    // One line for the user: «Заменено 3 символа, которых нет в Windows-1251:
    // «×» на «x» (2), «😀» на «?»», or empty when nothing was replaced.
    QString summary() const;

private:
    struct Change
    {
        QString from;
        QString to;
        int times = 0;
    };
    QList<Change> changes_;
    int count_ = 0;
};

// The text with every character the code page lacks replaced by a close
// equivalent that it has ("×" by "x", "é" by "e", "‐" by "-", "ﬁ" by "fi"),
// or by "?" where there is none (an emoji). Each replacement is counted in
// `replaced` when given.
QString fitted(const QString& text, Replacements* replaced = nullptr);

} // namespace AnsiCodec
