#include "Scrambler.h"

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

} // namespace

bool EncodeBuffer(const quint8* source, qint64 length, quint8* destination, qint64 capacity, TScrambleKey key)
{
    return transform<Direction::Encode>(source, length, destination, capacity, key);
}

bool DecodeBuffer(const quint8* source, qint64 length, quint8* destination, qint64 capacity, TScrambleKey key)
{
    return transform<Direction::Decode>(source, length, destination, capacity, key);
}

QByteArray scrambleSlotBytes(const QByteArray& plain)
{
    QByteArray out(plain.size(), Qt::Uninitialized);
    EncodeBuffer(reinterpret_cast<const quint8*>(plain.constData()), plain.size(),
                 reinterpret_cast<quint8*>(out.data()), out.size(), SlotFileKey);
    return out;
}

QByteArray descrambleSlotBytes(const QByteArray& stored)
{
    QByteArray out(stored.size(), Qt::Uninitialized);
    DecodeBuffer(reinterpret_cast<const quint8*>(stored.constData()), stored.size(),
                 reinterpret_cast<quint8*>(out.data()), out.size(), SlotFileKey);
    return out;
}
