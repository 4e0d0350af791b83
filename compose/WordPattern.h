#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// What the author asks for: letters, "?" or "." for exactly one letter,
// "*" for any run of letters, none included. Letter case does not matter,
// and Е also stands for Ё (a word may be written either way; a pattern with
// Ё asks for Ё).
class WordPattern
{
public:
    // Throws GrivloError with a message that says what is wrong: nothing at
    // all, or a character that is neither a letter nor a wildcard.
    static WordPattern parse(const QString& text);

    // The pattern as it is matched: capitals, "?" for "." and one "*" for a
    // run of them.
    const QString& text() const { return text_; }

    bool hasStar() const { return segments_.size() > 1; }
    // Letters a word has at least (every letter and "?").
    int minLength() const { return minLength_; }

    // The letters and "?" before the first "*" (all of them without one),
    // and after the last "*" (empty without one).
    QStringView head() const { return segments_.front(); }
    QStringView tail() const { return hasStar() ? QStringView(segments_.back()) : QStringView(); }

    // Whether a word in capitals fits.
    bool matches(QStringView word) const;

    // One pattern character against one letter of a word.
    static bool fits(QChar pattern, QChar letter)
    {
        return pattern == letter || pattern == QLatin1Char('?') || (pattern == u'Е' && letter == u'Ё');
    }

private:
    QString text_;
    std::vector<QString> segments_; // the runs between "*"; one when there is none
    int minLength_ = 0;
};

// A word as the lists keep it: each character in capitals, one for one (so
// that no letter turns into two), composed (a Й typed as И and a breve is
// one letter).
QString capitalWord(const QString& word);
