#include "AnsiCodec.h"

#include "GrivloError.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringList>

#include <array>
#include <optional>

namespace AnsiCodec {
namespace {

    QStringDecoder codePageDecoder()
    {
        QStringDecoder decoder("windows-1251");
        if (!decoder.isValid())
            throw GrivloError(QStringLiteral("Кодовая страница Windows-1251 недоступна"));
        return decoder;
    }

    // Qt knows the code page; the table of what it can represent is read
    // off its decoder once, so that every lacking character is found before
    // anything is written.
    const QHash<char32_t, char>& encodeTable()
    {
        static const QHash<char32_t, char> table = [] {
            QStringDecoder decoder = codePageDecoder();
            QHash<char32_t, char> map;
            for (int b = 0; b < 256; ++b) {
                const char byte = char(b);
                const QString ch = decoder.decode(QByteArrayView(&byte, 1));
                decoder.resetState();
                if (ch.size() == 1 && ch.at(0) != QChar::ReplacementCharacter)
                    map.insert(ch.at(0).unicode(), byte);
            }
            return map;
        }();
        return table;
    }

    bool representable(QStringView text)
    {
        const auto& table = encodeTable();
        for (const QChar ch : text) {
            if (ch.isSurrogate() || !table.contains(ch.unicode()))
                return false;
        }
        return true;
    }

    // Where neither the code page nor a compatibility decomposition has the
    // character: signs of arithmetic, dashes and quotes of other forms,
    // spaces of other widths.
    const QHash<char32_t, QString>& equivalents()
    {
        static const QHash<char32_t, QString> table{
            {U'×', QStringLiteral("x")},      {U'÷', QStringLiteral(":")},  {U'−', QStringLiteral("-")},
            {U'∙', QStringLiteral("·")},      {U'⋅', QStringLiteral("·")},  {U'≤', QStringLiteral("<=")},
            {U'≥', QStringLiteral(">=")},     {U'≠', QStringLiteral("!=")}, {U'≈', QStringLiteral("~")},
            {U'‐', QStringLiteral("-")},      {U'‑', QStringLiteral("-")},  {U'‒', QStringLiteral("–")},
            {U'―', QStringLiteral("—")},      {U'⁓', QStringLiteral("~")},  {U'‛', QStringLiteral("'")},
            {U'‟', QStringLiteral("\"")},     {U'′', QStringLiteral("'")},  {U'″', QStringLiteral("\"")},
            {U'⟨', QStringLiteral("<")},      {U'⟩', QStringLiteral(">")},  {U'「', QStringLiteral("«")},
            {U'」', QStringLiteral("»")},     {U'→', QStringLiteral("->")}, {U'←', QStringLiteral("<-")},
            {U'ß', QStringLiteral("ss")},     {U'æ', QStringLiteral("ae")}, {U'Æ', QStringLiteral("AE")},
            {U'œ', QStringLiteral("oe")},     {U'Œ', QStringLiteral("OE")}, {U'ø', QStringLiteral("o")},
            {U'Ø', QStringLiteral("O")},      {U'ł', QStringLiteral("l")},  {U'Ł', QStringLiteral("L")},
            {U'đ', QStringLiteral("d")},      {U'Đ', QStringLiteral("D")},  {U'ı', QStringLiteral("i")},
            {U'⁄', QStringLiteral("/")},      {U'∕', QStringLiteral("/")},  {U'\u2028', QStringLiteral(" ")},
            {U'\u2029', QStringLiteral(" ")},
        };
        return table;
    }

    // The character's close equivalent, or "?".
    QString equivalent(char32_t codePoint)
    {
        const auto known = equivalents().constFind(codePoint);
        if (known != equivalents().constEnd())
            return *known;
        // "é" is "e" and a combining accent, "ﬁ" is "f" and "i", a full-width
        // "Ａ" is "A", a thin space a space: keep what the code page has once
        // the marks are dropped.
        // "½" is "1", a fraction slash and "2".
        const QString decomposed = QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_KD);
        if (decomposed == QString::fromUcs4(&codePoint, 1))
            return QStringLiteral("?");
        QString base;
        for (const QChar ch : decomposed) {
            if (ch.category() == QChar::Mark_NonSpacing || ch.category() == QChar::Mark_Enclosing)
                continue;
            if (representable(QStringView(&ch, 1)))
                base += ch;
            else if (const auto part = equivalents().constFind(ch.unicode()); part != equivalents().constEnd())
                base += *part;
            else
                return QStringLiteral("?");
        }
        return base.isEmpty() ? QStringLiteral("?") : base;
    }

} // namespace

void Replacements::add(const QString& from, const QString& to)
{
    ++count_;
    for (Change& change : changes_) {
        if (change.from == from) {
            ++change.times;
            return;
        }
    }
    changes_.append({from, to, 1});
}

QString Replacements::summary() const
{
    if (count_ == 0)
        return {};
    QStringList parts;
    for (const Change& change : changes_) {
        QString part = QStringLiteral("«%1» на «%2»").arg(change.from, change.to);
        if (change.times > 1)
            part += QStringLiteral(" (%1)").arg(change.times);
        parts << part;
    }
    // 1 символ, 2–4 символа, 5–20 символов, 21 символ ...
    const int lastTwo = count_ % 100;
    const int last = count_ % 10;
    const QString noun = lastTwo >= 11 && lastTwo <= 14 ? QStringLiteral("символов")
        : last == 1                                     ? QStringLiteral("символ")
        : last >= 2 && last <= 4                        ? QStringLiteral("символа")
                                                        : QStringLiteral("символов");
    const bool one = last == 1 && lastTwo != 11;
    return QStringLiteral("%1 %2 %3, %4 нет в Windows-1251: %5")
        .arg(one ? QStringLiteral("Заменён") : QStringLiteral("Заменено"), QString::number(count_), noun,
             one ? QStringLiteral("которого") : QStringLiteral("которых"), parts.join(QStringLiteral(", ")));
}

QString fitted(const QString& text, Replacements* replaced)
{
    const auto& table = encodeTable();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t codePoint = text.at(i).unicode();
        qsizetype length = 1;
        if (QChar::isHighSurrogate(codePoint) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            length = 2;
        }
        if (table.contains(codePoint)) {
            out += text.at(i);
        } else {
            const QString to = equivalent(codePoint);
            out += to;
            if (replaced)
                replaced->add(text.mid(i, length), to);
        }
        i += length - 1;
    }
    return out;
}

QByteArray encode(const QString& text)
{
    const auto& table = encodeTable();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t codePoint = text.at(i).unicode();
        if (QChar::isHighSurrogate(codePoint) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const auto it = table.constFind(codePoint);
        out.append(it == table.constEnd() ? '?' : *it);
    }
    return out;
}

QString decode(const QByteArray& bytes)
{
    // The code page is stateless, one character a byte: a table read off
    // Qt's decoder once decodes as it does, without opening the converter
    // anew for each of the thousands of lines a slot file has.
    static const std::optional<std::array<char16_t, 256>> table = []() -> std::optional<std::array<char16_t, 256>> {
        QStringDecoder decoder = codePageDecoder();
        std::array<char16_t, 256> chars{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString ch = decoder.decode(QByteArrayView(&byte, 1));
            decoder.resetState();
            if (ch.size() != 1)
                return std::nullopt;
            chars[size_t(b)] = ch.at(0).unicode();
        }
        return chars;
    }();
    if (!table)
        return codePageDecoder().decode(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar((*table)[size_t(uchar(byte))]);
    return text;
}

} // namespace AnsiCodec
