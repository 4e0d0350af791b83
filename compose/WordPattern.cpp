/*
 * Turns the author's typed pattern into its matched text and the runs of letters and "?" between
 * stars, then matches capitalised words against those runs. parse upper-cases the whole text, maps
 * "." to "?", merges repeated stars and counts each non-star as one required letter. matches uses
 * that count as a length bar, pins the first run to the word's start and the last to its end, then
 * places the middle runs greedily.
 */
#include "WordPattern.h"

#include "GrivloError.h"

namespace {

const QString Rule = QStringLiteral("образец составляют только буквы, «?» или «.» (одна любая буква) "
                                    "и «*» (любое число букв, хоть ни одной)");

// Names a refused character readably: U+0007, for one, reads «знак U+0007».
QString nameOf(QChar c)
{
    if (c == QLatin1Char(' '))
        return QStringLiteral("пробел");
    if (c.isSpace())
        return QStringLiteral("пробельный знак");
    if (c.category() == QChar::Other_Control || c.isSurrogate())
        return QStringLiteral("знак U+%1").arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
    if (c.isDigit())
        return QStringLiteral("цифра «%1»").arg(c);
    return QStringLiteral("«%1»").arg(c);
}

// Does no bounds check, so callers keep at + segment.size() within the word; an empty segment
// always fits.
bool fitsAt(QStringView segment, QStringView word, qsizetype at)
{
    for (qsizetype i = 0; i < segment.size(); ++i) {
        if (!WordPattern::fits(segment[i], word[at + i]))
            return false;
    }
    return true;
}

} // namespace

QString capitalWord(const QString& word)
{
    // Composing first makes a base letter plus combining mark one QChar, and upper-casing QChar by
    // QChar never changes the length.
    QString text = word.normalized(QString::NormalizationForm_C);
    for (QChar& c : text)
        c = c.toUpper();
    return text;
}

WordPattern WordPattern::parse(const QString& text)
{
    const QString capitals = capitalWord(text);
    if (capitals.isEmpty())
        throw GrivloError(QStringLiteral("Образец пуст: %1").arg(Rule));
    WordPattern pattern;
    QString segment;
    for (const QChar c : capitals) {
        if (c == QLatin1Char('*')) {
            // "К**А" gives text "К*А" and runs "К", "А"; a leading star closes an empty first run,
            // so "*К" gives runs "" and "К".
            if (!pattern.text_.endsWith(QLatin1Char('*'))) {
                pattern.text_ += c;
                pattern.segments_.push_back(segment);
                segment.clear();
            }
            continue;
        }
        QChar taken = c;
        if (c == QLatin1Char('.'))
            taken = QLatin1Char('?');
        else if (c != QLatin1Char('?') && (!c.isLetter() || c.isSurrogate()))
            throw GrivloError(QStringLiteral("В образце «%1» есть %2, а %3").arg(text, nameOf(c), Rule));
        pattern.text_ += taken;
        segment += taken;
        ++pattern.minLength_;
    }
    // The last run is pushed even when empty: "К*" gives runs "К" and "", and a starless pattern
    // keeps exactly one run.
    pattern.segments_.push_back(segment);
    return pattern;
}

bool WordPattern::matches(QStringView word) const
{
    if (word.size() < minLength_)
        return false;
    if (!hasStar())
        return word.size() == minLength_ && fitsAt(segments_.front(), word, 0);
    const QStringView first = segments_.front();
    const QStringView last = segments_.back();
    if (!fitsAt(first, word, 0) || !fitsAt(last, word, word.size() - last.size()))
        return false;
    // The runs between stars in order, each as far left as it fits: a run
    // of fixed length that fits further right leaves the next one no more
    // room than the leftmost place does.
    qsizetype from = first.size();
    const qsizetype end = word.size() - last.size();
    for (size_t s = 1; s + 1 < segments_.size(); ++s) {
        const QStringView run = segments_[s];
        qsizetype at = from;
        // For "К*А*Т" on "КОАТ": end is 3, "А" fails at 1 and fits at 2, from becomes 3, so the
        // word matches.
        while (at + run.size() <= end && !fitsAt(run, word, at))
            ++at;
        if (at + run.size() > end)
            return false;
        from = at + run.size();
    }
    return true;
}
