#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What a slot held at one moment: no file, or a file told apart from any
// other by its size, its time of change and a hash of its bytes. A window
// that will save into a slot keeps the one it started from, so that a save
// never replaces a crossword it has not seen (one imported, or saved by
// another copy of Grivlo, meanwhile).
struct SlotIdentity
{
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;

    // The slot file at the program's path, as it is on disk now. A file that
    // cannot be read is told apart by its size and time alone.
    static SlotIdentity of(const QString& programPath);

    friend bool operator==(const SlotIdentity&, const SlotIdentity&) = default;
};

namespace SlotFile {

// The slot number (1 to 10) whose path the program's path names, or 0.
int slotNumber(const QString& programPath);

// The slots whose file does not exist now, in slot order.
QList<int> emptySlots();

} // namespace SlotFile
