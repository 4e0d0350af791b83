/*
 * Implements a keyed byte stream cipher. Each byte is XORed with the high byte of a 16-bit running
 * value. That value is then advanced from the plain byte and its own low byte through the key's
 * Multiplier and Addend. Encoding and decoding share one template that differs only in which byte
 * counts as plain. The QByteArray and slot-file helpers wrap it with outputs sized to their
 * inputs.
 */
#include "Scrambler.h"

namespace {

enum class Direction { Encode, Decode };

template <Direction direction>
bool transform(const quint8* source, qint64 length, quint8* destination, qint64 capacity, TScrambleKey key)
{
    // The call is refused before any byte is written. A zero length with zero capacity succeeds
    // and writes nothing.
    if (capacity != length)
        return false;
    quint16 running = key.StartValue;
    for (qint64 i = 0; i < length; ++i) {
        const quint8 in = source[i];
        const quint8 out = in ^ quint8(running >> 8);
        destination[i] = out;
        // Both directions feed the plain byte back, so each undoes the other.
        const quint8 plain = direction == Direction::Encode ? in : out;
        // The sum is cut to 8 bits before the multiply, and the product plus Addend wraps to 16
        // bits. Decoding reaches the same running value only if every earlier byte decoded back to
        // its plain byte.
        running = quint16(quint16((plain + (running & 0xFF)) & 0xFF) * key.Multiplier + key.Addend);
    }
    return true;
}

using BufferRoutine = bool (*)(const quint8*, qint64, quint8*, qint64, TScrambleKey);

// The output is sized to the input, so the routine never refuses it.
QByteArray transformBytes(BufferRoutine routine, const QByteArray& in, TScrambleKey key)
{
    // Every byte is written by the routine, so the array can start uninitialized.
    QByteArray out(in.size(), Qt::Uninitialized);
    routine(reinterpret_cast<const quint8*>(in.constData()), in.size(), reinterpret_cast<quint8*>(out.data()),
            out.size(), key);
    return out;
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

QByteArray encodeBytes(const QByteArray& plain, TScrambleKey key)
{
    return transformBytes(EncodeBuffer, plain, key);
}

QByteArray decodeBytes(const QByteArray& stored, TScrambleKey key)
{
    return transformBytes(DecodeBuffer, stored, key);
}

QByteArray scrambleSlotBytes(const QByteArray& plain)
{
    return encodeBytes(plain, SlotFileKey);
}

QByteArray descrambleSlotBytes(const QByteArray& stored)
{
    return decodeBytes(stored, SlotFileKey);
}
