/*
 * Ties file extensions to crossword readers and writers, and runs the command line's export and
 * import between slots and files. A fixed table lists each format with an optional writer and an
 * optional reader. formatFor picks an entry by suffix, and formatOrThrow turns an unknown suffix
 * or a missing direction into a GrivloError. exportCrossword writes through a QSaveFile, so the
 * target is replaced only after a whole write; exportSlot and importSlot check the slot first.
 * runCommand runs either one, prints notes and errors on stderr and returns the exit code, 0 or 1.
 */
#include "CrosswordExport.h"

#include "CrosswordPages.h"
#include "GrivloError.h"
#include "Ipuz.h"
#include "Limits.h"
#include "ListCrossword.h"
#include "SafeFile.h"
#include "SlotFile.h"
#include "WebPage.h"
#include "WinPath.h"
#include "WordListReader.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace CrosswordExport {
namespace {

    // ipuz carries the answers always: its solution is what an import reads.
    void writeIpuz(const Crossword& crossword, QIODevice& device)
    {
        // A write that comes back short of the whole ipuz text throws with the device's error.
        const QByteArray bytes = Ipuz::write(crossword);
        if (device.write(bytes) != bytes.size())
            throw GrivloError(QStringLiteral("Не удалось записать файл ipuz: %1").arg(device.errorString()));
    }

    // A list of words and clues, laid out as a new crossword titled with the
    // file's name.
    Crossword readWordList(const QByteArray& bytes, const QString& fileName, QStringList& notes)
    {
        // An empty crossword means no word could be laid out, and the message puts that down to
        // length over MaxSide. Words left out of a partial layout become notes for the caller.
        const ListCrossword::Result result = ListCrossword::compose(WordListReader::read(bytes), fileName);
        if (result.crossword.words.isEmpty()) {
            throw GrivloError(
                QStringLiteral("Не уложено ни одного слова: каждое длиннее %1 букв").arg(CrosswordLayout::MaxSide));
        }
        for (const QString& word : result.leftOut)
            notes << QStringLiteral("не уложено: %1").arg(word);
        return result.crossword;
    }

} // namespace

const QList<Format>& formats()
{
    // Built once, on the first call, so the pointers formatFor returns stay valid. pdf and html
    // only write, txt only reads, and ipuz does both; pdf alone uses options.answers.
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
         [](const QByteArray& bytes, const QString& fileName, QStringList&) { return Ipuz::read(bytes, fileName); }},
        {QStringLiteral("txt"), QStringLiteral("Список слов и вопросов"), nullptr, &readWordList},
    };
    return known;
}

const Format* formatFor(const QString& fileName)
{
    // The suffix after the last dot, lower-cased: «Puzzle.IPUZ» matches ipuz, «a.tar.pdf» matches
    // pdf, and a name without a dot matches nothing.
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
        // With this table, reading lists «.ipuz, .txt» and writing lists «.pdf, .html, .ipuz».
        if (readable ? bool(format.read) : bool(format.write))
            names << QLatin1Char('.') + format.extension;
    }
    return names.isEmpty() ? QStringLiteral("(нет)") : names.join(QStringLiteral(", "));
}

QString withExtension(const QString& path, const QString& extension)
{
    const QString ending = QLatin1Char('.') + extension;
    // The match ignores case: «a.PDF» stays as it is, «a» becomes «a.pdf», and «a.txt» becomes
    // «a.txt.pdf».
    return path.endsWith(ending, Qt::CaseInsensitive) ? path : path + ending;
}

namespace {

    const Format& formatOrThrow(const QString& fileName, bool reading)
    {
        const Format* format = formatFor(fileName);
        if (format && (reading ? bool(format->read) : bool(format->write)))
            return *format;
        // A known format lacking the asked direction gets a message naming the direction it has;
        // an unknown suffix gets the list of extensions for the asked direction.
        if (format && !reading) {
            throw GrivloError(
                QStringLiteral("Файлы «.%1» Grivlo только читает, но не записывает").arg(format->extension));
        }
        if (format)
            throw GrivloError(
                QStringLiteral("Файлы «.%1» Grivlo только записывает, но не читает").arg(format->extension));
        throw GrivloError(QStringLiteral("Не знаю, в каком формате %1 «%2»: имя файла должно кончаться на %3")
                              .arg(reading ? QStringLiteral("прочитать") : QStringLiteral("записать"),
                                   QFileInfo(fileName).fileName(), extensionsText(reading)));
    }

    QString unwritable(const QString& target, const QString& reason)
    {
        return QStringLiteral("Не удалось записать файл «%1»: %2").arg(QDir::toNativeSeparators(target), reason);
    }

} // namespace

void exportCrossword(const Crossword& crossword, const QString& target, const Options& options)
{
    const Format& format = formatOrThrow(target, false);
    // QSaveFile writes to a temporary file and replaces the target only at commit.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw GrivloError(unwritable(target, file.errorString()));
    format.write(crossword, file, options); // an error here discards the file
    if (!file.commit())
        throw GrivloError(unwritable(target, file.errorString()));
}

void exportSlot(int slot, const QString& target, const Options& options)
{
    formatOrThrow(target, false); // before the slot is read: a wrong name is the first thing to hear of
    const QString path = SlotFile::slotPath(slot);
    // No slot file means an empty slot, and then nothing is written.
    if (!WinPath::fileExists(path))
        throw GrivloError(QStringLiteral("Слот %1 пуст: в нём нет кроссворда").arg(slot));
    exportCrossword(SlotFile::readCrossword(path), target, options);
}

QStringList importSlot(const QString& source, int slot)
{
    const Format& format = formatOrThrow(source, true);
    const QString path = SlotFile::slotPath(slot);
    // An import never overwrites an occupied slot.
    if (WinPath::fileExists(path))
        throw GrivloError(QStringLiteral("Слот %1 занят: сначала удалите из него кроссворд").arg(slot));
    // At most MaxSlotFileBytes are read. The format's reader gets the name without its last
    // suffix, so «words.list.txt» is passed as «words.list».
    const QByteArray bytes = SafeFile::readAll(source, Limits::MaxSlotFileBytes, SafeFile::Style::Stream);
    QStringList notes;
    const Crossword crossword = format.read(bytes, QFileInfo(source).completeBaseName(), notes);
    SlotFile::storeSlot(path, SlotFile::formatCrossword(crossword));
    return notes;
}

int runCommand(bool isExport, int slot, const QString& file, const Options& options)
{
    try {
        if (isExport) {
            exportSlot(slot, file, options);
        } else {
            // Notes from an import go to stderr one per line, and the run still ends with code 0.
            for (const QString& note : importSlot(file, slot))
                std::fputs(QStringLiteral("%1\n").arg(note).toLocal8Bit().constData(), stderr);
        }
        return 0;
    } catch (const GrivloError& error) {
        std::fputs(QStringLiteral("grivlo: %1\n").arg(error.message()).toLocal8Bit().constData(), stderr);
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
