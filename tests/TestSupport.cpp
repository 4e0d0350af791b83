#include "TestSupport.h"

#include "Ipuz.h"
#include "SafeFileTesting.h"
#include "Scrambler.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (QFileInfo(source).isDir())
            QDir().mkpath(target);
        else if (!source.contains(QLatin1String("/CROSSWORDS/")))
            QFile::copy(source, target);
    }
}

} // namespace

TempWorkspace::TempWorkspace()
    : previous_(QDir::currentPath())
{
    if (!dir_.isValid())
        qFatal("cannot make a temporary folder");
    copyTree(QStringLiteral(GRIVLO_SOURCE_DIR "/DATA"), dir_.filePath(QStringLiteral("DATA")));
    QDir().mkpath(dir_.filePath(QStringLiteral("DATA/CROSSWORDS")));
    QDir::setCurrent(dir_.path());
}

TempWorkspace::~TempWorkspace()
{
    QDir::setCurrent(previous_);
    // A test that failed before its fault fired must not leave it armed.
    SafeFile::testFaults() = {};
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray fixture(const QString& name)
{
    return readBytes(QStringLiteral(GRIVLO_TEST_DATA "/") + name);
}

QByteArray scrambled(const QByteArray& plain)
{
    return scrambleSlotBytes(plain);
}

QByteArray descrambled(const QByteArray& bytes)
{
    return descrambleSlotBytes(bytes);
}

QString slotFileOnDisk(int slot)
{
    return QStringLiteral("DATA/CROSSWORDS/Crossword%1.txt").arg(slot);
}

FullDiskFile::FullDiskFile(const QString& path, qint64 room)
    : QSaveFile(path)
    , room_(room)
{
}

qint64 FullDiskFile::writeData(const char* data, qint64 length)
{
    const qint64 fits = qMin(length, room_);
    const qint64 written = fits > 0 ? QSaveFile::writeData(data, fits) : 0;
    if (written < 0)
        return written;
    room_ -= written;
    if (written < length) {
        errno = ENOSPC;
        return written > 0 ? written : -1;
    }
    return written;
}

bool UncreatableFile::open(OpenMode)
{
    errno = EACCES;
    return false;
}

qint64 UnreadableFile::readData(char*, qint64)
{
    errno = EIO;
    return -1;
}

void makeUnreadable(const QString& path)
{
    QFile::remove(path);
    if (!QFile::link(QStringLiteral("/proc/self/mem"), path))
        qFatal("cannot link %s to /proc/self/mem", qPrintable(path));
}

CW makeWord(const QString& answer, const QList<qint32>& cells, const QString& clue)
{
    CW w;
    for (qint32 tag : cells)
        w.Cells.append(XY{tag});
    w.l = qint32(cells.size());
    w.Word = answer;
    w.Help = clue;
    return w;
}

WordList wordsFromEntries(const QStringList& entries)
{
    WordList words;
    for (const QString& entry : entries) {
        CW word;
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        for (const QString& tag : entry.left(eq).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            word.Cells.append(XY{tag.toInt()});
        word.l = qint32(word.Cells.size());
        word.Word = entry.mid(eq + 1);
        words.append(word);
    }
    return words;
}

QString messagePath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString asTheFileSystemSees(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toCaseFolded();
#else
    return path;
#endif
}

bool runsUnderWine()
{
#ifdef Q_OS_WIN
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
#else
    return false;
#endif
}

QString lettersOf(const Crossword& crossword, const CW& word)
{
    const QHash<qint32, QChar> letters = crossword.cellLetters();
    QString spelled;
    for (const XY& cell : word.Cells)
        spelled += letters.value(cell.tag);
    return spelled;
}

QStringList rivalImports(const TempWorkspace& ws)
{
    QStringList files;
    for (const QString& title : {QStringLiteral("Первый"), QStringLiteral("Второй")}) {
        Crossword crossword{title, 3, 1, wordsFromEntries({QStringLiteral("0 1 2=КОТ")})};
        crossword.words[0].Help = QStringLiteral("Мурлычет");
        files << ws.file(title + QStringLiteral(".ipuz"));
        writeBytes(files.last(), Ipuz::write(crossword));
    }
    return files;
}

QRegularExpression patternAsRegex(const QString& pattern)
{
    QString re;
    for (const QChar c : pattern.toUpper()) {
        if (c == u'?' || c == u'.')
            re += QStringLiteral(".");
        else if (c == u'*')
            re += QStringLiteral(".*");
        else if (c == u'Е')
            re += QStringLiteral("[ЕЁ]");
        else
            re += QRegularExpression::escape(QString(c));
    }
    QRegularExpression regex(QRegularExpression::anchoredPattern(re));
    regex.optimize();
    return regex;
}
