#pragma once

#include <QByteArray>
#include <QtGlobal>

// The byte cipher that keeps slot files unreadable on disk. It keeps a file's
// length and adds no marker, so nothing tells whether a file is scrambled:
// a file stored without scrambling reads as meaningless bytes.
struct TScrambleKey
{
    quint16 Multiplier = 0;
    quint16 Addend = 0;
    quint16 StartValue = 0;
};

// The key of the slot file format. Changing it makes every stored crossword
// unreadable, so it is part of the format, not a secret.
inline constexpr TScrambleKey SlotFileKey{0x6D2B, 0x3A91, 0xB7E4};

// Scramble or descramble `length` bytes into `destination`; false, writing
// nothing, when the capacity differs from the length. The key is taken by
// value: each call starts again from its StartValue.
bool EncodeBuffer(const quint8* source, qint64 length, quint8* destination, qint64 capacity, TScrambleKey key);
bool DecodeBuffer(const quint8* source, qint64 length, quint8* destination, qint64 capacity, TScrambleKey key);

// The same over a whole byte array, into a new one of the same length (so the
// capacity always matches and nothing can be refused).
QByteArray encodeBytes(const QByteArray& plain, TScrambleKey key);
QByteArray decodeBytes(const QByteArray& stored, TScrambleKey key);

// The whole of a slot file's content with the slot file key: what is stored
// on disk, and what a reader parses. Readers descramble in memory only, so a
// slot file is never rewritten by reading it.
QByteArray scrambleSlotBytes(const QByteArray& plain);
QByteArray descrambleSlotBytes(const QByteArray& stored);
