/*
 * Keeps the table of known formats, each with a writer, a reader or both, and picks one by a file
 * name's last suffix. An export checks the format, writes through a QSaveFile and then commits, so
 * the target changes only when all of it was written. An import checks the format and that the
 * slot is empty, reads the source under a size limit, converts it and stores it as a new slot
 * file. runCommand wraps both for the command line and turns each thrown error into one line on
 * standard error and status 1.
 */
#include "CrosswordExport.h"

#include "Console.h"
#include "CrosswordPages.h"
#include "GrivloError.h"
#include "Ipuz.h"
#include "Limits.h"
#include "ListCrossword.h"
#include "SafeFile.h"
#include "SlotFile.h"
#include "SystemError.h"
#include "WebPage.h"
#include "WinPath.h"
#include "WordListReader.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

namespace CrosswordExport {
namespace {

    // ipuz carries the answers always: its solution is what an import reads.
    void writeIpuz(const Crossword& crossword, QIODevice& device)
    {
        // A short write counts as a failure; the error is cleared first so that the reason given
        // belongs to this write.
        const QByteArray bytes = Ipuz::write(crossword);
        SystemError::clear();
        if (device.write(bytes) != bytes.size())
            throw GrivloError(
                QStringLiteral("Не удалось записать файл ipuz: %1").arg(SystemError::reason(device, SystemError::last(0))));
    }

    // A list of words and clues, laid out as a new crossword titled with the
    // file's name.
    Crossword readWordList(const QByteArray& bytes, const QString& fileName, QStringList& notes)
    {
        const ListCrossword::Result result = ListCrossword::compose(WordListReader::read(bytes), fileName);
        // Words that do not fit are left out rather than refused; only a list with no word placed
        // at all is refused, and each left-out word becomes one note.
        if (result.crossword.words.isEmpty()) {
            throw GrivloError(
                QStringLiteral("Не уложено ни одного слова: каждое длиннее %1 букв").arg(ListLayout::MaxSide));
        }
        for (const QString& word : result.leftOut)
            notes << QStringLiteral("не уложено: %1").arg(word);
        return result.crossword;
    }

} // namespace

const QList<Format>& formats()
{
    // Built once, on the first call, and never changed, so the pointers formatFor returns stay
    // valid; pdf and html are only written, txt is only read, and ipuz is both.
    static const QList<Format> known = {
        {QStringLiteral("pdf"), QStringLiteral("PDF"),
         [](const Crossword& crossword, QIODevice& out, const Options& options) {
             CrosswordPages::writePdf(crossword, options.answers, out);
         },
         nullptr},
        {QStringLiteral("html"),
         QStringLiteral("Веб-страница"),
         [](const Crossword& crossword, QIODevice& device, const Options&) { WebPage::write(crossword, device); },
         {}},
        {QStringLiteral("ipuz"), QStringLiteral("Кроссворд ipuz"),
         [](const Crossword& crossword, QIODevice& device, const Options&) { writeIpuz(crossword, device); },
         [](const QByteArray& bytes, const QString& fileName, QStringList& notes) {
             // The reader records each character of the title or a clue that it had to replace; a
             // non-empty summary reaches the user as one note.
             AnsiCodec::Replacements replaced;
             Crossword crossword = Ipuz::read(bytes, fileName, &replaced);
             if (const QString summary = replaced.summary(); !summary.isEmpty())
                 notes << summary;
             return crossword;
         }},
        {QStringLiteral("txt"), QStringLiteral("Список слов и вопросов"), nullptr, &readWordList},
    };
    return known;
}

const Format* formatFor(const QString& fileName)
{
    // Only the last suffix counts and its case is ignored: "Puzzle.v2.IPUZ" finds ipuz, while a
    // name with no suffix finds nothing.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const Format& format : formats()) {
        if (format.extension == suffix)
            return &format;
    }
    return nullptr;
}

QString extensionsText(bool readable)
{
    QStringList names;
    for (const Format& format : formats()) {
        // With the table as it stands, the default gives ".pdf, .html, .ipuz" and readable gives
        // ".ipuz, .txt".
        if (readable ? bool(format.read) : bool(format.write))
            names << QLatin1Char('.') + format.extension;
    }
    return names.isEmpty() ? QStringLiteral("(нет)") : names.join(QStringLiteral(", "));
}

QString withExtension(const QString& path, const QString& extension)
{
    const QString ending = QLatin1Char('.') + extension;
    // For example "Cross.PDF" with "pdf" stays as it is, while "cross" becomes "cross.pdf".
    return path.endsWith(ending, Qt::CaseInsensitive) ? path : path + ending;
}

namespace {

    const Format& writableFormatOrThrow(const QString& fileName)
    {
        const Format* format = formatFor(fileName);
        if (format && format->write)
            return *format;
        // A known extension that has no writer (txt) gets its own message, so the user learns the
        // file is read-only rather than unknown.
        if (format) {
            throw GrivloError(
                QStringLiteral("Файлы «.%1» Grivlo только читает, но не записывает").arg(format->extension));
        }
        throw GrivloError(QStringLiteral("Не знаю, в каком формате записать «%1»: имя файла должно кончаться на %2")
                              .arg(QFileInfo(fileName).fileName(), extensionsText()));
    }

