/*
 * Exercises the Core library's platform layer without a window: file names made from titles,
 * lookup of backslash paths whatever their letter case, the single-byte codec, the token reader,
 * file error messages in Russian, and the save that replaces a file whole. Most tests first open a
 * TempWorkspace and then work with relative paths inside it; several rely on it already holding
 * the DATA folders and the shipped help texts. Failures reach the tests as a thrown GrivloError,
 * whose message() is compared word for word. Each data-driven slot pairs a _data method that fills
 * named columns with a body that fetches them by the same names and types.
 */
#include "AnsiCodec.h"
#include "FileNames.h"
#include "GrivloError.h"
#include "SafeFile.h"
#include "SystemError.h"
#include "TestSupport.h"
#include "TextDocument.h"
#include "TextReader.h"
#include "WinPath.h"

#include <QDir>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>

// QTest runs every private slot as a test. A slot ending in _data is not a test of its own: it
// builds the table for the slot of the same name, which then runs once per row.
class TestPlatform : public QObject
{
    Q_OBJECT

private:
    // Runs the reader over `bytes` written to a file.
    TextReader readerOver(const QByteArray& bytes)
    {
        // The file is written by a relative name, so a TempWorkspace must already be open or the
        // file lands in the process's working folder.
        writeBytes(QStringLiteral("input.txt"), bytes);
        // The bound of 1 << 20 bytes (1,048,576) is far above any row's input, so the size refusal
        // never interferes with what is being read.
        return TextReader(QStringLiteral("input.txt"), 1 << 20);
    }

private slots:
    // The name proposed for a crossword's file: one that every file system
    // takes and that a save can write, however long the title.
    void fileNamesFromTitles_data()
    {
        // The expected name is empty for the rows too long to be spelled out; the body then checks
        // the rules of the cut instead of one exact name.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("Дом у реки") << QStringLiteral("Дом у реки.pdf");
        // Each refused character becomes an underscore, while the guillemets and blanks stay. The
        // trailing tab leaves no mark: of the last four characters only the star, the backslash
        // and the quote give underscores, three in a row.
        QTest::newRow("refused characters") << QStringLiteral("Урок 5: «растения»/дом? <a|b> *\\\"\t")
                                            << QStringLiteral("Урок 5_ «растения»_дом_ _a_b_ ___.pdf");
        // Three leading dots give a single underscore, so the name cannot start with a dot.
        QTest::newRow("a leading dot hides nothing") << QStringLiteral("...скрытый") << QStringLiteral("_скрытый.pdf");
        // A title of blanks alone falls back to the default name with the extension added.
        QTest::newRow("empty") << QStringLiteral("   ") << QStringLiteral("Кроссворд.pdf");
        // Sixty nine-letter words joined by blanks make 60 * 9 + 59 = 599 characters, which is
        // more than any limit allows, so this row must be cut.
        const QString longTitle = QStringList(60, QStringLiteral("Кроссворд")).join(QLatin1Char(' '));
        QTest::newRow("a long Cyrillic title") << longTitle << QString();
        // 150 copies of one character outside the basic plane make 300 UTF-16 code units in a
        // single word with no blank to cut at. A cut that fell between the two halves of a pair
        // would show up in the UTF-8 round trip below.
        QTest::newRow("one long word of letters outside the basic plane")
            << QString(QStringList(150, QStringLiteral("\U0001F408")).join(QString())) << QString();
    }

