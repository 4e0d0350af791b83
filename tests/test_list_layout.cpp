// Words laid out as a crossword: the rules every layout keeps (checked on
// many generated lists), the edge cases, the numbering, and the crossword
// that the slot file stores.
#include "Crossword.h"
#include "ListLayout.h"
#include "ListCrossword.h"
#include "SlotFile.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QTest>

using ListLayout::Layout;
using ListLayout::Placement;

namespace {

// Words come from the fixture one per line. Lines that are empty or start with # are skipped, and
// kept lines are trimmed, so spaces around a word never reach a layout.
QStringList russianNouns()
{
    QStringList words;
    for (const QString& line : QString::fromUtf8(fixture(QStringLiteral("lists/russian-nouns.txt"))).split(u'\n')) {
        if (!line.isEmpty() && !line.startsWith(u'#'))
            words << line.trimmed();
    }
    return words;
}

// A fixed pick of `count` nouns: the same on every run.
QStringList nounList(int count, quint32 seed)
{
    // Each call reads the file again, so callers with different seeds start from the same full
    // pool.
    QStringList pool = russianNouns();
    QStringList picked;
    for (int i = 0; i < count && !pool.isEmpty(); ++i) {
        // A linear congruential step in unsigned 32-bit arithmetic, which wraps on overflow. Seed
        // 7 becomes 7 × 1664525 + 1013904223 = 1025555898.
        seed = seed * 1664525u + 1013904223u;
        // takeAt removes the pick, so no noun is chosen twice. If count exceeds the pool, the loop
        // stops early and returns fewer words.
        picked << pool.takeAt(qsizetype((seed >> 8) % quint32(pool.size())));
    }
    return picked;
}

// Random words over a small alphabet, so that crossings are many and every
// rule is tried hard; duplicates dropped as the list reader drops them.
QStringList randomWords(int count, quint32 seed)
{
    // Ten letters for words of up to ten, so almost any two words share a letter.
    const QString alphabet = QStringLiteral("АБВГДЕЁКОТ");
    QStringList words;
    while (words.size() < count) {
        seed = seed * 1664525u + 1013904223u;
        // Lengths run from 2 to 10. For seed 1, the first step gives 1015568748, whose bits from
        // 16 up are 15496, and 15496 % 9 = 7, so the first word has 9 letters.
        const int length = 2 + int((seed >> 16) % 9);
        QString word;
        for (int i = 0; i < length; ++i) {
            seed = seed * 1664525u + 1013904223u;
            word += alphabet.at(qsizetype((seed >> 16) % quint32(alphabet.size())));
        }
        // The loop ends only when `count` distinct words exist: a repeated word costs another draw
        // and does not shorten the list.
        if (!words.contains(word))
            words << word;
    }
    return words;
}

// "0 3 6": a word's cell numbers.
QString tagsOf(const CW& word)
{
    QStringList tags;
    // The order follows the word's Cells list, so the string also checks which way the cells run.
    for (const XY& xy : word.Cells)
        tags << QString::number(xy.tag);
    return tags.join(QLatin1Char(' '));
}

// The grid as rows of letters and dots, the way a person checks a layout.
QStringList picture(const QStringList& words, const Layout& layout)
{
    QStringList rows(layout.height, QString(layout.width, u'.'));
    for (const Placement& p : layout.placed) {
        const QString& word = words.at(p.word);
        for (int i = 0; i < word.size(); ++i)
            rows[p.row + (p.across ? 0 : i)][p.column + (p.across ? i : 0)] = word.at(i);
    }
    return rows;
}

} // namespace

// QTest runs the slots in the order declared. Each _data slot fills the rows for the slot of the
// same name, which then runs once per row.
class TestListLayout : public QObject
{
    Q_OBJECT

private slots:
    void everyRuleHoldsOnRandomLists();
    void theRuleCheckFindsEachBrokenRule_data();
    void theRuleCheckFindsEachBrokenRule();
    void edgeCases_data();
    void edgeCases();
    void sameListSameLayoutAnotherVariantAnother();
    void theSameLayoutOnEveryMachine();
    void everyRussianWordPlacedAndDenserThanGreedy();
    void twoHundredWordsFinishInsideTheBounds();
    void numberedInReadingOrderAcrossBeforeDown();
    void summaryCountsInRussian_data();
    void summaryCountsInRussian();
};