    const Format& readableFormatOrThrow(const QString& fileName)
    {
        const Format* format = formatFor(fileName);
        if (format && format->read)
            return *format;
        const QString name = QFileInfo(fileName).fileName();
        if (format) {
            throw GrivloError(
                QStringLiteral("Не удаётся импортировать «%1»: файлы .%2 Grivlo только записывает, а читает файлы %3")
                    .arg(name, format->extension, extensionsText(true)));
        }
        throw GrivloError(QStringLiteral("Не удаётся прочитать «%1»: Grivlo импортирует только файлы %2")
                              .arg(name, extensionsText(true)));
    }

    QString unwritable(const QString& target, const QString& reason)
    {
        return QStringLiteral("Не удалось записать файл «%1»: %2").arg(QDir::toNativeSeparators(target), reason);
    }

    // The cause in words, with the errno of the call that failed; a folder
    // that is not there is named.
    QString reasonOf(const QSaveFile& file, const QString& target)
    {
        const int error = SystemError::last(0);
        const QString folder = QFileInfo(target).absolutePath();
        // A missing parent folder is named whether the failed call set ENOENT or set no error at
        // all.
        if ((error == ENOENT || error == 0) && !QFileInfo(folder).isDir())
            return QStringLiteral("нет папки «%1»").arg(QDir::toNativeSeparators(folder));
        // QSaveFile refuses these itself, before any call that sets errno.
        if (error == 0 && QFileInfo(target).isDir())
            return SystemError::reason(EISDIR);
        if (error == 0 && QFileInfo(target).exists() && !QFileInfo(target).isWritable())
            return SystemError::reason(EACCES);
        return SystemError::reason(file, error);
    }

} // namespace

void exportCrossword(const Crossword& crossword, const QString& target, const Options& options)
{
    const Format& format = writableFormatOrThrow(target);
    QSaveFile file(target);
    // Cleared before open and again before commit, so reasonOf sees only the error of the step
    // that just failed.
    SystemError::clear();
    if (!file.open(QIODevice::WriteOnly))
        throw GrivloError(unwritable(target, reasonOf(file, target)));
    format.write(crossword, file, options); // an error here discards the file
    SystemError::clear();
    // commit moves the finished file over the target; when it fails, the old target is left as it
    // was.
    if (!file.commit())
        throw GrivloError(unwritable(target, reasonOf(file, target)));
}

void exportSlot(int slot, const QString& target, const Options& options)
{
    writableFormatOrThrow(target); // before the slot is read: a wrong name is the first thing to hear of
    const QString path = SlotFile::slotPath(slot);
    // An empty slot is told apart from a damaged one before any reading; readCrossword throws for
    // a file it cannot read.
    if (!WinPath::fileExists(path))
        throw GrivloError(QStringLiteral("Слот %1 пуст: в нём нет кроссворда").arg(slot));
    exportCrossword(SlotFile::readCrossword(path), target, options);
}

QStringList importSlot(const QString& source, int slot)
{
    const Format& format = readableFormatOrThrow(source);
    const QString path = SlotFile::slotPath(slot);
    // Built once because the same refusal serves the check before reading and a slot that fills
    // during the import; that check comes before the source is read at all.
    const QString full = QStringLiteral("Слот %1 занят: сначала удалите из него кроссворд").arg(slot);
    if (WinPath::fileExists(path))
        throw GrivloError(full);
    const QByteArray bytes = SafeFile::readAll(source, Limits::MaxSlotFileBytes);
    QStringList notes;
    // completeBaseName drops only the last suffix: "week.12.ipuz" gives the fallback title
    // "week.12".
    const Crossword crossword = format.read(bytes, QFileInfo(source).completeBaseName(), notes);
    try {
        // Filled meanwhile (another import at the same moment): the other
        // crossword stays, this one is refused as into any full slot.
        SlotFile::storeNewSlot(path, SlotFile::formatCrossword(crossword));
    } catch (const SafeFile::AlreadyExists&) {
        throw GrivloError(full);
    }
    return notes;
}

int runCommand(bool isExport, int slot, const QString& file, const Options& options)
{
    try {
        if (isExport) {
            exportSlot(slot, file, options);
        } else {
            // Import notes are printed one per line even on success; an export prints nothing when
            // it succeeds.
            for (const QString& note : importSlot(file, slot))
                Console::write(stderr, QStringLiteral("%1\n").arg(note));
        }
        return 0;
    } catch (const GrivloError& error) {
        Console::write(stderr, QStringLiteral("grivlo: %1\n").arg(error.message()));
        return 1;
    } catch (const std::bad_alloc&) {
        std::fputs("grivlo: Out of memory\n", stderr);
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "grivlo: %s\n", error.what());
        return 1;
    }
}

} // namespace CrosswordExport
