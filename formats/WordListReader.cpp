/*
 * Turns a teacher's word list into entries: decode picks UTF-8 or Windows-1251, parse splits the
 * text into lines and cuts each at its first separator, and read chains the two. Any bad line
 * throws ListError naming that line and stops the whole list. A list with no entries throws
 * GrivloError.
 */
#include "WordListReader.h"

#include "AnsiCodec.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace WordListReader {
namespace {

    // A letter the slot file can hold: one of Windows-1251's letters, which
    // are Cyrillic, Latin and a few more.
    bool storable(QChar letter)
    {
        // The code page's encoder writes "?" for a character it lacks, so a letter is storable
        // when its encoding is anything else.
        return AnsiCodec::encode(QString(letter)) != "?";
    }

    QString quoted(const QString& text)
    {
        return QStringLiteral("«%1»").arg(text);
    }

    // Where the word ends and the clue begins: the first tab, colon or dash.
    qsizetype separatorAt(const QString& line)
    {
        // The earliest tab, colon, hyphen, em dash or en dash wins. In "кот - зверь: домашний" the
        // word is «кот» and the clue «зверь: домашний» keeps its colon.
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c == u'\t' || c == u':' || c == u'-' || c == QChar(0x2014) || c == QChar(0x2013))
                return i;
        }
        return -1;
    }

    [[noreturn]] void fail(int line, const QString& problem)
    {
        throw ListError(line, problem);
    }

    QString checkedWord(const QString& word, int line)
    {
        if (word.isEmpty())
            fail(line, QStringLiteral("нет слова перед вопросом"));
        // Spaces are checked over the whole word before letters, so "два слова" is reported as two
        // words rather than as a space that is not a letter.
        for (const QChar c : word) {
            if (c.isSpace())
                fail(line, QStringLiteral("%1 — это два слова, а нужно одно").arg(quoted(word)));
        }
        for (const QChar c : word) {
            if (!c.isLetter())
                fail(line, QStringLiteral("в слове %1 знак %2 — не буква").arg(quoted(word), quoted(QString(c))));
            if (!storable(c)) {
                fail(line,
                     QStringLiteral("букву %1 в слове %2 нельзя сохранить в кроссворде (Windows-1251)")
                         .arg(quoted(QString(c)), quoted(word)));
            }
        }
        // Length is checked last, so a one-character non-letter reports the bad sign, not the
        // length.
        if (word.size() < 2)
            fail(line, QStringLiteral("в слове %1 меньше двух букв").arg(quoted(word)));
        return word;
    }

} // namespace

ListError::ListError(int line, const QString& problem)
    : GrivloError(QStringLiteral("Строка %1: %2").arg(line).arg(problem))
    , line_(line)
{ }

QString decode(const QByteArray& bytes)
{
    // Stateless decoding sets hasError on any invalid sequence, so bytes that are not wholly valid
    // UTF-8 are read as Windows-1251 instead.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return AnsiCodec::decode(bytes);
    // A leading U+FEFF left in the text is removed so it cannot join the first word.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QList<Entry> parse(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    // A letter typed as a base and a combining accent («й» from «и» and a
    // breve) is one letter of the code page.
    const QStringList lines = text.normalized(QString::NormalizationForm_C).split(lineEnd);
    QList<Entry> entries;
    QHash<QString, int> seen; // the word in upper case, its line
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = int(i + 1);
        const QString trimmed = lines.at(i).trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const qsizetype at = separatorAt(trimmed);
        if (at < 0) {
            // With no separator, a line holding whitespace is taken as a word and clue missing
            // their separator, and a single token as a word without a clue.
            if (trimmed.contains(QRegularExpression(QStringLiteral("\\s")))) {
                fail(line,
                     QStringLiteral("нет знака между словом и вопросом: поставьте табуляцию, тире или "
                                    "двоеточие"));
            }
            fail(line, QStringLiteral("у слова %1 нет вопроса").arg(quoted(trimmed)));
        }
        Entry entry;
        entry.line = line;
        entry.word = checkedWord(trimmed.left(at).trimmed(), line);
        entry.clue = trimmed.mid(at + 1).trimmed();
        if (entry.clue.isEmpty())
            fail(line, QStringLiteral("у слова %1 нет вопроса").arg(quoted(entry.word)));
        const QString key = entry.word.toUpper();
        if (const auto it = seen.constFind(key); it != seen.constEnd())
            fail(line, QStringLiteral("слово %1 уже было в строке %2").arg(quoted(entry.word)).arg(*it));
        seen.insert(key, line);
        entries.append(entry);
    }
    if (entries.isEmpty())
        throw GrivloError(QStringLiteral("В списке нет ни одного слова"));
    return entries;
}

QList<Entry> read(const QByteArray& bytes)
{
    return parse(decode(bytes));
}

} // namespace WordListReader
