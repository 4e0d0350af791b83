/*
 * Reads a help text file named by its program path, decodes it by a leading byte-order mark or
 * else with AnsiCodec, and returns it with LF line ends and no final line end.
 */
#include "TextDocument.h"

#include "AnsiCodec.h"
#include "SafeFile.h"
#include "WinPath.h"

#include <QStringDecoder>

namespace TextDocument {
namespace {
    // Help texts are a few pages; anything far larger is not one.
    constexpr qint64 MaxTextBytes = 4 * 1024 * 1024;
} // namespace

QString load(const QString& programPath)
{
    const QByteArray data = SafeFile::readAll(WinPath::resolve(programPath), MaxTextBytes);
    QString text;
    if (data.startsWith("\xEF\xBB\xBF")) {
        text = QStringDecoder(QStringDecoder::Utf8).decode(QByteArrayView(data).sliced(3));
    } else if (data.startsWith("\xFF\xFE")) {
        text = QStringDecoder(QStringDecoder::Utf16LE).decode(QByteArrayView(data).sliced(2));
    } else if (data.startsWith("\xFE\xFF")) {
        text = QStringDecoder(QStringDecoder::Utf16BE).decode(QByteArrayView(data).sliced(2));
    } else {
        text = AnsiCodec::decode(data);
    }
    // Only CR LF pairs become LF; a CR on its own stays in the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Just one final LF goes: "a\nb\n\n" comes back as "a\nb\n".
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace TextDocument