void TestListLayout::everyRuleHoldsOnRandomLists()
{
    for (quint32 seed = 1; seed <= 120; ++seed) {
        // List sizes are 1 + seed % 30, so each size from 1 to 30 is tried four times over the 120
        // seeds.
        const QStringList words = randomWords(1 + int(seed % 30), seed);
        // Few tries: the rules must hold in every try, not only the best.
        const Layout layout = ListLayout::lay(words, 0, 3);
        const QString broken = ListLayout::brokenRule(words, layout);
        if (!broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1: %2\n%3").arg(seed).arg(broken, picture(words, layout).join(u'\n'))));
        // Even a list with no shared letters must place at least one word.
        QVERIFY(!layout.placed.isEmpty());
        QVERIFY(layout.width <= ListLayout::MaxSide && layout.height <= ListLayout::MaxSide);
        // The plain layout is held to the same rules and then serves as the baseline for the count
        // of placed words.
        const Layout greedy = ListLayout::layGreedy(words);
        QCOMPARE(ListLayout::brokenRule(words, greedy), QString());
        // Packing the grid tighter must never cost a word that a plain
        // layout finds room for.
        QVERIFY2(layout.placed.size() >= greedy.placed.size(), qPrintable(QString::number(seed)));
    }
}

void TestListLayout::theRuleCheckFindsEachBrokenRule_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<int>>("placed"); // word, column, row, across (1/0), four numbers a word
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("broken");

    // КОТ across at the top, ТОК down from its Т: a good layout to spoil.
    const QStringList kotTok{"КОТ", "ТОК"};
    // КОТ across from [0,0]; ТОК down from column 2, so both share the Т at row 0, column 2. Each
    // later row spoils this layout in one way and expects exactly that message.
    QTest::newRow("good") << kotTok << QList<int>{0, 0, 0, 1, 1, 2, 0, 0} << 3 << 3 << QString();
    // ТОК down from column 1 puts its Т on the О of КОТ.
    QTest::newRow("crossing on another letter")
        << kotTok << QList<int>{0, 0, 0, 1, 1, 1, 0, 0} << 3 << 3 << QStringLiteral("ТОК crosses on another letter");
    // ТОК across on row 1 sits under КОТ, so К and Т stand one above the other.
    QTest::newRow("side by side") << kotTok << QList<int>{0, 0, 0, 1, 1, 0, 1, 1} << 3 << 2
                                  << QStringLiteral("stray letters one above another at row 0, column 0");
    // ТОК across from column 3 makes КОТТОК on one row, with two Т side by side at columns 2 and
    // 3.
    QTest::newRow("end to end") << kotTok << QList<int>{0, 0, 0, 1, 1, 3, 0, 1} << 6 << 1
                                << QStringLiteral("stray letters side by side at row 0, column 2");
    // Row 1 stays empty between the two words, so nothing links them.
    QTest::newRow("apart") << kotTok << QList<int>{0, 0, 0, 1, 1, 0, 2, 1} << 3 << 3
                           << QStringLiteral("ТОК is not joined to the rest");
    // The layout is sound, but the width of 4 leaves column 3 blank.
    QTest::newRow("an empty edge column") << kotTok << QList<int>{0, 0, 0, 1, 1, 2, 0, 0} << 4 << 3
                                          << QStringLiteral("an empty row or column at an edge");
    // ТОК down needs rows 0 to 2, and the height is only 2.
    QTest::newRow("off the grid") << kotTok << QList<int>{0, 0, 0, 1, 1, 2, 0, 0} << 3 << 2
                                  << QStringLiteral("ТОК leaves the grid");
    // Both words run across from [0,0], so КОТ lies wholly inside КОТЁНОК.
    QTest::newRow("a prefix inside its word")
        << QStringList{"КОТ", "КОТЁНОК"} << QList<int>{0, 0, 0, 1, 1, 0, 0, 1} << 7 << 1
        << QStringLiteral("КОТЁНОК overlaps КОТ");
    // ТОК (word 1, column 2) is listed before КОТ (column 0) on the same row.
    QTest::newRow("out of reading order") << kotTok << QList<int>{1, 2, 0, 0, 0, 0, 0, 1} << 3 << 3
                                          << QStringLiteral("words out of reading order");
}

void TestListLayout::theRuleCheckFindsEachBrokenRule()
{
    QFETCH(QStringList, words);
    QFETCH(QList<int>, placed);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, broken);
    Layout layout;
    layout.width = width;
    layout.height = height;
    QHash<qint64, int> holders;
    // Each group of four numbers becomes one Placement. A short trailing group is ignored by the i
    // + 3 bound.
    for (int i = 0; i + 3 < placed.size(); i += 4) {
        const Placement p{placed[i], placed[i + 1], placed[i + 2], placed[i + 3] == 1};
        layout.placed.append(p);
        for (int k = 0; k < words.at(p.word).size(); ++k)
            ++holders[qint64(p.row + (p.across ? 0 : k)) * 1000 + p.column + (p.across ? k : 0)];
    }
    layout.filledCells = int(holders.size());
    // In the good row, the 6 letters cover 5 distinct cells, and 1 of them is held twice. In the
    // prefix row, 7 cells are filled and 3 are crossings.
    for (int count : std::as_const(holders))
        layout.crossings += count > 1 ? 1 : 0;
    QCOMPARE(ListLayout::brokenRule(words, layout), broken);
}

