#include "AnsiCodec.h"

#include <QHash>
#include <QStringList>

#include <array>

namespace AnsiCodec {
namespace {

    // The upper half of the code page, bytes 80 to FF; the lower half is
    // ASCII. Byte 98, which the code page leaves unassigned, reads as U+0098,
    // as Qt's converter reads it where ICU is there. Grivlo carries its own
    // table because Qt for Windows comes without ICU, and without it Qt knows
    // no named code page at all.
    constexpr std::array<char16_t, 128> UpperHalf{
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
        0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
        0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
        0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
        0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
        0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
        0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
        0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
        0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
        0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
        0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
        0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
        0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
        0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
        0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    };

    constexpr char16_t charOf(uchar byte)
    {
        return byte < 0x80 ? char16_t(byte) : UpperHalf[size_t(byte - 0x80)];
    }

    // Every character the code page can represent, with its byte, so that
    // every lacking character is found before anything is written.
    const QHash<char32_t, char>& encodeTable()
    {
        static const QHash<char32_t, char> table = [] {
            QHash<char32_t, char> map;
            map.reserve(256);
            for (int b = 0; b < 256; ++b)
                map.insert(charOf(uchar(b)), char(b));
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
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(charOf(uchar(byte)));
    return text;
}

} // namespace AnsiCodec
