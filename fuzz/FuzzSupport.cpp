/*
 * Gives fuzz targets a temporary folder with a DATA/CROSSWORDS subfolder holding one slot file.
 * Helpers write and read that file and check that the folder holds only that file, with the
 * expected bytes. fail prints to stderr and aborts, so the fuzzer records a finding. workFolder
 * makes the folder on first use, and every other helper goes through it.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {
namespace {

    const QString CrosswordFolder = QStringLiteral("DATA/CROSSWORDS");
    const QString SlotName = QStringLiteral("Crossword1.txt");

    // Made on first use and removed when the process returns from main. A
    // fuzzer that stops on a finding or on time leaves it behind, which is
    // why scripts/fuzz points TMPDIR at a folder of its own.
    const QTemporaryDir& workFolder()
    {
        static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/grivlo-fuzz-XXXXXX"));
        // Both statics are set up once; when the folders cannot be made, every call aborts through
        // fail.
        static const bool ready = dir.isValid() && QDir(dir.path()).mkpath(CrosswordFolder);
        if (!ready)
            fail("cannot make a temporary folder below %s", qPrintable(QDir::tempPath()));
        return dir;
    }

    QString folderOnDisk()
    {
        return workFolder().filePath(CrosswordFolder);
    }

} // namespace

QByteArray input(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString slotPath()
{
    // The part after the temporary folder uses backslashes, in the form of the program's own slot
    // paths, while slotFileOnDisk names the file with forward slashes for direct access.
    static const QString path = workFolder().path() + QStringLiteral("/DATA\\CROSSWORDS\\") + SlotName;
    return path;
}

QString slotFileOnDisk()
{
    return folderOnDisk() + QLatin1Char('/') + SlotName;
}

void writeSlotFile(const QByteArray& bytes)
{
    QFile file(slotFileOnDisk());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
}

QByteArray slotFileBytes()
{
    QFile file(slotFileOnDisk());
    if (!file.open(QIODevice::ReadOnly))
        fail("the slot file is gone: %s", qPrintable(file.errorString()));
    return file.readAll();
}

void expectSlotFileIs(const QByteArray& expected, const char* when)
{
    const QStringList entries
        = QDir(folderOnDisk()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Any extra entry, hidden or system files included, fails the check, such as a temporary file
    // left beside the slot.
    if (entries != QStringList{SlotName})
        fail("%s the crossword folder holds [%s]", when, qPrintable(entries.join(QStringLiteral(", "))));
    const QByteArray actual = slotFileBytes();
    if (actual != expected) {
        // Only the sizes are printed, since the bytes may be scrambled binary.
        fail("%s the slot file differs from what it was (%lld bytes on disk, %lld expected)", when,
             static_cast<long long>(actual.size()), static_cast<long long>(expected.size()));
    }
}

void fail(const char* format, ...)
{
    std::fputs("FUZZ CHECK FAILED: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}

} // namespace Fuzz