    void fileNamesFromTitles()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        // The extension is passed without its dot, and fromTitle adds it.
        const QString made = FileNames::fromTitle(title, QStringLiteral("pdf"));
        // The limit is checked with nameLength, the measure FileNames itself uses, not with
        // QString::size.
        QVERIFY2(FileNames::nameLength(made) <= FileNames::MaxNameLength, qPrintable(made));
        if (!name.isEmpty()) {
            QCOMPARE(made, name);
        } else { // cut: as much of the title as fits, no half a character, no blank before the dot
            // The extension survives the cut, and no blank is left just before the dot.
            QVERIFY(made.endsWith(QStringLiteral(".pdf")) && !made.endsWith(QStringLiteral(" .pdf")));
            // chopped(4) removes ".pdf", leaving what must be an unchanged prefix of the title.
            QVERIFY(title.startsWith(made.chopped(4)));
            // The cut name lies within 10 of the limit, so no more of the title is dropped than is
            // needed.
            QVERIFY(FileNames::nameLength(made) > FileNames::MaxNameLength - 10);
            // A lone surrogate left by cutting a pair in half would not come back the same through
            // UTF-8, so this equality proves that no character was split.
            QCOMPARE(QString::fromUtf8(made.toUtf8()), made);
        }
        // A save writes a temporary file beside it first: that must work too.
        if (runsUnderWine() && title.front().isHighSurrogate())
            QSKIP("Wine cannot keep so long a name of letters outside the basic plane on a Linux file system");
        // QTemporaryDir deletes its folder, and everything in it, when it goes out of scope.
        QTemporaryDir folder;
        QSaveFile file(folder.filePath(made));
        // Without the fallback, QSaveFile cannot write straight to the target when it fails to
        // make its temporary file. The temporary file beside the target therefore really has to be
        // created under the long name.
        file.setDirectWriteFallback(false);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
        // write returns the number of bytes written, which is 5 for "%PDF-".
        QCOMPARE(file.write("%PDF-"), 5);
        // commit puts the temporary file in place under the final name; the check below confirms
        // that the file exists.
        QVERIFY2(file.commit(), qPrintable(file.errorString()));
        QVERIFY(QFileInfo::exists(folder.filePath(made)));
    }

    // Backslash paths are matched part by part against what is on disk in any letter case.
    // asTheFileSystemSees is applied to both sides so that the comparison is between the same
    // files.
    void pathsIgnoreLetterCase()
    {
        TempWorkspace ws;
        // The folder is created with mixed case, so every lookup below has to match it without
        // regard to case.
        QDir().mkpath(QStringLiteral("DATA/Images"));
        writeBytes(QStringLiteral("DATA/Images/2.jpg"), "x");
        // Every part of the path is given in another case, and the resolved path takes the
        // spelling found on disk.
        QCOMPARE(asTheFileSystemSees(WinPath::resolve(QStringLiteral("DATA\\IMAGES\\2.jpg"))),
                 asTheFileSystemSees(QStringLiteral("DATA/Images/2.jpg")));
        QCOMPARE(asTheFileSystemSees(WinPath::resolve(QStringLiteral("data\\images\\2.JPG"))),
                 asTheFileSystemSees(QStringLiteral("DATA/Images/2.jpg")));
        // fileExists also ignores case, in folders and in the file name.
        QVERIFY(WinPath::fileExists(QStringLiteral("Data\\Images\\2.jpg")));
        // A file to be created keeps its given name below the folder found.
        QCOMPARE(asTheFileSystemSees(WinPath::resolve(QStringLiteral("DATA\\crosswords\\Crossword3.txt"))),
                 asTheFileSystemSees(QStringLiteral("DATA/CROSSWORDS/Crossword3.txt")));
        // Nothing is looked up below a folder that does not exist.
        QCOMPARE(asTheFileSystemSees(WinPath::resolve(QStringLiteral("NOPE\\Images\\x.jpg"))),
                 asTheFileSystemSees(QStringLiteral("NOPE/Images/x.jpg")));
        // A folder of that name is no file.
        QVERIFY(!WinPath::fileExists(QStringLiteral("DATA\\IMAGES")));
    }

    // Two files differ only in letter case, so a case-blind match could pick either one.
    void pathsPreferTheExactSpelling()
    {
        TempWorkspace ws;
        writeBytes(QStringLiteral("DATA/CROSSWORDS/crossword1.txt"), "lower");
        writeBytes(QStringLiteral("DATA/CROSSWORDS/Crossword1.txt"), "exact");
        // The file with the exact spelling is chosen over its twin, as the contents read back
        // show.
        QCOMPARE(readBytes(WinPath::resolve(QStringLiteral("DATA\\CROSSWORDS\\Crossword1.txt"))), QByteArray("exact"));
    }

    // Many names at once share the folders' listings: each comes out as it
    // would alone, whether found in another case, spelled exactly beside a
    // twin in another case, missing, or below a missing folder.
    void manyPathsResolveAsEachAlone()
    {
        // The same two twin files as in the test above, and a third file in capitals, give
        // resolveAll both exact and case-blind matches to find in one folder.
        TempWorkspace ws;
        writeBytes(QStringLiteral("DATA/CROSSWORDS/crossword1.txt"), "lower");
        writeBytes(QStringLiteral("DATA/CROSSWORDS/Crossword1.txt"), "exact");
        writeBytes(QStringLiteral("DATA/CROSSWORDS/CROSSWORD2.TXT"), "upper");
        // The five names, in order: exact beside a twin, small letters for a file in capitals, a
        // missing file, another case of the twin pair, and a file below a missing folder. Only the
        // first three are also checked against the disk.
        const QStringList names{QStringLiteral("DATA\\CROSSWORDS\\Crossword1.txt"),
                                QStringLiteral("data\\crosswords\\crossword2.txt"),
                                QStringLiteral("DATA\\CROSSWORDS\\Crossword3.txt"),
                                QStringLiteral("DATA\\crosswords\\CROSSWORD1.TXT"),
                                QStringLiteral("NOPE\\Crossword1.txt")};
        // The reference list is built one name at a time with resolve, so resolveAll must give the
        // same answers, in the same order.
        QStringList alone;
        for (const QString& name : names)
            alone << WinPath::resolve(name);
        QCOMPARE(WinPath::resolveAll(names), alone);
        QCOMPARE(asTheFileSystemSees(alone.at(0)),
                 asTheFileSystemSees(QStringLiteral("DATA/CROSSWORDS/Crossword1.txt")));
        QCOMPARE(asTheFileSystemSees(alone.at(1)),
                 asTheFileSystemSees(QStringLiteral("DATA/CROSSWORDS/CROSSWORD2.TXT")));
        QCOMPARE(asTheFileSystemSees(alone.at(2)),
                 asTheFileSystemSees(QStringLiteral("DATA/CROSSWORDS/Crossword3.txt")));
    }

    // Each row gives the bytes the text encodes to and the text those bytes decode back to. The
    // two differ where a character has no byte and is written as "?", so the round trip loses it.
    void ansiCodec_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("back");
        QTest::newRow("cyrillic") << QStringLiteral("Пример Ёё") << QByteArray("\xCF\xF0\xE8\xEC\xE5\xF0\x20\xA8\xB8")
                                  << QStringLiteral("Пример Ёё");
        // A character missing from the code page becomes one "?", and decoding gives the "?" back,
        // not the snowman.
        QTest::newRow("snowman") << QStringLiteral("a☃b") << QByteArray("a?b") << QStringLiteral("a?b");
        // A character outside the basic plane is a surrogate pair, yet it gives a single "?", not
        // two.
        QTest::newRow("outside the basic plane") << QStringLiteral("x😀y") << QByteArray("x?y") << QStringLiteral("x?y");
        QTest::newRow("latin with accent") << QStringLiteral("café") << QByteArray("caf?") << QStringLiteral("caf?");
        // Both characters have bytes of their own in the code page, so they survive the round
        // trip.
        QTest::newRow("euro and dash") << QStringLiteral("€—") << QByteArray("\x88\x97") << QStringLiteral("€—");
    }
    void ansiCodec()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, back);
        QCOMPARE(AnsiCodec::encode(text), bytes);
        QCOMPARE(AnsiCodec::decode(bytes), back);
    }

    // The codec carries its own table, since Qt for Windows has no named code
    // pages; where Qt has ICU (Linux), every byte must read as Qt's converter
    // reads it, the code page's one gap (98) among them, and every character
    // of the basic plane must be written as Qt writes it, or as "?" where Qt
    // substitutes byte 1A.
    void ansiCodecAgreesWithQtByteForByte()
    {
        // Qt's converters by name need ICU; where it is absent both converters are invalid and the
        // comparison is skipped.
        QStringDecoder qtDecoder("windows-1251");
        QStringEncoder qtEncoder("windows-1251");
        if (!qtDecoder.isValid() || !qtEncoder.isValid())
            QSKIP("this Qt has no ICU to compare with");
        QByteArray all;
        // All 256 byte values, each exactly once; the descending order does not matter to the
        // comparison.
        for (int b = 255; b >= 0; --b)
            all.append(char(b));
        const QString expected = qtDecoder.decode(all);
        QCOMPARE(AnsiCodec::decode(all), expected);
        // A size of 256 means that every byte, the code page's gap included, decodes to exactly
        // one character.
        QCOMPARE(AnsiCodec::decode(all).size(), 256);
        // Empty input decodes to an empty string.
        QCOMPARE(AnsiCodec::decode(QByteArray()), QString());

        int representable = 0;
        // Every code point of the basic plane is tried, except the surrogates, which are not
        // characters when they stand alone.
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            const QString ch{QChar(char16_t(c))};
            const QByteArray qt = qtEncoder.encode(ch);
            // The encoder is reset after each character so that no state carries over from one
            // character to the next.
            qtEncoder.resetState();
            // Qt counts as having a character when it writes exactly one byte that is not its 1A
            // substitute. U+001A itself really is byte 1A, so it is let through.
            const bool qtHasIt = qt.size() == 1 && (qt.at(0) != '\x1a' || c == 0x1a);
            const QByteArray ours = AnsiCodec::encode(ch);
            // Ours must give Qt's byte, or "?" where Qt has none. The failure message shows the
            // code point as four hex digits together with both encodings.
            if (ours != (qtHasIt ? qt : QByteArray("?")))
                QFAIL(qPrintable(QStringLiteral("U+%1: ours %2, Qt's %3")
                                     .arg(uint(c), 4, 16, QLatin1Char('0'))
                                     .arg(QString::fromLatin1(ours.toHex()), QString::fromLatin1(qt.toHex()))));
            representable += qtHasIt;
        }
        // Exactly 256 code points can be written, as many as there are byte values.
        QCOMPARE(representable, 256);
    }

    // A valid row gives the number that is read. An invalid row must throw "Invalid numeric
    // input", and its value column is not used.
    void readInteger_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << QByteArray("42") << 42 << true;
        // Blanks, tabs and line ends before the number are skipped. The token ends at the next
        // blank, so the " x" after it is left for a later read.
        QTest::newRow("blanks, tabs and line ends first") << QByteArray(" \t\r\n\r\n  17 x") << 17 << true;
        // Bytes 01 and 1F count as blanks.
        QTest::newRow("control bytes are blanks") << QByteArray("\x01\x1f" "5") << 5 << true;
        QTest::newRow("plus") << QByteArray("+8") << 8 << true;
        QTest::newRow("minus") << QByteArray("-8") << -8 << true;
        // Three hex prefixes are accepted: "$", "0x" and a bare "X", in either case.
        QTest::newRow("dollar hex") << QByteArray("$1F") << 31 << true;
        QTest::newRow("0x hex") << QByteArray("0x1f") << 31 << true;
        QTest::newRow("x hex") << QByteArray("X10") << 16 << true;
        QTest::newRow("negative hex") << QByteArray("-$10") << -16 << true;
        QTest::newRow("largest") << QByteArray("2147483647") << 2147483647 << true;
        // The literal 2147483648 does not fit an int, so it is written as a long long and then
        // cast.
        QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483648LL) << true;
        // Input of blanks alone reads as 0 and is valid, not an error.
        QTest::newRow("end of file") << QByteArray("   \r\n") << 0 << true;
        // Byte 1A ends the input, so the 12 after it is never reached and the read gives 0.
        QTest::newRow("ctrl-z is the end") << QByteArray("\x1a" "12") << 0 << true;
        QTest::newRow("leading zeros") << QByteArray("0007") << 7 << true;
        // One past the largest int is refused rather than wrapped around.
        QTest::newRow("past 32 bits") << QByteArray("2147483648") << 0 << false;
        QTest::newRow("word") << QByteArray("один") << 0 << false;
        QTest::newRow("digits then letters") << QByteArray("12abc") << 0 << false;
        QTest::newRow("sign alone") << QByteArray("- 5") << 0 << false;
        QTest::newRow("prefix alone") << QByteArray("0x") << 0 << false;
        // Without a prefix, "F" is no digit.
        QTest::newRow("hex digit in decimal") << QByteArray("1F") << 0 << false;
        QTest::newRow("decimal point") << QByteArray("1.5") << 0 << false;
        QTest::newRow("punctuation after the number") << QByteArray("3;") << 0 << false;
    }
    void readInteger()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, value);
        QFETCH(bool, valid);
        // The workspace is opened before readerOver, since readerOver writes its file by a
        // relative name.
        TempWorkspace ws;
        TextReader reader = readerOver(input);
        if (valid) {
            QCOMPARE(reader.readInteger(), value);
        } else {
            // A read that returns at all on an invalid row fails the test through QFAIL.
            try {
                reader.readInteger();
                QFAIL("no error");
            } catch (const GrivloError& e) {
                QCOMPARE(e.message(), QStringLiteral("Invalid numeric input"));
            }
        }
    }

    void tokenIsAtMost32Bytes()
    {
        TempWorkspace ws;
        // 32 zeros make one token; the digits after them are the next one.
        TextReader reader = readerOver(QByteArray(32, '0') + "25\r\n");
        QCOMPARE(reader.readInteger(), 0);
        QCOMPARE(reader.readInteger(), 25);
    }

    void linesAndTexts()
    {
        TempWorkspace ws;
        // The lines are, in order: CRLF after "7 rest", blanks kept at both ends of a line, a lone
        // CR inside a line, a line ended by LF alone, and an empty CRLF line.
        TextReader reader = readerOver(QByteArray("7 rest\r\n  two blanks  \r\nlone\rCR\nlf only\n\r\n"));
        QCOMPARE(reader.readInteger(), 7);
        // skipLine drops the " rest" left after the number, together with its line end.
        reader.skipLine();
        QCOMPARE(reader.readText(), QStringLiteral("  two blanks  "));
        reader.skipLine();
        // The lone CR ends no line and leaves nothing in the text.
        QCOMPARE(reader.readText(), QStringLiteral("loneCR"));
        reader.skipLine();
        QCOMPARE(reader.readText(), QStringLiteral("lf only"));
        reader.skipLine();
        // The empty CRLF line reads as an empty text.
        QCOMPARE(reader.readText(), QString());
        reader.skipLine();
        QVERIFY(reader.atEnd());
        // Past the end, a text reads as empty and a number reads as 0; neither throws.
        QCOMPARE(reader.readText(), QString());
        reader.skipLine();
        QCOMPARE(reader.readInteger(), 0);
    }

    void ctrlZEndsTheText()
    {
        TempWorkspace ws;
        // Byte 1A inside a text ends the whole input, not just that line.
        TextReader reader = readerOver(QByteArray("ab\x1a" "cd\r\n5\r\n"));
        QCOMPARE(reader.readText(), QStringLiteral("ab"));
        reader.skipLine();
        // The 5 on the following line is never reached: after byte 1A a number reads as 0 and a
        // text as empty.
        QCOMPARE(reader.readInteger(), 0);
        QCOMPARE(reader.readText(), QString());
    }

    // Every file error names the file and says its cause in Russian.
    void openErrors_data()
    {
        // The reason may hold %W, which the body replaces with the folder part of the path, as
        // messagePath shows it.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << QStringLiteral("DATA/CROSSWORDS/none.txt")
                                      << QStringLiteral("нет такого файла или папки");
        QTest::newRow("missing folder") << QStringLiteral("DATA/NOWHERE/none.txt")
                                        << QStringLiteral("нет папки «%W»");
        QTest::newRow("a folder") << QStringLiteral("DATA/CROSSWORDS") << QStringLiteral("это папка, а не файл");
        // DATA/HELPS/1.txt is a file in the workspace, so it cannot be crossed as a folder.
        QTest::newRow("a path through a file") << QStringLiteral("DATA/HELPS/1.txt/none.txt")
                                               << QStringLiteral("часть пути — файл, а не папка");
    }
    void openErrors()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        TempWorkspace ws;
        try {
            // Opening happens in TextReader's constructor, so the failure comes from constructing
            // it.
            TextReader reader(path, 1024);
            QFAIL("no error");
        } catch (const GrivloError& e) {
            // Every open error follows one pattern: the file named in guillemets, then the cause.
            QCOMPARE(e.message(), QStringLiteral("Не удалось открыть файл «%1»: %2")
                                      .arg(messagePath(path),
                                           reason.replace(QStringLiteral("%W"), messagePath(QFileInfo(path).path()))));
        }
    }

    // The causes a user meets, in words; a rare one keeps its number and the
    // system's text, never the system's text alone.
    void systemErrorsInRussian_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such file") << ENOENT << "нет такого файла или папки";
        QTest::newRow("no permission") << EACCES << "нет прав доступа";
        QTest::newRow("not permitted") << EPERM << "нет прав доступа";
        QTest::newRow("disk full") << ENOSPC << "на диске нет места";