void TestListLayout::edgeCases_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<QStringList>("grid"); // empty: only the rules are checked

    QTest::newRow("one word") << QStringList{"КОТ"} << QStringList{} << QStringList{"КОТ"};
    // ЩИ shares no letter with КОТ, so it cannot be joined and is left out.
    QTest::newRow("no letter in common") << QStringList{"КОТ", "ЩИ"} << QStringList{"ЩИ"} << QStringList{"КОТ"};
    QTest::newRow("a word longer than all the others together")
        << QStringList{"ЭЛЕКТРОСТАНЦИЯ", "ЛЕС", "ТОН", "ЯМА"} << QStringList{} << QStringList{};
    // КОТ must cross КОТЁНОК on its О, running down column 1, rather than lie inside it.
    QTest::newRow("a prefix") << QStringList{"КОТ", "КОТЁНОК"} << QStringList{}
                              << QStringList{".К.....", "КОТЁНОК", ".Т....."};
    // Кит and кекс meet only at К against к. The expected result places кекс alone and leaves Кит
    // out.
    QTest::newRow("letter case counts: к does not cross К")
        << QStringList{"Кит", "кекс"} << QStringList{"Кит"} << QStringList{"кекс"};
    QTest::newRow("a word past the largest grid")
        << QStringList{"ДОМ", QString(ListLayout::MaxSide + 1, u'О')} << QStringList{QString(201, u'О')}
        << QStringList{"ДОМ"};
}

void TestListLayout::edgeCases()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, leftOut);
    QFETCH(QStringList, grid);
    const Layout layout = ListLayout::lay(words);
    QCOMPARE(ListLayout::brokenRule(words, layout), QString());
    QStringList out;
    // Left-out indices are mapped back to words in the order given, and the comparison checks that
    // order too.
    for (int index : layout.leftOut)
        out << words.at(index);
    QCOMPARE(out, leftOut);
    if (!grid.isEmpty())
        QCOMPARE(picture(words, layout), grid);
}

void TestListLayout::sameListSameLayoutAnotherVariantAnother()
{
    const QStringList words = nounList(25, 7);
    const QStringList first = picture(words, ListLayout::lay(words));
    // Laying the same list twice must give the same picture. Variant 1 must keep every rule yet
    // differ from variant 0.
    QCOMPARE(picture(words, ListLayout::lay(words)), first);
    const Layout other = ListLayout::lay(words, 1);
    QCOMPARE(ListLayout::brokenRule(words, other), QString());
    QVERIFY(picture(words, other) != first);
}

// The layout this list has had since it was first made, with g++ and clang,
// optimised or not: a change of the generator, the scores or their arithmetic
// shows here before a teacher's crossword changes under her.
void TestListLayout::theSameLayoutOnEveryMachine()
{
    const QStringList words{"ЯБЛОКО", "КОШКА", "СОБАКА", "МОЛОКО", "ЛИСА",
                            "КНИГА",  "ШКОЛА", "ОКНО",   "ГОРОД",  "ДОРОГА"};
    // A 12 × 6 grid, compared letter for letter.
    QCOMPARE(picture(words, ListLayout::lay(words)),
             (QStringList{".К.М.ЛИСА..Ш", "ГОРОД..О...К", ".Ш.Л..ЯБЛОКО", "ОКНО...А...Л", ".А.К...КНИГА",
                          "..ДОРОГА...."}));
}

