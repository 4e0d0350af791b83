/*
 * Sorts words in Russian order and packs them into one string, each word followed by a line feed,
 * with starts_ holding each word's offset. fromText takes such text back, checking only its shape.
 * forEachMerged walks two ascending position lists side by side, as in the merge step of a merge
 * sort.
 */
#include "SortedWords.h"

#include <algorithm>

namespace {

// А to Я in order, Ё in Е's place; other letters after them by their code.
int primaryRank(QChar c)
{
    const char16_t u = c.unicode();
    // А to Я are consecutive codes, ranked 0 to 31. Ё lies outside that run and takes Е's rank.
    // Any other character ranks 64 plus its code, after every Cyrillic capital.
    if (u >= u'А' && u <= u'Я')
        return u - u'А';
    if (u == u'Ё')
        return u'Е' - u'А';
    return 64 + u;
}

} // namespace

bool SortedWords::before(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    int tie = 0; // the first place where only Е and Ё differ
    for (qsizetype i = 0; i < common; ++i) {
        if (a[i] == b[i])
            continue;
        const int ra = primaryRank(a[i]);
        const int rb = primaryRank(b[i]);
        if (ra != rb)
            return ra < rb;
        if (tie == 0)
            tie = a[i] == u'Е' ? -1 : 1;
    }
    // Where the ranks are equal over the shorter length, the shorter word comes first: ЕЛ before
    // ЕЛЬ.
    if (a.size() != b.size())
        return a.size() < b.size();
    // Identical words give false, as a strict order needs. ЁЖ against ЕДОК is settled earlier: Ё
    // ties with Е, then Д comes before Ж.
    return tie < 0;
}

SortedWords SortedWords::fromWords(std::vector<QString> words)
{
    std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return before(a, b); });
    // After sorting, equal words are neighbours, so unique drops every repeat.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    SortedWords list;
    qsizetype total = 0;
    for (const QString& word : words)
        total += word.size() + 1;
    list.text_.reserve(total);
    list.starts_.reserve(words.size());
    for (const QString& word : words) {
        // An empty word would give an empty line, which fromText refuses.
        if (word.isEmpty())
            continue;
        list.starts_.push_back(qint32(list.text_.size()));
        list.text_ += word;
        list.text_ += QLatin1Char('\n');
    }
    return list;
}

SortedWords SortedWords::fromText(QString text, std::shared_ptr<const void> keep)
{
    SortedWords list;
    // at() drops one character for the feed, so without a final line feed the last word would lose
    // its last letter.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        return {};
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        // The text ends with a line feed, so indexOf always finds one; a feed right at from means
        // an empty word.
        if (end == from)
            return {}; // an empty word
        list.starts_.push_back(qint32(from));
        from = end + 1;
    }
    list.text_ = std::move(text);
    list.keep_ = std::move(keep);
    return list;
}

std::vector<qint32> SortedWords::scan(const WordPattern& pattern) const
{
    std::vector<qint32> found;
    for (qsizetype i = 0; i < size(); ++i) {
        if (pattern.matches(at(i)))
            found.push_back(qint32(i));
    }
    return found;
}

QStringList SortedWords::merged(const std::vector<qint32>& positions, const SortedWords& other,
                                const std::vector<qint32>& otherPositions) const
{
    QStringList words;
    words.reserve(qsizetype(positions.size() + otherPositions.size()));
    forEachMerged(positions, other, otherPositions, [&](QStringView word) { words << word.toString(); });
    return words;
}

void SortedWords::forEachMerged(const std::vector<qint32>& positions, const SortedWords& other,
                                const std::vector<qint32>& otherPositions,
                                const std::function<void(QStringView)>& take) const
{
    size_t i = 0;
    size_t j = 0;
    while (i < positions.size() || j < otherPositions.size()) {
        if (j == otherPositions.size()) {
            take(at(positions[i++]));
        } else if (i == positions.size()) {
            take(other.at(otherPositions[j++]));
        } else {
            const QStringView a = at(positions[i]);
            const QStringView b = other.at(otherPositions[j]);
            if (a == b) {
                take(a);
                ++i;
                ++j;
            } else if (before(a, b)) {
                take(a);
                ++i;
            } else {
                take(b);
                ++j;
            }
        }
    }
}
