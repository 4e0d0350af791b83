#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// The byte cipher that keeps slot files unreadable on disk. It keeps a file's
// length and adds no marker, so nothing tells whether a file is scrambled:
// every caller descrambles and scrambles in a fixed order.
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

// Reads a whole file, transforms it and writes the result to `destination`,
// which is replaced only once all of it is written. Paths are the program's
// own (backslashes, any letter case). File errors are thrown.
bool TransformFile(const QString& source, const QString& destination, TScrambleKey key, bool encode);

// Scramble and descramble a slot file in place with the slot file key. A
// failed transform is reported by the failure handler below.
void EncodeFile(const QString& path);
void DecodeFile(const QString& path);

// What EncodeFile and DecodeFile do when the transform fails: the shell
// shows "Ошибка! Сообщите по адресу ..." and closes the main menu.
using ScrambleFailureHandler = std::function<void()>;
void setScrambleFailureHandler(ScrambleFailureHandler handler);
QString scrambleFailureMessage();
