/*
 * Snapshots a slot file as its existence, size, change time and SHA-256 of its bytes, and matches
 * program paths against the ten slot paths.
 */
#include "SlotIdentity.h"

#include "Limits.h"
#include "SlotFile.h"
#include "WinPath.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

SlotIdentity SlotIdentity::of(const QString& programPath)
{
    SlotIdentity identity;
    const QString path = WinPath::resolve(programPath);
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return identity;
    identity.exists = true;
    identity.size = info.size();
    identity.modified = info.lastModified();
    QFile file(path);
    // When the file is over the size limit or cannot be opened, the hash stays empty, and only
    // size and time tell two files apart.
    if (info.size() <= Limits::MaxSlotFileBytes && file.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (hash.addData(&file))
            identity.hash = hash.result();
    }
    return identity;
}

namespace SlotFile {

int slotNumber(const QString& programPath)
{
    for (int slot = 1; slot <= SlotCount; ++slot) {
        // Letter case is ignored, so "data\crosswords\crossword1.txt" still gives slot 1.
        if (programPath.compare(slotPath(slot), Qt::CaseInsensitive) == 0)
            return slot;
    }
    return 0;
}

QList<int> emptySlots()
{
    QList<int> empty;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (!WinPath::fileExists(slotPath(slot)))
            empty << slot;
    }
    return empty;
}

} // namespace SlotFile
