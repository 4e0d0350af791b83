#include "Dictionary.h"

#include "DataFolder.h"
#include "GrivloError.h"
#include <algorithm>

namespace Dictionary {

namespace {

    // The suffix groups of ru_RU.aff (hunspell-ru 7.5) that decline a noun:
    // E the nouns in -ня, -я, -ь of one declension (and comparatives of
    // adjectives, told apart below), F in -ь and -онок, G, I, K, N in every
    // gender with plurals, H and J without, O the irregular ones and those
    // used in the plural only. A, S, X and Z decline adjectives, the rest
    // conjugate verbs.
    constexpr char16_t NounFlags[] = u"EFGHIJKNO";

    bool isNounFlag(QChar flag)
    {
        for (const char16_t n : NounFlags) {
            if (n && flag == QChar(n))
                return true;
        }
        return false;
    }

    bool hasNounFlag(QStringView flags)
    {
        return std::any_of(flags.begin(), flags.end(), isNounFlag);
    }

    bool onlyFlag(QStringView flags, QChar flag)
    {
        for (const QChar f : flags) {
            if (f != flag && isNounFlag(f))
                return false;
        }
        return flags.contains(flag);
    }

    // Whether the bytes are well-formed UTF-8: no stray continuation byte,
    // no sequence cut short, no overlong form, surrogate or code past
    // U+10FFFF.
    bool isUtf8(QByteArrayView bytes)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const auto* end = p + bytes.size();
        while (p < end) {
            const unsigned char b = *p;
            if (b < 0x80) {
                ++p;
                continue;
            }
            int more = 0;
            char32_t code = 0;
            if (b >= 0xC2 && b <= 0xDF) {
                more = 1;
                code = b & 0x1F;
            } else if (b >= 0xE0 && b <= 0xEF) {
                more = 2;
                code = b & 0x0F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                more = 3;
                code = b & 0x07;
            } else {
                return false;
            }
            if (end - p <= more)
                return false;
            for (int i = 1; i <= more; ++i) {
                if ((p[i] & 0xC0) != 0x80)
                    return false;
                code = (code << 6) | (p[i] & 0x3F);
            }
            if ((more == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
                || (more == 3 && (code < 0x10000 || code > 0x10FFFF)))
                return false;
            p += more + 1;
        }
        return true;
    }

    [[noreturn]] void damaged(const QString& why)
    {
        throw GrivloError(why);
    }

} // namespace

QString systemPath()
{
    return DataFolder::shippedDictionary();
}

QString path()
{
    const QString chosen = qEnvironmentVariable("GRIVLO_DICTIONARY");
    return chosen.isEmpty() ? systemPath() : chosen;
}

bool isNoun(QStringView stem, QStringView flags)
{
    if (stem.isEmpty() || !stem.front().isLower() || !hasNounFlag(flags))
        return false;
    // An adjective may also carry E (its comparative in -ей).
    if (flags.contains(u'A'))
        return false;
    // Comparatives (ЧЕРНЕЕ) carry E alone; so do nouns, which never end so.
    if (onlyFlag(flags, u'E') && stem.endsWith(u"ее"))
        return false;
    // Possessive adjectives (ЛИСИЙ) are declined by O alone.
    if (onlyFlag(flags, u'O') && stem.endsWith(u"ий"))
        return false;
    // H alone on a word in -ой or -ей is a noun's instrumental (ЛАПШОЙ),
    // listed for its second form in -ою.
    if (onlyFlag(flags, u'H') && (stem.endsWith(u"ой") || stem.endsWith(u"ей")))
        return false;
    for (const QChar c : stem) {
        if (!c.isLetter())
            return false;
    }
    return true;
}

std::vector<QString> nounStems(const QByteArray& dic)
{
    // Read as bytes: the flags are ASCII, so only the lines of nouns are
    // decoded, and the 3.4 MB file is never held a second time as text.
    if (!isUtf8(dic))
        damaged(QStringLiteral("в нём есть байты не в кодировке UTF-8"));
    QByteArrayView all(dic);
    if (all.startsWith("\xEF\xBB\xBF"))
        all = all.sliced(3);
    qsizetype lineEnd = all.indexOf('\n');
    if (lineEnd < 0)
        lineEnd = all.size();
    bool ok = false;
    const qint64 promised = all.first(lineEnd).trimmed().toLongLong(&ok);
    if (!ok || promised < 0)
        damaged(QStringLiteral("в его первой строке нет числа слов"));

    std::vector<QString> nouns;
    nouns.reserve(size_t(std::min<qint64>(promised, 1 << 20) / 3));
    qint64 entries = 0;
    for (qsizetype from = lineEnd + 1; from < all.size(); from = lineEnd + 1) {
        lineEnd = all.indexOf('\n', from);
        if (lineEnd < 0)
            lineEnd = all.size();
        QByteArrayView line = all.sliced(from, lineEnd - from);
        // Morphological fields, when a dictionary has them, follow a tab.
        if (const qsizetype tab = line.indexOf('\t'); tab >= 0)
            line = line.first(tab);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        ++entries;
        const qsizetype slash = line.indexOf('/');
        if (slash <= 0)
            continue;
        const QByteArrayView flagBytes = line.sliced(slash + 1);
        if (!std::any_of(flagBytes.begin(), flagBytes.end(), [](char f) { return isNounFlag(QLatin1Char(f)); }))
            continue;
        const QString flags = QString::fromLatin1(flagBytes);
        QString stem = QString::fromUtf8(line.first(slash));
        if (isNoun(stem, flags)) {
            for (QChar& c : stem)
                c = c.toUpper();
            nouns.push_back(std::move(stem));
        }
    }
    if (entries < promised)
        damaged(
            QStringLiteral("он обрывается: в первой строке обещано слов %1, а в нём %2").arg(promised).arg(entries));
    return nouns;
}

} // namespace Dictionary
