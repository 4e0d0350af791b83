#pragma once

#include "Crossword.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// A crossword as one web page to solve in a browser: the grid of word cells,
// the clues and the player's three tools, with its styles and script inside,
// so that the file works from a disk or a mail with no network at all.
//
// The page never holds an answer as text: for each word it holds the
// SHA-256 digest of "<salt>:<number>:<answer>" (UTF-8), with a new random salt
// for every page, and the script compares the digest of what the solver typed.
// For the hints («Открыть букву», «Открыть слово») it holds each word's letters
// masked (see hintMask): a hint must show the letter, so a determined reader
// can unmask them; the mask only keeps them from being read off the source
// at a glance.
namespace WebPage {

// What a page is made of: the template with its "{{name}}" places, the style
// and the script.
struct Sources
{
    QString html;
    QString style;
    QString script;
    // The ones built into the program.
    static Sources shipped();
};

// The whole page. `salt` is the page's salt (hex digits); a new random one
// when empty.
QByteArray page(const Crossword& crossword, const QString& salt = {});
// The same from other sources (a test's, with other line ends).
QByteArray page(const Crossword& crossword, const QString& salt, const Sources& sources);

// Writes the page; throws GrivloError when the device refuses the bytes.
void write(const Crossword& crossword, QIODevice& device);

// What the page holds for word `number` (1 for the first word): the digest in
// lower-case hex. The page's script computes the same of the typed letters.
QByteArray answerDigest(const QString& salt, qsizetype number, const QString& answer);

// Word `number`'s letters, one number a letter (a UTF-16 unit): the unit XOR
// the big-endian 16 bits at byte (2k mod 32) of the SHA-256 digest of
// "<salt>:<number>:hint" (UTF-8). The page's script unmasks them the same way.
QList<int> hintMask(const QString& salt, qsizetype number, const QString& answer);

// 32 hex digits from the system's random source.
QString newSalt();

// Text made safe for HTML content and attribute values.
QString escaped(const QString& text);

} // namespace WebPage
