// ipuz written and read back, files shaped as other programs write them, and
// every refusal of the importer.
#include "GrivloError.h"
#include "Ipuz.h"
#include "IpuzFixtures.h"
#include "SlotFile.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <functional>
#include <utility>

// Registers Crossword with Qt's meta-type system; without it, addColumn<Crossword> and
// QFETCH(Crossword, ...) in the data-driven tests below would not compile.
Q_DECLARE_METATYPE(Crossword)

namespace {

// A word as "ANSWER:tag,tag,...:clue", so a table row shows it whole.
QString describe(const CW& word)
{
    // Tags are taken in the word's own cell order, so a reversed word shows its tags descending.
    // For example, КОСЕЛ gives "8,7,6,3,0".
    QStringList tags;
    for (const XY& cell : word.Cells)
        tags << QString::number(cell.tag);
    // The three-string arg fills %1, %2 and %3 in one pass, so a clue that itself contains "%1" is
    // not filled a second time.
    return QStringLiteral("%1:%2:%3").arg(word.Word, tags.join(QLatin1Char(',')), word.Help);
}

// Keeps the crossword's word order, so comparing two of these lists checks the order as well as
// the content.
QStringList describe(const Crossword& crossword)
{
    QStringList words;
    for (const CW& word : crossword.words)
        words << describe(word);
    return words;
}

// Tags count down each column (tag = column * height + row), so in the 5 x 4 house grid the across
// word ДОМ in row 0 is 0,4,8. The list is in the order the reader returns them: 1 across, 1 down,
// 2 down, 3 across.
const QStringList HouseWords{
    QStringLiteral("ДОМ:0,4,8:Жилище"),
    QStringLiteral("ДУБ:0,1,2:Дерево с желудями"),
    QStringLiteral("МАРТ:8,9,10,11:Первый месяц весны"),
    QStringLiteral("БЕРЕГ:2,6,10,14,18:Край реки"),
};

// Rows name only the file; the fixture folder is added here.
QByteArray ipuzFixture(const QString& name)
{
    return fixture(QStringLiteral("ipuz/") + name);
}

// A parse failure only warns. The empty object that document.object() then gives makes the test's
// own comparisons fail on missing fields.
QJsonObject json(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(error.errorString()));
    return document.object();
}

// The smallest file the importer takes: one across word КОТ in a 3 x 1 grid,
// with `change` applied to its JSON.
QByteArray cat(const std::function<void(QJsonObject&)>& change)
{
    // "puzzle" marks cell 1 with clue number 1 and the others with 0 (open, unnumbered). The
    // single Across clue is a [number, text] pair, which the reader has to lay along the run from
    // that number.
    QJsonObject root{
        {"version", "http://ipuz.org/v2"},
        {"kind", QJsonArray{"http://ipuz.org/crossword#1"}},
        {"title", "Кот"},
        {"dimensions", QJsonObject{{"width", 3}, {"height", 1}}},
        {"puzzle", QJsonArray{QJsonArray{1, 0, 0}}},
        {"solution", QJsonArray{QJsonArray{"К", "О", "Т"}}},
        {"clues", QJsonObject{{"Across", QJsonArray{QJsonArray{1, "Мурлыка"}}}}},
    };
    // Each refusal row changes just one field of this otherwise accepted file, so the message
    // checked is the one for that field.
    change(root);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

} // namespace