#ifdef EDQUOT
        QTest::newRow("quota") << EDQUOT << "на диске нет места";
#endif
        QTest::newRow("read-only disk") << EROFS << "диск доступен только для чтения";
        QTest::newRow("a path through a file") << ENOTDIR << "часть пути — файл, а не папка";
        QTest::newRow("a folder") << EISDIR << "это папка, а не файл";
        QTest::newRow("name too long") << ENAMETOOLONG << "слишком длинное имя файла или путь";
        QTest::newRow("failing disk") << EIO << "ошибка ввода-вывода: диск неисправен или отключён";
        // For a rare code only the start of the reason is fixed: %1 becomes the number, and the
        // system's own text follows the parenthesis.
        QTest::newRow("rare") << EOVERFLOW << "ошибка системы %1 (";
    }
    void systemErrorsInRussian()
    {
        QFETCH(int, code);
        QFETCH(QString, reason);
        // Only the start of the reason is compared, so what follows it is free; %1 is filled in
        // with the code where the row has it.
        QVERIFY2(SystemError::reason(code).startsWith(reason.contains("%1") ? reason.arg(code) : reason),
                 qPrintable(SystemError::reason(code)));
    }

    // A rare cause keeps the C library's own words for it, the same on a
    // thread that reads a file (a picture read ahead) as on the GUI's.
    void rareSystemErrorInTheLibrarysWords()
    {
        // The full form of a rare reason: the number, then strerror's text in parentheses, decoded
        // from the local 8-bit encoding.
        const QString expected = QStringLiteral("ошибка системы %1 (%2)")
                                     .arg(QString::number(EOVERFLOW), QString::fromLocal8Bit(std::strerror(EOVERFLOW)));
        QCOMPARE(SystemError::reason(EOVERFLOW), expected);
        QString onThread;
        // The same call is made on a separate std::thread. join() comes before the comparison, so
        // onThread has been written by the time it is read.
        std::thread([&] { onThread = SystemError::reason(EOVERFLOW); }).join();
        QCOMPARE(onThread, expected);
    }

    void oversizedFileIsRefused()
    {
        TempWorkspace ws;
        // 2048 bytes against a bound of 1024 must be refused at open, and the message must name
        // the bound.
        writeBytes(QStringLiteral("big.txt"), QByteArray(2048, 'x'));
        try {
            TextReader reader(QStringLiteral("big.txt"), 1024);
            QFAIL("no error");
        } catch (const GrivloError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("1024")), qPrintable(e.message()));
        }
    }

    // Reading a small file must not set aside room for the largest one the
    // bound allows (32 MiB for every slot file read).
    void readAllTakesWhatTheFileNeeds()
    {
        TempWorkspace ws;
        writeBytes(QStringLiteral("small.txt"), fixture(QStringLiteral("slots/worked-example.txt")));
        // The bound here is 16 MiB. A buffer reserved up front for the bound would far exceed the
        // 4096 checked below.
        const QByteArray data
            = SafeFile::readAll(QStringLiteral("small.txt"), 16 * 1024 * 1024);
        // The worked-example fixture is 52 bytes.
        QCOMPARE(data.size(), 52);
        // A capacity under 4096 shows that the buffer was sized to the file, not to the bound.
        QVERIFY2(data.capacity() < 4096, QByteArray::number(data.capacity()));
    }

    // A save that fails part-way or cannot begin leaves the old file whole
    // and no temporary file beside it; the next save goes through.
    void replaceContentsKeepsTheOldFileOnFailure_data()
    {
        // Each row names the fault to simulate and the message expected, with %1 standing for the
        // file.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("disk full mid-write") << "disk-full" << "Не удалось записать файл «%1»: на диске нет места";
        QTest::newRow("file cannot be created") << "uncreatable" << "Не удалось создать файл «%1»: нет прав доступа";
    }
    void replaceContentsKeepsTheOldFileOnFailure()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        TempWorkspace ws;
        writeBytes(QStringLiteral("slot.txt"), "old content");
        // FullDiskFile and UncreatableFile are QSaveFile subclasses, so either one can go to the
        // overload of replaceContents that takes a QSaveFile.
        std::unique_ptr<QSaveFile> failing;
        if (fault == QLatin1String("disk-full"))
            failing = std::make_unique<FullDiskFile>(QStringLiteral("slot.txt"), 3);
        else
            failing = std::make_unique<UncreatableFile>(QStringLiteral("slot.txt"));
        QString raised;
        try {
            // If nothing is thrown, raised stays empty and the comparison below fails.
            SafeFile::replaceContents(*failing, "new content");
        } catch (const GrivloError& e) {
            raised = e.message();
        }
        QCOMPARE(raised, message.arg(messagePath(QStringLiteral("slot.txt"))));
        QCOMPARE(readBytes(QStringLiteral("slot.txt")), QByteArray("old content"));
        // QDir::Hidden is included, so that a temporary file left behind would be listed even if
        // it were hidden.
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("slot.txt")});
        // The overload taking a path then has to succeed on the same file.
        SafeFile::replaceContents(QStringLiteral("slot.txt"), "new content");
        QCOMPARE(readBytes(QStringLiteral("slot.txt")), QByteArray("new content"));
    }

    void readErrorIsReported()
    {
        TempWorkspace ws;
        writeBytes(QStringLiteral("slot.txt"), "content");
        // UnreadableFile goes to the overload of readAll that takes an open file object instead of
        // a path.
        UnreadableFile file(QStringLiteral("slot.txt"));
        QString raised;
        try {
            SafeFile::readAll(file, 1024);
        } catch (const GrivloError& e) {
            raised = e.message();
        }
        QCOMPARE(raised,
                 QStringLiteral("Не удалось прочитать файл «%1»: ошибка ввода-вывода: диск неисправен или отключён")
                     .arg(messagePath(QStringLiteral("slot.txt"))));
    }

    // The same two lines are stored three ways: in the single-byte code page, as UTF-8 with its
    // mark, and as UTF-16 with an FF FE mark.
    void helpTextEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("windows-1251") << QByteArray("\xCF\xF0\xE8\xEC\xE5\xF0\r\n\xC4\xE0\r\n");
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + QStringLiteral("Пример\r\nДа\r\n").toUtf8();
        QByteArray utf16("\xFF\xFE");
        const QString text = QStringLiteral("Пример\nДа\n");
        // The code units are appended in the host's byte order, which matches the little-endian FF
        // FE mark on little-endian hosts.
        utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QTest::newRow("utf-16 with mark") << utf16;
    }
    void helpTextEncodings()
    {
        QFETCH(QByteArray, bytes);
        TempWorkspace ws;
        writeBytes(QStringLiteral("DATA/HELPS/9.txt"), bytes);
        // The path is given with backslashes and "helps" in small letters. Every encoding must
        // give the same text, with its line ends made "\n" and the last one dropped.
        QCOMPARE(TextDocument::load(QStringLiteral("DATA\\helps\\9.txt")), QStringLiteral("Пример\nДа"));
    }

    void shippedHelpTextsAreRussian()
    {
        TempWorkspace ws;
        // Help texts 1, 2 and 3 come with the workspace; this test writes none of them.
        for (const char* name : {"1", "2", "3"}) {
            const QString text = TextDocument::load(QStringLiteral("DATA\\HELPS\\%1.txt").arg(QLatin1String(name)));
            QVERIFY(text.size() > 100);
            // Four Cyrillic letters in a row show that the text was decoded as Russian.
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("[А-Яа-я]{4}"))), name);
            // No replacement character means that no byte failed to decode.
            QVERIFY(!text.contains(QChar::ReplacementCharacter));
        }
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication only, so nothing in this file may need widgets.
QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
