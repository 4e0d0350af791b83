#include "IpuzHtmlText.h"

#include <QHash>

#include <optional>

namespace Ipuz {

// ipuz texts may hold a little HTML, so a plain "<" or "&" is written as an
// entity and comes back as itself.
QString escapeHtml(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (ch == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (ch == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += ch;
    }
    return out;
}

namespace {

    // Named entities that clues use; the rest come as numbers.
    const QHash<QString, char32_t>& namedEntities()
    {
        static const QHash<QString, char32_t> entities{
            {QStringLiteral("amp"), U'&'},     {QStringLiteral("lt"), U'<'},       {QStringLiteral("gt"), U'>'},
            {QStringLiteral("quot"), U'"'},    {QStringLiteral("apos"), U'\''},    {QStringLiteral("nbsp"), 0xA0},
            {QStringLiteral("shy"), 0xAD},     {QStringLiteral("laquo"), 0xAB},    {QStringLiteral("raquo"), 0xBB},
            {QStringLiteral("copy"), 0xA9},    {QStringLiteral("reg"), 0xAE},      {QStringLiteral("deg"), 0xB0},
            {QStringLiteral("plusmn"), 0xB1},  {QStringLiteral("middot"), 0xB7},   {QStringLiteral("sect"), 0xA7},
            {QStringLiteral("para"), 0xB6},    {QStringLiteral("times"), 0xD7},    {QStringLiteral("ndash"), 0x2013},
            {QStringLiteral("mdash"), 0x2014}, {QStringLiteral("lsquo"), 0x2018},  {QStringLiteral("rsquo"), 0x2019},
            {QStringLiteral("sbquo"), 0x201A}, {QStringLiteral("ldquo"), 0x201C},  {QStringLiteral("rdquo"), 0x201D},
            {QStringLiteral("bdquo"), 0x201E}, {QStringLiteral("bull"), 0x2022},   {QStringLiteral("hellip"), 0x2026},
            {QStringLiteral("euro"), 0x20AC},  {QStringLiteral("numero"), 0x2116}, {QStringLiteral("trade"), 0x2122},
        };
        return entities;
    }

    // NUL, BEL, ESC, DEL and the other control codes, and the invisible
    // format marks (zero-width space, direction marks, a byte-order mark)
    // but the soft hyphen, which Windows-1251 has: none is text to a reader,
    // and a control code would reach the slot file, the paper and the page.
    bool isInvisibleControl(char32_t code)
    {
        if (code == 0xAD)
            return false;
        const QChar::Category category = QChar::category(code);
        return category == QChar::Other_Control || category == QChar::Other_Format;
    }

    std::optional<char32_t> entityValue(QStringView name)
    {
        if (name.startsWith(QLatin1Char('#'))) {
            const bool hex = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'));
            bool ok = false;
            const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                return std::nullopt;
            return char32_t(code);
        }
        const auto it = namedEntities().constFind(name.toString());
        if (it == namedEntities().constEnd())
            return std::nullopt;
        return *it;
    }

} // namespace

QString plainText(const QString& html)
{
    QString out;
    out.reserve(html.size());
    bool closingAhead = true; // false once no ">" follows: every "<" after is text
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar ch = html.at(i);
        // A tag starts with a letter, "/" or "!"; "1 < 2" is text.
        const QChar next = i + 1 < html.size() ? html.at(i + 1) : QChar();
        if (ch == QLatin1Char('<') && closingAhead
            && (next.isLetter() || next == QLatin1Char('/') || next == QLatin1Char('!'))) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i + 1);
            if (end < 0) {
                closingAhead = false;
                out += ch;
                continue;
            }
            // A tag that breaks the line leaves a blank, so words stay apart.
            const QString name = html.mid(i + 1, qMin<qsizetype>(end - i - 1, 8)).toLower();
            if (name.startsWith(QStringLiteral("br")) || name.startsWith(QStringLiteral("p"))
                || name.startsWith(QStringLiteral("/p")) || name.startsWith(QStringLiteral("div"))
                || name.startsWith(QStringLiteral("/div")) || name.startsWith(QStringLiteral("li")))
                out += QLatin1Char(' ');
            i = end;
            continue;
        }
        if (ch == QLatin1Char('&')) {
            // An entity name is short: looking further would make a long
            // run of "&" quadratic.
            const qsizetype semicolon = QStringView(html).mid(i + 1, 12).indexOf(QLatin1Char(';'));
            const qsizetype end = semicolon < 0 ? -1 : i + 1 + semicolon;
            if (end > i + 1) {
                if (const std::optional<char32_t> code = entityValue(QStringView(html).mid(i + 1, end - i - 1))) {
                    // "&#10;" breaks the line as a line end does: a blank.
                    const bool lineBreak = *code == U'\r' || *code == U'\n' || *code == U'\t';
                    if (lineBreak)
                        out += QLatin1Char(' ');
                    else if (!isInvisibleControl(*code))
                        out += QString::fromUcs4(&*code, 1);
                    i = end;
                    continue;
                }
            }
        }
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n') || ch == QLatin1Char('\t'))
            out += QLatin1Char(' ');
        else if (isInvisibleControl(ch.unicode()))
            continue;
        else if (ch.isHighSurrogate() && i + 1 < html.size() && html.at(i + 1).isLowSurrogate())
            out += html.mid(i++, 2);
        else if (ch.isSurrogate()) // half a character: JSON allows it, UTF-8 cannot hold it
            out += QChar(QChar::ReplacementCharacter);
        else
            out += ch;
    }
    return out;
}

} // namespace Ipuz
