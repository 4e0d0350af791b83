#include "AnsiCodec.h"

#include "GrivloError.h"

#include <QHash>
#include <QStringDecoder>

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

} // namespace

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
    return codePageDecoder().decode(bytes);
}

} // namespace AnsiCodec
