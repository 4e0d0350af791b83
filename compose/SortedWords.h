#pragma once

#include "WordPattern.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

// Words in capitals in Russian alphabetical order, Ё sorted with Е (ЁЖ
// between ЕДОК and ЖАБА; of two words that differ only there, the one with
// Е first), letters of other alphabets after Я; each word once. They are
// kept in one string, each followed by a line feed, so that a list costs
// little more than its letters and is stored and read back whole.
class SortedWords
{
public:
    SortedWords() = default;

    // Words already made capitals (capitalWord): sorted, repeats dropped.
    static SortedWords fromWords(std::vector<QString> words);
    // Words as text() gives them: in order, each followed by a line feed.
    // Returns an empty list unless the text is exactly that. `keep` holds
    // what the text's characters live in, when the string does not own them
    // (a file mapped into memory).
    static SortedWords fromText(QString text, std::shared_ptr<const void> keep = {});

    qsizetype size() const { return qsizetype(starts_.size()); }
    bool isEmpty() const { return starts_.empty(); }
    QStringView at(qsizetype i) const
    {
        const qsizetype from = starts_[size_t(i)];
        const qsizetype to = size_t(i) + 1 < starts_.size() ? starts_[size_t(i) + 1] : text_.size();
        return QStringView(text_).mid(from, to - from - 1);
    }
    const QString& text() const { return text_; }

    // The positions of the words that fit, in order, found by trying each.
    std::vector<qint32> scan(const WordPattern& pattern) const;

    // Russian alphabetical order.
    static bool before(QStringView a, QStringView b);

    // The words at `positions` of this list and at `otherPositions` of
    // `other`, in order, each word once.
    QStringList merged(const std::vector<qint32>& positions, const SortedWords& other,
                       const std::vector<qint32>& otherPositions) const;
    // The same, one word at a time.
    void forEachMerged(const std::vector<qint32>& positions, const SortedWords& other,
                       const std::vector<qint32>& otherPositions, const std::function<void(QStringView)>& take) const;

private:
    QString text_;
    std::vector<qint32> starts_;
    std::shared_ptr<const void> keep_;
};