// Covers the round trip through Ipuz::write and Ipuz::read, the JSON layout written, fixtures from
// other writers, clue text cleaning, and the message of each import and export refusal.
class TestIpuz : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a crossword with the clue form clueFormFor must pick. Every ExplicitCells row
    // has a word a reader's own numbering could not place: a bent or reversed word, two words the
    // same way from one cell, or a word shorter than its run.
    void exportThenImportGivesTheSameCrossword_data()
    {
        QTest::addColumn<Crossword>("crossword");
        QTest::addColumn<int>("form");

        // Stored as int so the table needs no meta-type for ClueForm.
        QTest::newRow("straight runs") << houseByTheRiver() << int(Ipuz::ClueForm::AcrossDown);

        // Word order that is not reading order stays Grivlo's numbering.
        Crossword reordered = houseByTheRiver();
        // The title and the first clue carry outer spaces, tags, ampersands and a literal "&amp;".
        // The comparisons below demand they come back exactly, so whatever the writer does to them
        // the reader must undo.
        reordered.words = {reordered.words[3], reordered.words[2], reordered.words[0], reordered.words[1]};
        reordered.title = QStringLiteral("  <b>Жирный</b> & «кавычки»  ");
        reordered.words[0].Help = QStringLiteral("  a < b && c > d &amp; ");
        QTest::newRow("straight runs, numbered backwards, HTML-like texts")
            << reordered << int(Ipuz::ClueForm::AcrossDown);

        Crossword bent = littleWood();
        // КОСЕЛ walks littleWood's cells backwards, ending on cell 0. Л is a one-cell word on that
        // same cell, so three words share it.
        bent.words << makeWord(QStringLiteral("КОСЕЛ"), {8, 7, 6, 3, 0}, QStringLiteral("Задом наперёд"))
                   << makeWord(QStringLiteral("Л"), {0}, QStringLiteral("Одна буква"));
        QTest::newRow("bent, reversed, shared and one-cell words")
            << bent << int(Ipuz::ClueForm::ExplicitCells);

        // Across ДОМ and down ДУБ start in one cell and share its number.
        Crossword sharedStart = houseByTheRiver();
        sharedStart.words.removeLast();
        sharedStart.words.removeLast();
        QTest::newRow("an across and a down word start in one cell")
            << sharedStart << int(Ipuz::ClueForm::AcrossDown);

        // Two words the same way from one cell: a cell shows one number.
        Crossword twice = houseByTheRiver();
        // A second across word on ДОМ's cells: one number in cell 0 cannot tell the two apart,
        // which forces ExplicitCells.
        twice.words.append(makeWord(QStringLiteral("ДОМ"), {0, 4, 8}, QStringLiteral("Здание")));
        QTest::newRow("two across words from one cell") << twice << int(Ipuz::ClueForm::ExplicitCells);

        // A run that a reader would take further than the word: ДО of ДОМ.
        Crossword shortRun = houseByTheRiver();
        // ДО takes cells 0 and 4, but the open run goes on to cell 8. A reader numbering the grid
        // would stretch the clue over three cells.
        shortRun.words[0] = makeWord(QStringLiteral("ДО"), {0, 4}, QStringLiteral("Предлог"));
        QTest::newRow("a word shorter than its run") << shortRun << int(Ipuz::ClueForm::ExplicitCells);
    }

    void exportThenImportGivesTheSameCrossword()
    {
        QFETCH(Crossword, crossword);
        QFETCH(int, form);
        // The form is checked before the round trip, so a row that would survive under the wrong
        // form still fails.
        QCOMPARE(int(Ipuz::clueFormFor(crossword)), form);
        const QByteArray file = Ipuz::write(crossword);
        // The name is used only when the file has no title (see the bent-word row); every
        // crossword here has one.
        const Crossword back = Ipuz::read(file, QStringLiteral("ignored"));
        QCOMPARE(back.title, crossword.title);
        QCOMPARE(back.countX, crossword.countX);
        QCOMPARE(back.countY, crossword.countY);
        // Across and Down come back in the order of the grid's numbers.
        Crossword expected = crossword;
        // In AcrossDown form the reader returns words in grid-number order, not the given order.
        // The test first checks that the same words come back as a multiset, then stable-sorts the
        // expected list by each word's position in the result. ExplicitCells rows must keep their
        // order exactly.
        if (form == int(Ipuz::ClueForm::AcrossDown)) {
            QStringList sorted = describe(back);
            QStringList given = describe(crossword);
            sorted.sort();
            given.sort();
            QCOMPARE(sorted, given);
            const QStringList order = describe(back);
            std::stable_sort(expected.words.begin(), expected.words.end(), [&order](const CW& a, const CW& b) {
                return order.indexOf(describe(a)) < order.indexOf(describe(b));
            });
        }
        QCOMPARE(describe(back), describe(expected));
        // The length field must be rebuilt from the cells on every word read back.
        for (const CW& w : back.words)
            QCOMPARE(w.l, qint32(w.Cells.size()));
        // And as a slot file, the way the player reads it.
        QCOMPARE(SlotFile::formatCrossword(back), SlotFile::formatCrossword(expected));
    }

    // What the file holds, as any ipuz reader sees it.
    void exportedFileHoldsTheGridsAndClues()
    {
        const QJsonObject root = json(Ipuz::write(houseByTheRiver()));
        QCOMPARE(root.value("version").toString(), QStringLiteral("http://ipuz.org/v2"));
        QCOMPARE(root.value("kind").toArray(), QJsonArray{"http://ipuz.org/crossword#1"});
        QCOMPARE(root.value("title").toString(), QStringLiteral("Дом у реки"));
        QCOMPARE(root.value("dimensions").toObject(), (QJsonObject{{"width", 5}, {"height", 4}}));
        // null marks a place with no cell, 0 an open cell without a number. 1, 2 and 3 go to the
        // starts of runs in reading order: cell (0,0) starts ДОМ and ДУБ, column 2 of row 0 starts
        // МАРТ, and row 2 column 0 starts БЕРЕГ.
        const QJsonArray puzzle{
            QJsonArray{1, 0, 2, QJsonValue(), QJsonValue()},
            QJsonArray{0, QJsonValue(), 0, QJsonValue(), QJsonValue()},
            QJsonArray{3, 0, 0, 0, 0},
            QJsonArray{QJsonValue(), QJsonValue(), 0, QJsonValue(), QJsonValue()},
        };
        QCOMPARE(root.value("puzzle").toArray(), puzzle);
        // Rows are y and columns x, so tag t sits at solution[t % 4][t / 4]. For example, tag 9 is
        // row 1, column 2, which holds "А".
        const QJsonArray solution{
            QJsonArray{"Д", "О", "М", QJsonValue(), QJsonValue()},
            QJsonArray{"У", QJsonValue(), "А", QJsonValue(), QJsonValue()},
            QJsonArray{"Б", "Е", "Р", "Е", "Г"},
            QJsonArray{QJsonValue(), QJsonValue(), "Т", QJsonValue(), QJsonValue()},
        };
        QCOMPARE(root.value("solution").toArray(), solution);
        // МАРТ is Down 2 because its first cell got number 2, even though no across word starts
        // there.
        const QJsonObject clues{
            {"Across", QJsonArray{QJsonArray{1, "Жилище"}, QJsonArray{3, "Край реки"}}},
            {"Down", QJsonArray{QJsonArray{1, "Дерево с желудями"}, QJsonArray{2, "Первый месяц весны"}}},
        };
        QCOMPARE(root.value("clues").toObject(), clues);
    }

    // A down word before the across word from its cell shares the cell's
    // number; the lists follow the grid, not the crossword's order, and read
    // back, the words come in the order of those numbers, across first.
    void aDownWordSharingItsFirstCellTakesItsNumber()
    {
        Crossword crossword = houseByTheRiver();
        // The crossword's own order now lists the down word from cell 0 before the across word
        // from that cell, unlike the grid's order.
        crossword.words = {crossword.words[3], crossword.words[1], crossword.words[2], crossword.words[0]};
        const QJsonObject clues = json(Ipuz::write(crossword)).value("clues").toObject();
        QCOMPARE(clues.value("Across").toArray(), (QJsonArray{QJsonArray{1, "Жилище"}, QJsonArray{3, "Край реки"}}));
        QCOMPARE(clues.value("Down").toArray(),
                 (QJsonArray{QJsonArray{1, "Дерево с желудями"}, QJsonArray{2, "Первый месяц весны"}}));
        // Read back, the words come in HouseWords' order whatever order they were written in.
        QCOMPARE(describe(Ipuz::read(Ipuz::write(crossword), "f")), HouseWords);
    }

    // Readers number a grid of Across and Down themselves: 1, 2, 3... in
    // reading order of the cells that begin a run of two or more, an across
    // and a down run from one cell sharing the number. The file must carry
    // the numbers they find, or a clue lands on another word.
    void acrossAndDownCarryTheStandardNumbering_data()
    {
        QTest::addColumn<Crossword>("crossword");
        QTest::newRow("house by the river") << houseByTheRiver();
        Crossword backwards = houseByTheRiver();
        // Only the list is reversed; cells, letters and clues are unchanged, so the numbers
        // written must not change either.
        std::reverse(backwards.words.begin(), backwards.words.end());
        QTest::newRow("house by the river, words backwards") << backwards;

        // 5 x 5: three rows and three columns of five, words listed in no
        // particular order; and two across words side by side, whose
        // columns make runs of two that no word holds.
        const QStringList rows{"ЛОДКА", "И.О.Р", "СОСНА", "А.К.К", "РЕДИС"};
        Crossword lattice;
        lattice.countX = 5;
        lattice.countY = 5;
        // Builds a five-letter word from its first cell, stepping the column for across and the
        // row for down, with tag c * 5 + r and letter rows[r][c]. For example, add(4, 0, false)
        // gives tags 20 to 24 and spells "АРАКС".
        const auto add = [&](qint32 column, qint32 row, bool across, const QString& clue) {
            CW word;
            for (int k = 0; k < 5; ++k) {
                const qint32 c = across ? column + k : column;
                const qint32 r = across ? row : row + k;
                word.Cells.append(XY{c * 5 + r});
                word.Word += rows[r][c];
            }
            word.l = 5;
            word.Help = clue;
            lattice.words.append(word);
        };
        add(4, 0, false, "Столбец 5");
        add(0, 4, true, "Строка 5");
        add(0, 2, true, "Строка 3");
        add(2, 0, false, "Столбец 3");
        add(0, 0, true, "Строка 1");
        add(0, 0, false, "Столбец 1");
        QTest::newRow("six words of a 5 x 5 lattice") << lattice;
        Crossword sideBySide;
        sideBySide.countX = 3;
        sideBySide.countY = 2;
        // In this 3 x 2 grid (tag = column * 2 + row), ДАР fills row 0 and ОНА row 1, so each
        // column is a down run of two that no word holds. A reader still numbers them: 1 across
        // and down at (0,0), 2 and 3 down at columns 1 and 2, and 4 across at row 1, which makes
        // ОНА Across 4.
        sideBySide.words = {makeWord("ОНА", {1, 3, 5}, "Она"), makeWord("ДАР", {0, 2, 4}, "Подарок")};
        QTest::newRow("runs that no word holds") << sideBySide;
    }

    void acrossAndDownCarryTheStandardNumbering()
    {
        QFETCH(Crossword, crossword);
        const QJsonObject root = json(Ipuz::write(crossword));
        const QJsonArray solution = root.value("solution").toArray();
        const QJsonArray puzzle = root.value("puzzle").toArray();
        // A cell exists only where it is on the grid and the solution holds a string there.
        const auto open = [&](int row, int column) {
            return row >= 0 && column >= 0 && row < solution.size() && column < solution[row].toArray().size()
                && solution[row].toArray()[column].isString();
        };
        // Number the grid as a reader does, and note where each run goes.
        QHash<int, QString> acrossAt;
        QHash<int, QString> downAt;
        int next = 1;
        for (int row = 0; row < solution.size(); ++row) {
            for (int column = 0; column < solution[row].toArray().size(); ++column) {
                const QJsonValue shown = puzzle[row].toArray()[column];
                if (!open(row, column)) {
                    QVERIFY(shown.isNull());
                    continue;
                }
                // A cell starts a run when the cell before it is closed and the one after it is
                // open. toInt(-1) below makes a missing or non-numeric puzzle entry compare as -1
                // and fail, even where 0 is expected.
                const bool across = !open(row, column - 1) && open(row, column + 1);
                const bool down = !open(row - 1, column) && open(row + 1, column);
                const int number = across || down ? next++ : 0;
                QCOMPARE(shown.toInt(-1), number);
                // Spells from the start cell until a closed cell, so the whole run is read; a word
                // shorter than its run would not match, which is why no such row is here.
                const auto spell = [&](int dr, int dc) {
                    QString letters;
                    for (int r = row, c = column; open(r, c); r += dr, c += dc)
                        letters += solution[r].toArray()[c].toString();
                    return letters;
                };
                if (across)
                    acrossAt.insert(number, spell(0, 1));
                if (down)
                    downAt.insert(number, spell(1, 0));
            }
        }
        // Each clue sits on the run of its own word's answer.
        QHash<QString, QString> answerOf;
        // Keyed by clue text, which works because every word in these rows has its own clue.
        for (const CW& word : crossword.words)
            answerOf.insert(word.Help, word.Word);
        const QJsonObject clues = root.value("clues").toObject();
        qsizetype listed = 0;
        // Within each list the numbers must rise strictly, and each must name a run in that
        // direction whose letters are the answer of the clue placed on it.
        for (const auto& [list, runs] : {std::pair{"Across", &acrossAt}, std::pair{"Down", &downAt}}) {
            int previous = 0;
            for (const QJsonValue& clue : clues.value(QLatin1String(list)).toArray()) {
                const int number = clue.toArray()[0].toInt();
                QVERIFY2(number > previous, list); // in the order of the numbers
                previous = number;
                QVERIFY2(runs->contains(number), qPrintable(QStringLiteral("%1 %2").arg(list).arg(number)));
                QCOMPARE(runs->value(number), answerOf.value(clue.toArray()[1].toString()));
                ++listed;
            }
        }
        // Together with the checks above, every word appears exactly once across the two lists.
        QCOMPARE(listed, crossword.words.size());
    }

    // The cells of every word spelled out, [column, row] from [1, 1].
    void bentWordsAreWrittenWithTheirCells()
    {
        const QJsonObject root = json(Ipuz::write(littleWood()));
        // Cells are [column, row] counted from 1. With tag = column * 3 + row, ЛЕСОК's tags
        // 0,3,6,7,8 become [1,1] [2,1] [3,1] [3,2] [3,3], and the second word starts at tag 6,
        // which is [3,1] and shows number 2.
        const QJsonObject clues{{"Clues", QJsonArray{
            QJsonObject{{"number", 1}, {"clue", "Небольшой лес"},
                        {"cells", QJsonArray{QJsonArray{1, 1}, QJsonArray{2, 1}, QJsonArray{3, 1}, QJsonArray{3, 2}, QJsonArray{3, 3}}}},
            QJsonObject{{"number", 2}, {"clue", "Напиток"},
                        {"cells", QJsonArray{QJsonArray{3, 1}, QJsonArray{3, 2}, QJsonArray{3, 3}}}},
        }}};
        QCOMPARE(root.value("clues").toObject(), clues);
        QCOMPARE(root.value("puzzle").toArray(),
                 (QJsonArray{QJsonArray{1, 0, 2}, QJsonArray{QJsonValue(), QJsonValue(), 0},
                             QJsonArray{QJsonValue(), QJsonValue(), 0}}));
    }

    void importsFilesAsOtherProgramsWriteThem_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("words");

        QTest::newRow("blocks, null cells, fields Grivlo has no use for")
            << "blocks-and-null.ipuz" << "Дом у реки" << HouseWords;
        QTest::newRow("styled cell objects with and without numbers")
            << "styled-cells.ipuz" << "Дом у реки" << HouseWords;
        QTest::newRow("numbers as strings, own empty and block marks")
            << "string-numbers-custom-empty.ipuz" << "Дом у реки" << HouseWords;
        QTest::newRow("HTML and entities in clues, labelled directions")
            << "html-clues.ipuz" << QStringLiteral("Дом у\u00A0реки")
            << QStringList{QStringLiteral("ДОМ:0,4,8:Жилище & кров"),
                           QStringLiteral("ДУБ:0,1,2:Дерево с желудями"),
                           QStringLiteral("МАРТ:8,9,10,11:«Первый» месяц весны <3>"),
                           QStringLiteral("БЕРЕГ:2,6,10,14,18:Край\u00A0реки \u2014 берег")};
        QTest::newRow("explicit cells counted from 0")
            << "explicit-cells-from-zero.ipuz" << "Дом у реки" << HouseWords;
        QTest::newRow("a bent word, cells counted from 1, no title")
            << "bent-word.ipuz" << "bent-word"
            << QStringList{QStringLiteral("ЛЕСОК:0,3,6,7,8:Небольшой лес"),
                           QStringLiteral("СОК:6,7,8:Выжатый из фруктов напиток")};
    }

    void importsFilesAsOtherProgramsWriteThem()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QStringList, words);
        // The base name serves as the title when the file has none: "bent-word.ipuz" gives
        // "bent-word".
        const Crossword crossword = Ipuz::read(ipuzFixture(file), QFileInfo(file).completeBaseName());
        QCOMPARE(crossword.title, title);
        QCOMPARE(describe(crossword), words);
        // The bent-word fixture is 3 x 3; all the others are the 5 x 4 house.
        QCOMPARE(crossword.countX, file == "bent-word.ipuz" ? 3 : 5);
        QCOMPARE(crossword.countY, file == "bent-word.ipuz" ? 3 : 4);
    }

    void plainTextOfClues_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("tags dropped") << "<i>курсив</i> и <b>жирный</b>" << "курсив и жирный";
        // Each tag is removed, and a line break becomes a blank so the words it separated do not
        // run together.
        QTest::newRow("line break keeps words apart") << "раз<br>два<br/>три" << "раз два три";
        QTest::newRow("entities") << "&lt;&amp;&gt;&quot;&apos;&#1046;&#x416;&mdash;" << "<&>\"'ЖЖ—";
        QTest::newRow("unknown entity stays") << "&bogus; & &;" << "&bogus; & &;";
        QTest::newRow("a lone < stays") << "1 < 2 и 3 > 2" << "1 < 2 и 3 > 2";
        QTest::newRow("no closing bracket") << "a < b" << "a < b";
        // Each line-end character becomes one blank, so "\r\n" gives two blanks between "два" and
        // "три".
        QTest::newRow("line ends become blanks") << "раз\nдва\r\nтри" << "раз два  три";
        QTest::newRow("line ends as entities too") << "раз&#10;два&#x9;три&#13;" << "раз два три ";
        // A lone high or low surrogate becomes U+FFFD, while a proper pair (the emoji) stays
        // whole.
        QTest::newRow("half a character") << QString(QChar(0xD800)) + "x" + QChar(0xDC00) + QStringLiteral("\U0001F408")
                                          << QStringLiteral("\uFFFDx\uFFFD\U0001F408");
        // Code point 0, a surrogate and anything past U+10FFFF are left as the entity text rather
        // than decoded.
        QTest::newRow("bad code points stay") << "&#0;&#xD800;&#x110000;" << "&#0;&#xD800;&#x110000;";
    }

    // 16 MiB of "&" or "<a" is read in a moment, not in quadratic time.
    void plainTextOfALongClueTakesLinearTime()
    {
        // 8 Mi UTF-16 units (16 MiB) of a piece that opens an entity or tag and never closes it. A
        // scan that searched ahead from each "&" or "<" would be quadratic here.
        for (const QString& unit : {QStringLiteral("&"), QStringLiteral("<a"), QStringLiteral("&#")}) {
            const QString clue = unit.repeated(8 * 1024 * 1024 / unit.size());
            QElapsedTimer timer;
            timer.start();
            // Nothing closes, so nothing may be dropped: the output is as long as the input.
            QCOMPARE(Ipuz::plainText(clue).size(), clue.size());
            QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        }
    }

    void plainTextOfClues()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(Ipuz::plainText(html), text);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");

        // Only the start of the message is compared, since a byte offset follows it.
        QTest::newRow("not JSON") << QByteArray("{\"kind\": [") << "это не JSON (ошибка около байта";
        QTest::newRow("JSON but no object") << QByteArray("[1, 2, 3]") << "это не кроссворд ipuz (в JSON нет объекта)";
        QTest::newRow("another kind") << cat([](QJsonObject& r) {
            r["kind"] = QJsonArray{"http://ipuz.org/sudoku#1"};
        }) << "это не кроссворд ipuz (в поле kind нет http://ipuz.org/crossword)";
        // This is the shared start of the longer "no crossword kind" message, so either wording
        // passes.
        QTest::newRow("no kind") << cat([](QJsonObject& r) { r.remove("kind"); }) << "это не кроссворд ipuz";
        QTest::newRow("no solution") << cat([](QJsonObject& r) { r.remove("solution"); })
                                     << "в нём нет решения (solution)";
        QTest::newRow("no letter in the solution") << cat([](QJsonObject& r) {
            // Puzzle cell 2 is open but has no letter; columns and rows in messages count from 1.
            r["solution"] = QJsonArray{QJsonArray{"К", QJsonValue(), "Т"}};
        }) << "в решении нет буквы для клетки в столбце 2, строке 1";
        QTest::newRow("a rebus cell") << cat([](QJsonObject& r) {
            r["solution"] = QJsonArray{QJsonArray{"К", "ОТ", "Т"}};
        }) << "в клетке в столбце 2, строке 1 больше одной буквы («ОТ»)";
        QTest::newRow("a letter outside Windows-1251") << cat([](QJsonObject& r) {
            r["solution"] = QJsonArray{QJsonArray{"К", "Ω", "Т"}};
        }) << "буквы «Ω» в клетке в столбце 2, строке 1 нет в кодировке Windows-1251";
        QTest::newRow("a letter beyond the 16-bit range") << cat([](QJsonObject& r) {
            // A character beyond 16 bits gets the same message as any other letter missing from
            // Windows-1251.
            r["solution"] = QJsonArray{QJsonArray{"К", QStringLiteral("\U0001F408"), "Т"}};
        }) << "буквы «\U0001F408» в клетке в столбце 2, строке 1 нет в кодировке Windows-1251";
        QTest::newRow("no sizes") << cat([](QJsonObject& r) { r.remove("dimensions"); })
                                  << "в нём нет размеров сетки (dimensions)";
        // A zero size is reported as missing dimensions, not as a size out of bounds.
        QTest::newRow("zero width") << cat([](QJsonObject& r) {
            r["dimensions"] = QJsonObject{{"width", 0}, {"height", 1}};
        }) << "в нём нет размеров сетки (dimensions)";
        QTest::newRow("a grid past the bound") << cat([](QJsonObject& r) {
            r["dimensions"] = QJsonObject{{"width", 201}, {"height", 1}};
        }) << "сетка 201 × 1 больше допустимой: не более 200 клеток по каждой оси";
        QTest::newRow("a huge grid") << cat([](QJsonObject& r) {
            // 1e300 gets the missing-dimensions message, not the 200-per-axis bound that 201 gets
            // above.
            r["dimensions"] = QJsonObject{{"width", 3}, {"height", 1e300}};
        }) << "в нём нет размеров сетки (dimensions)";
        QTest::newRow("more clues than words allowed") << cat([](QJsonObject& r) {
            QJsonArray across;
            for (int i = 0; i < 20001; ++i)
                across.append(QJsonArray{1, "Мурлыка"});
            r["clues"] = QJsonObject{{"Across", across}};
        }) << "в нём больше 20000 подсказок";
        QTest::newRow("a word longer than allowed") << cat([](QJsonObject& r) {
            QJsonArray cells;
            for (int i = 0; i < 40001; ++i)
                cells.append(QJsonArray{1, 1});
            r["clues"] = QJsonObject{{"Clues", QJsonArray{QJsonObject{{"number", 1}, {"cells", cells}}}}};
        }) << "в слове Clues 1 больше 40000 клеток";
        // Eleven words of 40000 cells each make 440000, over the 400000 total, while no single
        // word passes its own 40000 bound.
        QTest::newRow("more cells in all words than allowed") << cat([](QJsonObject& r) {
            QJsonArray cells;
            for (int i = 0; i < 40000; ++i)
                cells.append(QJsonArray{1, 1});
            QJsonArray list;
            for (int i = 0; i < 11; ++i)
                list.append(QJsonObject{{"number", i + 1}, {"cells", cells}});
            r["clues"] = QJsonObject{{"Clues", list}};
        }) << "во всех словах вместе больше 400000 клеток";
        QTest::newRow("no puzzle grid") << cat([](QJsonObject& r) { r.remove("puzzle"); })
                                        << "в нём нет сетки кроссворда (puzzle)";
        QTest::newRow("no clues") << cat([](QJsonObject& r) { r.remove("clues"); }) << "в нём нет подсказок (clues)";
        // [1,1] is on the grid and [4,1] is not, so the refusal names the second cell.
        QTest::newRow("a clue's cell off the grid") << cat([](QJsonObject& r) {
            r["clues"] = QJsonObject{{"Clues", QJsonArray{QJsonObject{
                {"number", 1}, {"cells", QJsonArray{QJsonArray{1, 1}, QJsonArray{4, 1}}}}}}};
        }) << "клетка [4, 1] подсказки Clues 1 вне сетки 3 × 1";
        QTest::newRow("a clue's cell on a block") << cat([](QJsonObject& r) {
            r["puzzle"] = QJsonArray{QJsonArray{1, 0, "#"}};
            r["clues"] = QJsonObject{{"Across", QJsonArray{QJsonObject{
                {"number", 1}, {"cells", QJsonArray{QJsonArray{1, 1}, QJsonArray{3, 1}}}}}}};
        }) << "клетка [3, 1] подсказки Across 1 попадает на чёрную клетку";
        QTest::newRow("a clue's cell on a null cell") << cat([](QJsonObject& r) {
            r["puzzle"] = QJsonArray{QJsonArray{1, 0, QJsonValue()}};
            r["clues"] = QJsonObject{{"Down", QJsonArray{QJsonObject{
                {"number", 1}, {"cells", QJsonArray{QJsonArray{1, 1}, QJsonArray{3, 1}}}}}}};
        }) << "клетка [3, 1] подсказки Down 1 попадает на место вне сетки (null)";
        // A string where a [x, y] pair is expected.
        QTest::newRow("a cell that is no pair") << cat([](QJsonObject& r) {
            r["clues"] = QJsonObject{{"Clues", QJsonArray{QJsonObject{{"number", 1}, {"cells", QJsonArray{"A1"}}}}}};
        }) << "клетка подсказки Clues 1 записана не парой чисел [x, y]";
        // Number 7 is shown nowhere in the puzzle grid, so the Across clue has no start cell.
        QTest::newRow("a number the grid lacks") << cat([](QJsonObject& r) {
            r["clues"] = QJsonObject{{"Across", QJsonArray{QJsonArray{7, "Мурлыка"}}}};
        }) << "номера 7 из списка Across нет в сетке";
        QTest::newRow("a clue with no cells in another direction") << cat([](QJsonObject& r) {
            // Bare [number, text] pairs under an unknown direction give no way to find the cells.
            r["clues"] = QJsonObject{{"Diagonal", QJsonArray{QJsonArray{1, "Мурлыка"}}}};
        }) << "у подсказки Diagonal 1 нет списка клеток, а по направлению «Diagonal» их не найти";
        QTest::newRow("a clue with neither number nor cells") << cat([](QJsonObject& r) {
            // A plain string is neither a pair nor an object, so there is no number to report.
            r["clues"] = QJsonObject{{"Across", QJsonArray{"Мурлыка"}}};
        }) << "у подсказки Across (без номера) нет ни номера, ни списка клеток";
        // A word of no cells is right whatever is typed: nothing to solve.
        QTest::newRow("a clue with an empty list of cells") << cat([](QJsonObject& r) {
            r["clues"] = QJsonObject{{"Clues", QJsonArray{QJsonObject{{"number", 1}, {"cells", QJsonArray{}}}}}};
        }) << "у подсказки Clues 1 пустой список клеток (cells)";
        QTest::newRow("no clue at all") << cat([](QJsonObject& r) {
            // Both lists exist but are empty, so there is no clue at all.
            r["clues"] = QJsonObject{{"Across", QJsonArray{}}, {"Down", QJsonArray{}}};
        }) << "в нём нет ни одной подсказки";
        // The list's own name goes into the message as it is.
        QTest::newRow("a list named with %1") << cat([](QJsonObject& r) {
            // The refusal must show "Diag %1" verbatim; the "%1" must not be filled with another
            // part of the message.
            r["clues"] = QJsonObject{{"Diag %1", QJsonArray{QJsonObject{
                {"number", 1}, {"cells", QJsonArray{QJsonArray{1, 1}, QJsonArray{4, 1}}}}}}};
        }) << "клетка [4, 1] подсказки Diag %1 1 вне сетки 3 × 1";
        // The same for a list named "%2" in the word-length message.
        QTest::newRow("a word of %2 too long") << cat([](QJsonObject& r) {
            QJsonArray cells;
            for (int i = 0; i < 40001; ++i)
                cells.append(QJsonArray{1, 1});
            r["clues"] = QJsonObject{{"%2", QJsonArray{QJsonObject{{"number", 1}, {"cells", cells}}}}};
        }) << "в слове %2 1 больше 40000 клеток";
    }

    // What Grivlo writes, Grivlo reads: a crossword its import would refuse
    // is not written.
    void exportRefusals_data()
    {
        QTest::addColumn<Crossword>("crossword");
        QTest::addColumn<QString>("reason");
        Crossword none = houseByTheRiver();
        none.words.clear();
        // The export refuses a crossword with no words at all.
        QTest::newRow("no words") << none << "в нём нет ни одного слова";
        Crossword empty = houseByTheRiver();
        empty.words.append(makeWord(QString(), {}, QStringLiteral("Слово без клеток")));
        // The words are counted from 1, so the appended word is word 5 of the house.
        QTest::newRow("a word of no cells") << empty << "у слова 5 нет клеток";
        Crossword shortAnswer = houseByTheRiver();
        // Index 2 is reported as word 3. The answer has 2 letters but the word has 4 cells.
        shortAnswer.words[2] = makeWord(QStringLiteral("МА"), {8, 9, 10, 11}, QStringLiteral("Мама"));
        QTest::newRow("an answer shorter than its cells")
            << shortAnswer << "в ответе слова 3 («МА») букв меньше, чем клеток (4)";
        Crossword blank = houseByTheRiver();
        // A blank inside the answer is refused even though the letter count matches the cells.
        blank.words[2].Word = QStringLiteral("М РТ");
        QTest::newRow("a blank for a letter") << blank << "в ответе слова 3 («М РТ») пробел или невидимый знак";
    }

    void exportRefusals()
    {
        QFETCH(Crossword, crossword);
        QFETCH(QString, reason);
        try {
            Ipuz::write(crossword);
            QFAIL("the crossword was written");
        } catch (const GrivloError& error) {
            // Every export refusal starts with the same prefix, followed by the reason.
            QVERIFY2(error.message().startsWith(QStringLiteral("Кроссворд не записан в ipuz: ") + reason),
                     qPrintable(error.message()));
        }
    }

    // Control codes never reach a slot file; what Windows-1251 lacks comes in
    // as its nearest equivalent, and the import says what was replaced.
    void textsAreFittedToTheSlotFile_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("clue");
        QTest::addColumn<QString>("storedTitle");
        QTest::addColumn<QString>("storedClue");
        QTest::addColumn<QString>("summary");
        // NUL, ESC and BEL go, leaving "[31m", as do DEL, the zero-width space and the entities
        // &#27; and &#7;. The summary stays empty because dropped codes are not counted as
        // replacements.
        QTest::newRow("control codes dropped, as text and as entities")
            << QStringLiteral("Кот\u0000\u001b[31m\u0007") << QStringLiteral("Мур&#27;лыка\u007f&#7;\u200b")
            << QStringLiteral("Кот[31m") << QStringLiteral("Мурлыка") << QString();
        // The eight replacements are × twice (title and clue), é, ‟ twice, ‒, ‐ and ½. The summary
        // names each distinct character once, with its count in brackets when it is more than one.
        QTest::newRow("close equivalents")
            << QStringLiteral("Школьный кроссворд 15×15") << QStringLiteral("Café ‟Мурлыка‟ ‒ кот ‐ 2×2 ½")
            << QStringLiteral("Школьный кроссворд 15x15") << QStringLiteral("Cafe \"Мурлыка\" – кот - 2x2 1/2")
            << QStringLiteral("Заменено 8 символов, которых нет в Windows-1251: «×» на «x» (2), «é» на «e», "
                              "«‟» на «\"» (2), «‒» на «–», «‐» на «-», «½» на «1/2»");
        // An emoji has no near equivalent and becomes "?". The summary switches to the singular
        // form for a count of 1.
        QTest::newRow("none for an emoji, Windows-1251's own quotes kept")
            << QStringLiteral("Кот \U0001F408") << QStringLiteral("„Мурлыка“ — «кот»")
            << QStringLiteral("Кот ?") << QStringLiteral("„Мурлыка“ — «кот»")
            << QStringLiteral("Заменён 1 символ, которого нет в Windows-1251: «\U0001F408» на «?»");
    }

    void textsAreFittedToTheSlotFile()
    {
        QFETCH(QString, title);
        QFETCH(QString, clue);
        const QByteArray file = cat([&](QJsonObject& r) {
            r["title"] = title;
            r["clues"] = QJsonObject{{"Across", QJsonArray{QJsonArray{1, clue}}}};
        });
        // A single record collects replacements from the title and the clue together.
        AnsiCodec::Replacements replaced;
        const Crossword crossword = Ipuz::read(file, QStringLiteral("file"), &replaced);
        QTEST(crossword.title, "storedTitle");
        QTEST(crossword.words.first().Help, "storedClue");
        QTEST(replaced.summary(), "summary");
        for (const QString& text : {crossword.title, crossword.words.first().Help}) {
            // An unchanged encode and decode means every character left is in Windows-1251; the
            // loop then rules out codes below 0x20 and DEL.
            QCOMPARE(AnsiCodec::decode(AnsiCodec::encode(text)), text); // nothing left for "?" to stand in for
            for (const QChar ch : text)
                QVERIFY2(ch.unicode() >= 0x20 && ch.unicode() != 0x7F, qPrintable(text));
        }
    }

    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        try {
            Ipuz::read(bytes, QStringLiteral("file"));
            QFAIL("the file was accepted");
        } catch (const GrivloError& error) {
            // Every import refusal starts with the same prefix, followed by the reason.
            QVERIFY2(error.message().startsWith(QStringLiteral("Файл ipuz не импортирован: ") + reason),
                     qPrintable(error.message()));
        }
    }

    // The smallest file is taken, so each refusal above is its one fault.
    void theRefusalsBaseIsAccepted()
    {
        // An empty change leaves the base file untouched.
        const Crossword crossword = Ipuz::read(cat([](QJsonObject&) { }), QStringLiteral("file"));
        QCOMPARE(describe(crossword), QStringList{QStringLiteral("КОТ:0,1,2:Мурлыка")});
        // A file wrapped as ipuz( ... ) is read as the JSON inside.
        QCOMPARE(Ipuz::read("ipuz(" + cat([](QJsonObject&) { }) + ")", "f").words.size(), 1);
    }

    // Where both ways of counting keep every cell on the grid, the one that
    // puts clues on the cells showing their numbers wins.
    void explicitCellsCountedFromZeroOrOne_data()
    {
        QTest::addColumn<QJsonArray>("cells");
        QTest::addColumn<QString>("expected");
        // 3 x 3 grid, all open; number 1 shown at column 2, row 2.
        QTest::newRow("from 1, on its number") << QJsonArray{QJsonArray{2, 2}, QJsonArray{3, 2}} << "4,7";
        // Read from 0, [1,1] [2,1] land on the same tags 4 and 7; read from 1 they would start at
        // tag 0, which shows no number.
        QTest::newRow("from 0, on its number") << QJsonArray{QJsonArray{1, 1}, QJsonArray{2, 1}} << "4,7";
        // Read from 1 this is tags 3 and 4; read from 0 it is tags 7 and 8. Neither starts on tag
        // 4, so counting from 1 is the default.
        QTest::newRow("neither on its number: from 1") << QJsonArray{QJsonArray{2, 1}, QJsonArray{2, 2}} << "3,4";
        // A 0 is off the grid when counting from 1, so only counting from 0 fits.
        QTest::newRow("a 0 can only count from 0") << QJsonArray{QJsonArray{0, 0}, QJsonArray{0, 1}} << "0,1";
        // A 3 is off a 3-wide grid when counting from 0, so counting from 1 gives 8 and 7, in the
        // order given.
        QTest::newRow("a 3 can only count from 1") << QJsonArray{QJsonArray{3, 3}, QJsonArray{3, 2}} << "8,7";
    }

    void explicitCellsCountedFromZeroOrOne()
    {
        QFETCH(QJsonArray, cells);
        QFETCH(QString, expected);
        const QByteArray file = cat([&](QJsonObject& r) {
            r["dimensions"] = QJsonObject{{"width", 3}, {"height", 3}};
            r["puzzle"] = QJsonArray{QJsonArray{0, 0, 0}, QJsonArray{0, 1, 0}, QJsonArray{0, 0, 0}};
            r["solution"] = QJsonArray{QJsonArray{"А", "Б", "В"}, QJsonArray{"Г", "Д", "Е"}, QJsonArray{"Ж", "З", "И"}};
            r["clues"] = QJsonObject{{"Clues", QJsonArray{QJsonObject{{"number", 1}, {"clue", "x"}, {"cells", cells}}}}};
        });
        const Crossword crossword = Ipuz::read(file, "f");
        QCOMPARE(crossword.words.size(), 1);
        QCOMPARE(describe(crossword.words.first()).section(':', 1, 1), expected);
    }

    // By number, across before down, unnumbered clues last.
    void wordsAreOrderedAsThePlayerNumbersThem()
    {
        const QByteArray file = cat([](QJsonObject& r) {
            r["dimensions"] = QJsonObject{{"width", 2}, {"height", 2}};
            // With tag = column * 2 + row, numbers 1, 2 and 3 are shown at tags 0, 2 and 1.
            r["puzzle"] = QJsonArray{QJsonArray{1, 2}, QJsonArray{3, 0}};
            r["solution"] = QJsonArray{QJsonArray{"А", "Б"}, QJsonArray{"В", "Г"}};
            // The lists come Down first and in falling number order, so the result below shows the
            // reader's own sorting. At number 2, the Clues entry on cell [2,1] (Б) follows Down 2.
            r["clues"] = QJsonObject{
                {"Down", QJsonArray{QJsonArray{2, "2 down"}, QJsonArray{1, "1 down"}}},
                {"Across", QJsonArray{QJsonArray{3, "3 across"}, QJsonArray{1, "1 across"}}},
                {"Clues", QJsonArray{QJsonObject{{"clue", "unnumbered"}, {"cells", QJsonArray{QJsonArray{2, 2}}}},
                                     QJsonObject{{"number", 2}, {"clue", "2 listed"}, {"cells", QJsonArray{QJsonArray{2, 1}}}}}},
            };
        });
        QStringList clues;
        for (const CW& w : Ipuz::read(file, "f").words)
            clues << w.Help + '=' + w.Word;
        QCOMPARE(clues, (QStringList{"1 across=АБ", "1 down=АВ", "2 down=БГ", "2 listed=Б", "3 across=ВГ",
                                     "unnumbered=Г"}));
    }
};

// Runs the tests under a core application, with no window system.
QTEST_GUILESS_MAIN(TestIpuz)
#include "test_ipuz.moc"
