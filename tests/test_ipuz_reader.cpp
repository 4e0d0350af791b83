// Grivlo's ipuz exports opened by an ipuz reader of other people's making
// (@xwordly/xword-parser from the npm registry, run by node): what it reads
// must be the crossword, not merely parse.
#include "Ipuz.h"
#include "IpuzFixtures.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What the reader printed for the file Grivlo wrote for `crossword`.
QJsonObject readWithTheOtherReader(const Crossword& crossword)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("export.ipuz"));
    writeBytes(path, Ipuz::write(crossword));
    QProcess node;
    node.start(QStringLiteral("node"), {QStringLiteral(IPUZ_READER_DIR "/read.mjs"), path});
    if (!node.waitForFinished(60000) || node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0) {
        qWarning("the reader failed: %s", node.readAllStandardError().constData());
        return {};
    }
    const QByteArray out = node.readAllStandardOutput();
    qInfo("the reader read: %s", out.left(600).constData());
    return QJsonDocument::fromJson(out).object();
}

// The letters along the reader's grid from the cell showing `number`, as a
// reader that knows only Across and Down finds a word.
QString lettersFrom(const QJsonObject& read, int number, bool across)
{
    const QJsonArray rows = read.value("cells").toArray();
    for (int y = 0; y < rows.size(); ++y) {
        const QJsonArray row = rows.at(y).toArray();
        for (int x = 0; x < row.size(); ++x) {
            if (row.at(x).toObject().value("number").toInt() != number)
                continue;
            QString letters;
            for (int cx = x, cy = y; cy < rows.size() && cx < rows.at(cy).toArray().size();
                 across ? ++cx : ++cy) {
                const QJsonObject cell = rows.at(cy).toArray().at(cx).toObject();
                if (cell.value("type").toString() != QStringLiteral("normal"))
                    break;
                letters += cell.value("solution").toString();
            }
            return letters;
        }
    }
    return QString();
}

} // namespace

class TestIpuzReader : public QObject
{
    Q_OBJECT

private slots:
    // The reader is installed by scripts/install-deps, never by the build: a
    // run without it says so once, instead of failing every case on its own.
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty(),
                 "node is not on the PATH: scripts/install-deps installs Node.js");
        QVERIFY2(QFileInfo::exists(QStringLiteral(IPUZ_READER_DIR "/node_modules/@xwordly/xword-parser/package.json")),
                 "the reader's Node packages are missing from tests/ipuz-reader/node_modules: "
                 "scripts/install-deps installs them (npm ci there)");
    }

    // A crossword of straight runs: the grid, the numbers as every reader
    // gives them (1, 2, 3... in reading order) and the standard lists, and
    // every word found again from its number and direction.
    void straightCrosswordAsAnotherReaderSeesIt()
    {
        const Crossword c = houseByTheRiver();
        const QJsonObject read = readWithTheOtherReader(c);
        QCOMPARE(read.value("title").toString(), c.title);
        QCOMPARE(read.value("width").toInt(), 5);
        QCOMPARE(read.value("height").toInt(), 4);

        // Row by row: "." no cell, a letter with its number where one shows.
        const QStringList expected{"Д1 О М2 . .", "У . А . .", "Б3 Е Р Е Г", ". . Т . ."};
        QStringList rows;
        for (const QJsonValue& row : read.value("cells").toArray()) {
            QStringList cells;
            for (const QJsonValue& value : row.toArray()) {
                const QJsonObject cell = value.toObject();
                QVERIFY(!cell.value("block").toBool()); // Grivlo writes no blocks, only null
                if (cell.value("type").toString() == QStringLiteral("null")) {
                    QVERIFY(cell.value("solution").isNull());
                    cells << ".";
                    continue;
                }
                QCOMPARE(cell.value("type").toString(), QStringLiteral("normal"));
                const int number = cell.value("number").toInt();
                cells << cell.value("solution").toString() + (number > 0 ? QString::number(number) : QString());
            }
            rows << cells.join(' ');
        }
        QCOMPARE(rows, expected);

        const QJsonArray across{QJsonObject{{"number", 1}, {"text", "Жилище"}},
                                QJsonObject{{"number", 3}, {"text", "Край реки"}}};
        const QJsonArray down{QJsonObject{{"number", 1}, {"text", "Дерево с желудями"}},
                              QJsonObject{{"number", 2}, {"text", "Первый месяц весны"}}};
        QCOMPARE(read.value("across").toArray(), across);
        QCOMPARE(read.value("down").toArray(), down);
        QCOMPARE(lettersFrom(read, 1, true), QStringLiteral("ДОМ"));
        QCOMPARE(lettersFrom(read, 1, false), QStringLiteral("ДУБ"));
        QCOMPARE(lettersFrom(read, 2, false), QStringLiteral("МАРТ"));
        QCOMPARE(lettersFrom(read, 3, true), QStringLiteral("БЕРЕГ"));
    }

    // A bent word: the reader keeps each clue's cells, and they spell the
    // answers on its grid when counted from [1, 1].
    void bentCrosswordAsAnotherReaderSeesIt()
    {
        const Crossword c = littleWood();
        const QJsonObject read = readWithTheOtherReader(c);
        QCOMPARE(read.value("title").toString(), c.title);
        QCOMPARE(read.value("width").toInt(), 3);
        const QJsonArray rows = read.value("cells").toArray();
        const QJsonArray clues = read.value("lists").toObject().value("Clues").toArray();
        QCOMPARE(clues.size(), 2);
        QStringList words;
        for (const QJsonValue& value : clues) {
            const QJsonObject clue = value.toObject();
            QString letters;
            for (const QJsonValue& cell : clue.value("cells").toArray()) {
                const int x = cell.toArray().at(0).toInt() - 1;
                const int y = cell.toArray().at(1).toInt() - 1;
                letters += rows.at(y).toArray().at(x).toObject().value("solution").toString();
            }
            words << QStringLiteral("%1 %2 %3").arg(clue.value("number").toInt()).arg(letters, clue.value("text").toString());
        }
        QCOMPARE(words, (QStringList{"1 ЛЕСОК Небольшой лес", "2 СОК Напиток"}));
        QCOMPARE(rows.at(1).toArray().at(0).toObject().value("type").toString(), QStringLiteral("null"));
    }
};

QTEST_GUILESS_MAIN(TestIpuzReader)
#include "test_ipuz_reader.moc"