void TestListLayout::everyRussianWordPlacedAndDenserThanGreedy()
{
    for (int count = 10; count <= 60; count += 10) {
        // Six lists of 10 to 60 nouns, each seeded by its own size. All words must be placed, and
        // the fill must be strictly higher than the greedy layout's.
        const QStringList words = nounList(count, quint32(count));
        const Layout layout = ListLayout::lay(words);
        const QString broken = ListLayout::brokenRule(words, layout);
        if (!broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 words: %2\n%3").arg(count).arg(broken, picture(words, layout).join(u'\n'))));
        QVERIFY2(layout.leftOut.isEmpty(), qPrintable(QString::number(count)));
        QVERIFY2(layout.fill() > ListLayout::layGreedy(words).fill(), qPrintable(QString::number(count)));
    }
}

void TestListLayout::twoHundredWordsFinishInsideTheBounds()
{
    // 240 words: 200 nouns plus 40 random words over the small alphabet.
    const QStringList words = nounList(200, 200) + randomWords(40, 3);
    QElapsedTimer clock;
    clock.start();
    const Layout layout = ListLayout::lay(words);
    // Generous: a busy machine takes longer, and only the count of tries
    // bounds the search.
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(ListLayout::brokenRule(words, layout), QString());
    QVERIFY(layout.width <= ListLayout::MaxSide && layout.height <= ListLayout::MaxSide);
    // A list this long may leave out a few words, but no more than four.
    QVERIFY(layout.leftOut.size() < 5);
}

void TestListLayout::numberedInReadingOrderAcrossBeforeDown()
{
    // СОК and СОН share the С in the corner: the across word comes first.
    QList<WordListReader::Entry> entries{
        {QStringLiteral("СОН"), QStringLiteral("вниз"), 1},
        {QStringLiteral("СОК"), QStringLiteral("вправо"), 2},
    };
    Layout layout;
    layout.width = 3;
    layout.height = 3;
    // Word 1, СОК, runs across from [0,0]. Word 0, СОН, runs down from the same cell. Together
    // they fill 5 cells with 1 crossing.
    layout.placed = {{1, 0, 0, true}, {0, 0, 0, false}};
    layout.filledCells = 5;
    layout.crossings = 1;
    QCOMPARE(ListLayout::brokenRule({"СОН", "СОК"}, layout), QString());
    const Crossword crossword = ListCrossword::toCrossword(entries, layout, QStringLiteral("Сны"));
    QCOMPARE(crossword.countX, 3);
    QCOMPARE(crossword.countY, 3);
    QCOMPARE(crossword.words.size(), 2);
    // Cells are numbered down each column: column × rows + row.
    QCOMPARE(tagsOf(crossword.words[0]), QStringLiteral("0 3 6"));
    QCOMPARE(crossword.words[0].Word, QStringLiteral("СОК"));
    QCOMPARE(crossword.words[0].Help, QStringLiteral("вправо"));
    QCOMPARE(crossword.words[0].l, 3);
    QCOMPARE(tagsOf(crossword.words[1]), QStringLiteral("0 1 2"));
    // And a whole composed list goes through the slot file unchanged.
    QList<WordListReader::Entry> list;
    const QStringList nouns = nounList(20, 5);
    for (int i = 0; i < nouns.size(); ++i)
        list.append({nouns.at(i), QStringLiteral("Вопрос %1").arg(i), i + 1});
    const ListCrossword::Result result = ListCrossword::compose(list, QStringLiteral("Двадцать"));
    QVERIFY(result.leftOut.isEmpty());
    TempWorkspace workspace;
    // The stored text goes through scrambled before reading. Every word's letters, taken from the
    // grid that was read back, must still equal its stored answer.
    writeBytes(QStringLiteral("list.txt"), scrambled(SlotFile::formatCrossword(result.crossword)));
    const Crossword back = SlotFile::readCrossword(QStringLiteral("list.txt"));
    QCOMPARE(back.title, QStringLiteral("Двадцать"));
    QCOMPARE(back.words.size(), 20);
    for (const CW& word : back.words)
        QCOMPARE(lettersOf(back, word), word.Word);
}

void TestListLayout::summaryCountsInRussian_data()
{
    QTest::addColumn<int>("placed");
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<QString>("text");
    // Russian plurals: 1 and 21 take слово, 3 takes слова, and 0, 12 and 18 take слов. One
    // left-out word takes не уложено and several take не уложены. With none left out, the text
    // ends after the total.
    QTest::newRow("18 of 20") << 18 << 20 << QStringList{"ЁЖ", "ЩИ"}
                              << QStringLiteral("Уложено 18 слов из 20; не уложены: ЁЖ, ЩИ");
    QTest::newRow("1") << 1 << 1 << QStringList{} << QStringLiteral("Уложено 1 слово из 1");
    QTest::newRow("21, one left out") << 21 << 22 << QStringList{"ЩИ"}
                                      << QStringLiteral("Уложено 21 слово из 22; не уложено: ЩИ");
    QTest::newRow("3") << 3 << 3 << QStringList{} << QStringLiteral("Уложено 3 слова из 3");
    QTest::newRow("12") << 12 << 12 << QStringList{} << QStringLiteral("Уложено 12 слов из 12");
    QTest::newRow("0") << 0 << 2 << QStringList{"ЁЖ", "ЩИ"}
                       << QStringLiteral("Уложено 0 слов из 2; не уложены: ЁЖ, ЩИ");
}

void TestListLayout::summaryCountsInRussian()
{
    QFETCH(int, placed);
    QFETCH(int, total);
    QFETCH(QStringList, leftOut);
    QFETCH(QString, text);
    QCOMPARE(ListCrossword::summary(placed, total, leftOut), text);
}

// The class is declared in this .cpp, so its moc output is included here. QTEST_GUILESS_MAIN
// supplies a main() without a GUI application.
QTEST_GUILESS_MAIN(TestListLayout)
#include "test_list_layout.moc"
