// The letters of a grid without a window: what a cell holds, which cells
// stand, the marks of a check and of a letter shown, and what is told of each
// change. Linked against the Core library alone.
#include "AnswerCheck.h"
#include "GridLetters.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Verdict = GridLetters::Verdict;

// Per cell: its letter, "_" for an empty standing cell, "." for one that
// does not stand.
QString cellsOf(const GridLetters& letters)
{
    QString out;
    for (qint32 tag = 0; tag < letters.count(); ++tag)
        out += !letters.stands(tag) ? QStringLiteral(".") : letters.hasLetter(tag) ? letters.letter(tag) : QStringLiteral("_");
    return out;
}

// Per cell: "r" right, "w" wrong, "s" shown on request, "-" no mark.
QString marksOf(const GridLetters& letters)
{
    QString out;
    for (qint32 tag = 0; tag < letters.count(); ++tag) {
        if (letters.isRevealed(tag))
            out += QLatin1Char('s');
        else if (letters.verdict(tag) == Verdict::Right)
            out += QLatin1Char('r');
        else if (letters.verdict(tag) == Verdict::Wrong)
            out += QLatin1Char('w');
        else
            out += QLatin1Char('-');
    }
    return out;
}

} // namespace

class TestGridLetters : public QObject
{
    Q_OBJECT

private slots:
    void aCellHoldsOneCharacterOrNone_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("held");
        QTest::newRow("a letter") << "Ж" << "Ж";
        QTest::newRow("the first of several") << "КОТ" << "К";
        QTest::newRow("a blank is a character") << " " << " ";
        QTest::newRow("nothing empties it") << "" << "";
    }
    void aCellHoldsOneCharacterOrNone()
    {
        QFETCH(QString, set);
        QFETCH(QString, held);
        GridLetters letters;
        letters.append(true);
        letters.setLetter(0, QStringLiteral("Я"));
        QSignalSpy changed(&letters, &GridLetters::letterChanged);
        QVERIFY(letters.setLetter(0, set));
        QCOMPARE(letters.letter(0), held);
        QCOMPARE(letters.hasLetter(0), !held.isEmpty());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toInt(), 0);
        QCOMPARE(changed[0][1].toString(), QStringLiteral("Я")); // what it held before
        // The same again is no change.
        QVERIFY(letters.setLetter(0, set));
        QCOMPARE(changed.size(), 1);
    }

    // Only a standing cell takes a letter or a mark; one that stops standing
    // loses all it had, and comes back empty.
    void standing()
    {
        GridLetters letters;
        for (const bool standing : {true, false, true})
            letters.append(standing);
        QSignalSpy changed(&letters, &GridLetters::letterChanged);
        QSignalSpy marked(&letters, &GridLetters::markChanged);
        QSignalSpy stood(&letters, &GridLetters::standingChanged);
        QVERIFY(!letters.setLetter(1, QStringLiteral("А")));
        letters.setVerdict(1, Verdict::Right);
        letters.setRevealed(1, true);
        QVERIFY(!letters.setLetter(3, QStringLiteral("А"))); // no such cell
        QVERIFY(!letters.setLetter(-1, QStringLiteral("А")));
        QCOMPARE(cellsOf(letters), QStringLiteral("_._"));
        QCOMPARE(marksOf(letters), QStringLiteral("---"));
        QCOMPARE(changed.size() + marked.size() + stood.size(), 0);

        letters.setLetter(0, QStringLiteral("Д"));
        letters.setVerdict(0, Verdict::Wrong);
        letters.setStanding(0, false);
        letters.setStanding(0, false);
        QCOMPARE(cellsOf(letters), QStringLiteral(".._"));
        QCOMPARE(marksOf(letters), QStringLiteral("---"));
        letters.setStanding(0, true);
        letters.setStanding(1, true);
        QCOMPARE(cellsOf(letters), QStringLiteral("___"));
        QCOMPARE(stood.size(), 3);
        QCOMPARE(stood[2][0].toInt(), 1);
    }

    // A cell's mark is a verdict or a letter shown, never both: each takes
    // the other away. Only a change is told.
    void marks_data()
    {
        QTest::addColumn<QString>("steps"); // rN wN nN: a verdict on N; sN shown; tN typed over (shown no more)
        QTest::addColumn<QString>("marks");
        QTest::addColumn<int>("told");
        QTest::newRow("a verdict") << "r0 w1" << "rw-" << 2;
        QTest::newRow("the same verdict again") << "r0 r0" << "r--" << 1;
        QTest::newRow("a letter shown") << "s2" << "--s" << 1;
        QTest::newRow("a check over a shown letter") << "s2 w2" << "--w" << 2;
        QTest::newRow("a letter shown over a verdict") << "r2 s2" << "--s" << 2;
        QTest::newRow("typed over a shown letter") << "s2 t2" << "---" << 2;
        QTest::newRow("typing keeps a verdict") << "r1 t1" << "-r-" << 1;
        QTest::newRow("colours taken away") << "r0 s1 n0 n1 n2" << "---" << 4;
    }
    void marks()
    {
        QFETCH(QString, steps);
        QFETCH(QString, marks);
        QFETCH(int, told);
        GridLetters letters;
        for (int i = 0; i < 3; ++i)
            letters.append(true);
        QSignalSpy marked(&letters, &GridLetters::markChanged);
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            const qint32 tag = step.mid(1).toInt();
            switch (step.front().toLatin1()) {
            case 'r':
                letters.setVerdict(tag, Verdict::Right);
                break;
            case 'w':
                letters.setVerdict(tag, Verdict::Wrong);
                break;
            case 'n':
                letters.setVerdict(tag, Verdict::None);
                break;
            case 's':
                letters.setRevealed(tag, true);
                break;
            default:
                letters.setRevealed(tag, false);
            }
        }
        QCOMPARE(marksOf(letters), marks);
        QCOMPARE(int(marked.size()), told);
    }

    void clearingLeavesNoCells()
    {
        GridLetters letters;
        QSignalSpy cleared(&letters, &GridLetters::cleared);
        letters.clear();
        QCOMPARE(cleared.size(), 0); // nothing there to go
        letters.append(true);
        letters.setLetter(0, QStringLiteral("Ё"));
        letters.clear();
        QCOMPARE(letters.count(), 0);
        QVERIFY(!letters.stands(0));
        QCOMPARE(letters.letter(0), QString());
        QCOMPARE(cleared.size(), 1);
        QCOMPARE(letters.append(false), 0); // numbered from 0 again
    }

    // The check marks each standing cell of each word with the verdict of
    // the last word through it, a shown letter like any other, and counts
    // the right words. Cells 0 1 2 / 3 4 5 of a 2 x 3 grid.
    void aCheckMarksTheLetters_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("cells"); // as cellsOf writes them
        QTest::addColumn<QString>("shown"); // "s" where a letter was shown before the check
        QTest::addColumn<QString>("marks");
        QTest::addColumn<int>("right");
        const QStringList crossing{"0 1 2=КОТ", "2 5=ТЫ"};
        QTest::newRow("both right") << crossing << "КОТ..Ы" << "------" << "rrr--r" << 2;
        QTest::newRow("the later word decides the crossing") << crossing << "КОТ..И" << "------" << "rrw--w" << 1;
        QTest::newRow("an empty cell") << crossing << "К_Т..Ы" << "------" << "wwr--r" << 1;
        QTest::newRow("a shown letter takes its verdict") << crossing << "КОТ..Ы" << "-s----" << "rrr--r" << 2;
        QTest::newRow("a cell that does not stand takes no mark")
            << QStringList{"0 4=К", "1=О"} << "КО...." << "------" << "rr----" << 2;
        QTest::newRow("a word of no cells is right when its answer is empty")
            << QStringList{"=", "0=Я"} << "Я....." << "------" << "r-----" << 2;
    }
    void aCheckMarksTheLetters()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, cells);
        QFETCH(QString, shown);
        QFETCH(QString, marks);
        QFETCH(int, right);
        GridLetters letters;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            letters.append(cells[i] != QLatin1Char('.'));
            if (cells[i] != QLatin1Char('.') && cells[i] != QLatin1Char('_'))
                letters.setLetter(qint32(i), QString(cells[i]));
            if (shown[i] == QLatin1Char('s'))
                letters.setRevealed(qint32(i), true);
        }
        QCOMPARE(AnswerCheck::check(wordsFromEntries(words), letters), qsizetype(right));
        QCOMPARE(marksOf(letters), marks);
        QCOMPARE(cellsOf(letters), cells); // a check changes no letter
    }
};

QTEST_GUILESS_MAIN(TestGridLetters)
#include "test_grid_letters.moc"
