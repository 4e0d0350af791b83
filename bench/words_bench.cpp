// Words for a pattern: a search through the index against a plain scan of
// the whole list with a regular expression, the loading of the dictionary
// and its memory, and `grivlo --words` against `grivlo --version`. Every
// figure against a baseline measured in the same run.
#include "Dictionary.h"
#include "DictionaryCache.h"
#include "SortedWords.h"
#include "TestSupport.h"
#include "WordBook.h"
#include "WordIndex.h"
#include "WordPattern.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Takes the values by copy and sorts them, then returns the element at size / 2. Callers pass 5,
// 15 or 21 values, so the count is odd and this is the true middle: 15 values give index 7.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Wall-clock time of one call in milliseconds, from nanoseconds divided by 1e6. For example,
// 2,500,000 ns gives 2.5 ms.
double ms(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

// Prints one aligned line with the subject, the baseline and value / baselineValue. A peak of 12
// MB against the target of 10 gives a ratio of 1.200.
void report(const QString& what, double value, const char* unit, const QString& baseline, double baselineValue)
{
    std::printf("%s %10.3f %-3s %s %10.3f %-3s ratio %6.3f\n", qPrintable(what.leftJustified(44)), value, unit,
                qPrintable(baseline.leftJustified(36)), baselineValue, unit, value / baselineValue);
    std::fflush(stdout);
}

// The subject and the baseline in turns, so that a busy spell of the
// machine falls on both; the medians, and the median of the pairs' ratios.
void paired(const QString& what, const std::function<void()>& subject, const QString& baselineName,
            const std::function<void()>& baseline, int runs)
{
    std::vector<double> a, b, ratios;
    for (int i = 0; i < runs; ++i) {
        a.push_back(ms(subject));
        b.push_back(ms(baseline));
        // The ratio of each pair is kept on its own, so the printed ratio is the median of these
        // ratios. It is not the ratio of the two medians.
        ratios.push_back(a.back() / b.back());
    }
    // Padded as text: printf counts the bytes of a Cyrillic letter twice.
    std::printf("%s %10.3f ms  %s %10.3f ms  ratio %6.3f\n", qPrintable(what.leftJustified(44)), median(a),
                qPrintable(baselineName.leftJustified(36)), median(b), median(ratios));
    std::fflush(stdout);
}

// Lines in /proc/self/status look like "VmRSS:   12345 kB". The field name is cut off, the rest
// trimmed, and the first space-separated token parsed, giving 12345. The result is 0 when the file
// cannot be opened or the field is absent.
long residentKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// In a process of its own: the memory the words and the index take, read
// from the dictionary or from the cache.
int memoryChild(const QString& dictionary, const QString& cacheFolder)
{
    // The resident size before loading is subtracted from both printed numbers, so only what the
    // WordBook adds is counted.
    const long before = residentKb("VmRSS:");
    WordBook book({dictionary, QString(), cacheFolder});
    book.find(WordPattern::parse(QStringLiteral("К?Т"))); // builds the index
    // Two numbers in kB go to stdout: current growth, then peak (VmHWM) growth. loadFigures reads
    // the second, so the order matters.
    std::printf("%ld %ld\n", residentKb("VmRSS:") - before, residentKb("VmHWM:") - before);
    return 0;
}

void searchFigures(const SortedWords& list)
{
    // This index is built only to be timed and is dropped at once. The one on the next line serves
    // the searches.
    double built = ms([&] { WordIndex index(list); });
    const WordIndex index(list);
    std::printf("the index of %lld words: %.1f ms to build, %.2f MB beside the words' %.2f MB\n\n",
                static_cast<long long>(list.size()), built, index.bytes() / 1048576.0,
                (list.text().size() * 2 + list.size() * 4) / 1048576.0);
    const QStringList patterns
        = {"К?Т", "??К??", "?Р?Т??", "ПРО*", "*НИЕ", "К*Т", "*КОТ*", "*К*", "*", QString(40, u'?')};
    for (const QString& text : patterns) {
        const WordPattern pattern = WordPattern::parse(text);
        const QRegularExpression regex = patternAsRegex(pattern.text());
        size_t found = 0;
        size_t scanned = 0;
        paired(
            QStringLiteral("search «%1»").arg(text.size() > 12 ? QStringLiteral("40 ?") : text),
            [&] { found = index.find(pattern).size(); }, QStringLiteral("QRegularExpression over every word"),
            [&] {
                // This is reset on each call because paired runs the lambda 15 times; otherwise
                // the count would pile up.
                scanned = 0;
                for (qsizetype i = 0; i < list.size(); ++i)
                    scanned += regex.match(list.at(i)).hasMatch();
            },
            15);
        // Compares the counts from the last run of each side; any difference is printed as
        // MISMATCH.
        if (found != scanned)
            std::printf("  MISMATCH: the index found %zu, the scan %zu\n", found, scanned);
    }
}

void loadFigures(const QString& dictionary, const QString& self)
{
    QTemporaryDir cache;
    std::vector<double> parse, fromCache, readFile;
    // Each round times the raw read, the parse without a cache folder, and the load with the
    // temporary cache folder, in that order.
    for (int i = 0; i < 5; ++i) {
        readFile.push_back(ms([&] {
            QFile file(dictionary);
            file.open(QIODevice::ReadOnly);
            file.readAll();
        }));
        parse.push_back(ms([&] { WordBook({dictionary, QString(), QString()}); }));
        fromCache.push_back(ms([&] { WordBook({dictionary, QString(), cache.path()}); }));
    }
    std::printf("\n");
    report(QStringLiteral("load: the dictionary's nouns, sorted"), median(parse), "ms",
           QStringLiteral("reading the .dic's bytes"), median(readFile));
    report(QStringLiteral("load: the same from the cache"), median(fromCache), "ms",
           QStringLiteral("reading the .dic's bytes"), median(readFile));

    // Two runs: an empty folder, meaning no cache, then the temporary cache folder.
    for (const QString& folder : {QString(), cache.path()}) {
        QProcess child;
        // The child is this same program started with "memory", which main sends to memoryChild.
        // This keeps the parent's own list and index out of the figures.
        child.start(self, {QStringLiteral("memory"), dictionary, folder});
        child.waitForFinished(-1);
        const QList<QByteArray> kb = child.readAllStandardOutput().trimmed().split(' ');
        // Takes the peak in kB and divides by 1024, so 10240 gives 10.0 MB. Missing output yields
        // 0.
        const double peakMb = kb.value(1).toDouble() / 1024;
        report(folder.isEmpty() ? QStringLiteral("memory: words + index, from the .dic (peak)")
                                : QStringLiteral("memory: words + index, from the cache (peak)"),
               peakMb, "MB", QStringLiteral("the target, about 10 MB"), 10);
    }
}

void commandFigures(const QString& grivlo)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and the XDG folders point into a temporary directory, so the command's cache and data
    // land there.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/share"));
    auto run = [&](const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.path());
        process.start(grivlo, arguments);
        process.waitForFinished(-1);
        process.readAllStandardOutput();
    };
    // This untimed run comes first, so every timed run starts from the state it leaves in the
    // temporary home.
    run({QStringLiteral("--words"), QStringLiteral("*")}); // the cache, as after the first search
    std::printf("\n");
    for (const QString& pattern : {QStringLiteral("*"), QStringLiteral("к?т"), QStringLiteral("*ка")})
        paired(
            QStringLiteral("grivlo --words %1 (printed)").arg(pattern),
            [&] {
                run({QStringLiteral("--words"), pattern});
            },
            QStringLiteral("grivlo --version"), [&] { run({QStringLiteral("--version")}); }, 21);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // The memory mode used by loadFigures, which skips all the other figures.
    if (args.value(0) == QLatin1String("memory"))
        return memoryChild(args.value(1), args.value(2));
    // This is GRIVLO_DICTIONARY when set, else the system path.
    const QString dictionary = Dictionary::path();
    QFile file(dictionary);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no dictionary at %s: install hunspell-ru\n", qPrintable(dictionary));
        return 1;
    }
    std::printf("Words for a pattern (median of several runs; ratio = Grivlo / baseline)\n\n");
    // The list is built once here and shared by the search figures.
    const SortedWords list = SortedWords::fromWords(Dictionary::nounStems(file.readAll()));
    searchFigures(list);
    loadFigures(dictionary, QCoreApplication::applicationFilePath());
    commandFigures(QStringLiteral(GRIVLO_EXECUTABLE));
    return 0;
}
