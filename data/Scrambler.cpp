#include "Scrambler.h"

#include "GrivloError.h"
#include "Limits.h"
#include "Product.h"
#include "SafeFile.h"
#include "WinPath.h"

#include <QByteArray>

namespace {

enum class Direction { Encode, Decode };

template <Direction direction>
bool transform(const quint8* source, qint64 length, quint8* destination, qint64 capacity, TScrambleKey key)
{
    if (capacity != length)
        return false;
    quint16 running = key.StartValue;
    for (qint64 i = 0; i < length; ++i) {
        const quint8 in = source[i];
        const quint8 out = in ^ quint8(running >> 8);
        destination[i] = out;
        // Both directions feed the plain byte back, so each undoes the other.
        const quint8 plain = direction == Direction::Encode ? in : out;
        running = quint16(quint16((plain + (running & 0xFF)) & 0xFF) * key.Multiplier + key.Addend);
    }
    return true;
}

ScrambleFailureHandler& failureHandler()
{
    static ScrambleFailureHandler handler;
    return handler;
}

void transformInPlace(const QString& path, bool encode)
{
    const TScrambleKey key = SlotFileKey;
    if (!TransformFile(path, path, key, encode)) {
        if (failureHandler())
            failureHandler()();
        else
            throw GrivloError(scrambleFailureMessage());
    }
}

} // namespace

bool EncodeBuffer(const quint8* source, qint64 length, quint8* destination, qint64 capacity, TScrambleKey key)
{
    return transform<Direction::Encode>(source, length, destination, capacity, key);
}

bool DecodeBuffer(const quint8* source, qint64 length, quint8* destination, qint64 capacity, TScrambleKey key)
{
    return transform<Direction::Decode>(source, length, destination, capacity, key);
}

bool TransformFile(const QString& source, const QString& destination, TScrambleKey key, bool encode)
{
    const QByteArray input
        = SafeFile::readAll(WinPath::resolve(source), Limits::MaxSlotFileBytes, SafeFile::Style::Stream);
    QByteArray output(input.size(), Qt::Uninitialized);
    const auto* in = reinterpret_cast<const quint8*>(input.constData());
    auto* out = reinterpret_cast<quint8*>(output.data());
    const bool ok = encode ? EncodeBuffer(in, input.size(), out, output.size(), key)
                           : DecodeBuffer(in, input.size(), out, output.size(), key);
    SafeFile::replaceContents(WinPath::resolve(destination), output, SafeFile::Style::Stream);
    return ok;
}

void EncodeFile(const QString& path)
{
    transformInPlace(path, true);
}

void DecodeFile(const QString& path)
{
    transformInPlace(path, false);
}

void setScrambleFailureHandler(ScrambleFailureHandler handler)
{
    failureHandler() = std::move(handler);
}

QString scrambleFailureMessage()
{
    return QStringLiteral("Ошибка! Сообщите по адресу ") + Product::contactAddress();
}
