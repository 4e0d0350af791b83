// The rules that need no window: the maker's sizes, title and draft, and the
// player's check. Linked against the Core library alone.
#include "AnsiCodec.h"
#include "AnswerCase.h"
#include "AnswerCheck.h"
#include "Crossword.h"
#include "CrosswordDraft.h"
#include "CurrentWord.h"
#include "GridLetters.h"
#include "GrivloError.h"
#include "MakerRules.h"
#include "SlotFile.h"
#include "TestSupport.h"

#include <QSet>
#include <QTest>

#include <memory>

namespace {

// The line end of every saved line; lines() puts it after each line, the last one too, so
// lines({"T", "0 0", "0"}) gives "T\r\n0 0\r\n0\r\n", the exact bytes formatDraft is expected to
// return for an empty draft.
const QByteArray CrLf = QByteArrayLiteral("\r\n");

// Builds the expected bytes of a save from plain ASCII lines, one CrLf after each, so the tests
// can write a short save without spelling out the line ends.
QByteArray lines(std::initializer_list<const char*> each)
{
    QByteArray out;
    for (const char* line : each)
        out += QByteArray(line) + CrLf;
    return out;
}

// The solver's letters by cell number, every cell standing; a number past
// them names no cell.
std::unique_ptr<GridLetters> typedCells(const QStringList& typed)
{
    auto letters = std::make_unique<GridLetters>();
    // An empty string gives a standing cell with no letter, which is how the verdict, clue and
    // letter-change rows write blank cells.
    for (const QString& letter : typed)
        letters->setLetter(letters->append(true), letter);
    return letters;
}

// "0 2 4": a word's cell numbers.
QString tagsOf(const CW& word)
{
    // Cell numbers are joined with single spaces in the word's own order, repeats kept, so the
    // result matches the left side of an entry given to wordsFromEntries; a word without cells
    // gives an empty string.
    QStringList tags;
    for (const XY& xy : word.Cells)
        tags << QString::number(xy.tag);
    return tags.join(QLatin1Char(' '));
}

// The words of a draft as "0 2 4=КОТ", committed ones only.
QStringList committedWords(const CrosswordDraft& draft)
{
    // Stops at committedCount, so the word in progress at the end of words() is left out and a
    // test can compare the committed words with the entries it loaded, even after marking a cell.
    QStringList out;
    for (qsizetype i = 0; i < draft.committedCount(); ++i)
        out << tagsOf(draft.words()[i]) + QLatin1Char('=') + draft.words()[i].Word;
    return out;
}

// A crossword on a 3 x 2 grid from words written as wordsFromEntries takes them,
// each clue "c<number>".
Crossword crosswordOf(const QStringList& entries, const QString& title = QStringLiteral("Старый"))
{
    // Clues are numbered from 1 in list order, so a test can check that a clue stayed with its
    // word after a removal or a reload by comparing it with "c" and the word's index plus one.
    Crossword crossword{title, 3, 2, wordsFromEntries(entries)};
    for (qsizetype i = 0; i < crossword.words.size(); ++i)
        crossword.words[i].Help = QStringLiteral("c%1").arg(i + 1);
    return crossword;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies rows to the slot of the same
// name, which reads each column with QFETCH.
class TestRules : public QObject
{
    Q_OBJECT
private slots:
    // The error column holds a piece of the expected message, and an empty one means the answer
    // must be taken as the size; the rows cover the Russian decimal comma, rounding half to even,
    // negatives, the bound of 200 and numbers past 32 bits or past a double.
    void gridSizeAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("error");
        const QString notNumber = QStringLiteral("не число");
        const QString tooBig = QStringLiteral("не более 200 клеток");
        const QString past32 = QStringLiteral("слишком большое число");
        QTest::newRow("default") << "14" << 14 << QString();
        QTest::newRow("blanks around") << "  7 " << 7 << QString();
        // Half rounds to the even neighbour: 6,5 goes down to 6 and 7,5 up to 8, while 3,7 simply
        // rounds to 4.
        QTest::newRow("half to even, down") << "6,5" << 6 << QString();
        QTest::newRow("half to even, up") << "7,5" << 8 << QString();
        QTest::newRow("rounded") << "3,7" << 4 << QString();
        QTest::newRow("exponent") << "1,2e1" << 12 << QString();
        QTest::newRow("minus zero") << "-0" << 0 << QString();
        QTest::newRow("negative") << "-5" << -5 << QString();
        QTest::newRow("the bound") << "200" << 200 << QString();
        // Written through long long because 2147483648 does not fit an int before the minus is
        // applied.
        QTest::newRow("smallest 32-bit") << "-2147483648" << int(-2147483648LL) << QString();
        QTest::newRow("empty") << "" << 0 << notNumber;
        QTest::newRow("letters") << "abc" << 0 << notNumber;
        QTest::newRow("NaN") << "NaN" << 0 << notNumber;
        QTest::newRow("inf") << "inf" << 0 << notNumber;
        // Under the Russian locale the point is not the decimal separator, so "6.5" is refused
        // rather than read as six and a half.
        QTest::newRow("point, not the Russian separator") << "6.5" << 0 << notNumber;
        QTest::newRow("group separator") << "1 000" << 0 << notNumber;
        QTest::newRow("past the bound") << "201" << 0 << tooBig;
        // Positive numbers over the bound get the too-big message even past 32 bits, as 1e10 and
        // 255 nines show, while a negative below the 32-bit range and 1e999, which a double cannot
        // hold, get the other message.
        QTest::newRow("1e10") << "1e10" << 0 << tooBig;
        QTest::newRow("255 digits") << QString(255, QLatin1Char('9')) << 0 << tooBig;
        QTest::newRow("below 32 bits") << "-2147483649" << 0 << past32;
        QTest::newRow("past double") << "1e999" << 0 << past32;
    }
    void gridSizeAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, size);
        QFETCH(QString, error);
        // A fixed locale keeps the test from depending on the machine's own settings.
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        // A row expecting success must return its size without throwing and have no error; a
        // throwing row passes only if an error was expected and the message contains it.
        try {
            QCOMPARE(MakerRules::gridSize(answer, russian), size);
            QVERIFY(error.isEmpty());
        } catch (const GrivloError& e) {
            QVERIFY2(!error.isEmpty() && e.message().contains(error), qPrintable(e.message()));
        }
    }

    void defaultTitle()
    {
        // The Russian title is the word for crossword, the short date and the time with nothing
        // between date and time, as "11.12.2011" running straight into "22:20:15" shows.
        const QDateTime when(QDate(2011, 12, 11), QTime(22, 20, 15));
        QCOMPARE(MakerRules::defaultTitle(when, QLocale(QLocale::Russian, QLocale::Russia)),
                 QStringLiteral("Кроссворд 11.12.201122:20:15"));
        // For US English only the start and the end are checked; the end shows a 12-hour time and
        // that no time zone is added.
        const QString english = MakerRules::defaultTitle(when, QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY2(english.startsWith(QStringLiteral("Кроссворд 12/11/11")), qPrintable(english));
        QVERIFY2(english.endsWith(QStringLiteral("10:20:15 PM")), qPrintable(english)); // no time zone
    }

    void aDraftBeforeAnyGridHasNothingToMarkOrSave()
    {
        // Before startGrid nothing can be marked or committed, and the save holds only the title,
        // the size "0 0" and a word count of 0.
        CrosswordDraft draft;
        QVERIFY(!draft.hasWordInProgress());
        QVERIFY(!draft.markCell(3));
        QCOMPARE(draft.commitWord(QStringLiteral("КОТ"), QStringLiteral("?")), nullptr);
        QVERIFY(draft.words().isEmpty());
        QCOMPARE(SlotFile::formatDraft(draft, QStringLiteral("T")), lines({"T", "0 0", "0"}));
    }

    void aNewGridHoldsOneWordInProgressAndNothingOfTheLast()
    {
        CrosswordDraft draft;
        // The grid is given as columns, rows and cell count, as the countX, countY and totalCells
        // checks below bear out.
        draft.startGrid({3, 2, 6});
        draft.markCell(0);
        draft.commitWord(QStringLiteral("К"), QStringLiteral("a"));
        draft.markCell(5);
        // A second grid drops the committed word and the marked cell 5: one word is left, the
        // empty word in progress, and the save lists no words.
        draft.startGrid({4, 5, 20});
        QCOMPARE(draft.countX(), 4);
        QCOMPARE(draft.countY(), 5);
        QCOMPARE(draft.totalCells(), 20);
        QCOMPARE(draft.words().size(), 1);
        QVERIFY(draft.words()[0].Cells.isEmpty());
        QCOMPARE(SlotFile::formatDraft(draft, QStringLiteral("T")), lines({"T", "4 5", "0"}));
        // clear goes back to the state before any grid, with the size "0 0" and no word in
        // progress.
        draft.clear();
        QCOMPARE(SlotFile::formatDraft(draft, QStringLiteral("T")), lines({"T", "0 0", "0"}));
        QVERIFY(!draft.hasWordInProgress());
    }

    // Letters on a 3 x 2 grid, one per cell number ("_" for none), and what
    // a new letter in one cell does to the committed words through it.
    void answersFollowTheirLetters_data()
    {
        // changed lists the indexes of committed words whose answer was rewritten; refusedBy is
        // the index of a committed word that would lose a letter, -1 when none does.
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QList<qsizetype>>("changed");
        QTest::addColumn<qsizetype>("refusedBy");
        const QStringList crossing{"0 2 4=КОТ", "4 5=ТЫ", "1 3=ДА"};
        // Cell 4 now holds М, and it is the third cell of КОТ and the first of ТЫ, so they become
        // КОМ and МЫ and words 0 and 1 are reported changed.
        QTest::newRow("a crossing changes both words")
            << crossing << "КДОАМЫ" << 4 << QStringList{"0 2 4=КОМ", "4 5=МЫ", "1 3=ДА"} << QList<qsizetype>{0, 1}
            << qsizetype(-1);
        QTest::newRow("a cell of one word") << crossing << "КДУАТЫ" << 2
                                            << QStringList{"0 2 4=КУТ", "4 5=ТЫ", "1 3=ДА"} << QList<qsizetype>{0}
                                            << qsizetype(-1);
        QTest::newRow("the same letter again changes nothing")
            << crossing << "КДОАТЫ" << 4 << crossing << QList<qsizetype>{} << qsizetype(-1);
        // Emptying cell 4 is refused by word 0, the first committed word through it, and no word
        // changes; emptying cell 5 is refused by word 1, the only word through that cell.
        QTest::newRow("an emptied cell of a word is refused")
            << crossing << "КДОА_Ы" << 4 << crossing << QList<qsizetype>{} << qsizetype(0);
        QTest::newRow("an emptied cell of the second word only")
            << crossing << "КДОАТ_" << 5 << crossing << QList<qsizetype>{} << qsizetype(1);
        QTest::newRow("a cell of no word") << QStringList{"0 2=КО"} << "К_О___" << 1 << QStringList{"0 2=КО"}
                                           << QList<qsizetype>{} << qsizetype(-1);
        // The word lists cell 0 twice, so the new letter fills both places: АА becomes ББ.
        QTest::newRow("a cell marked twice") << QStringList{"0 0=АА"} << "Б_____" << 0 << QStringList{"0 0=ББ"}
                                             << QList<qsizetype>{0} << qsizetype(-1);
    }
    void answersFollowTheirLetters()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, letters);
        QFETCH(int, cell);
        QFETCH(QStringList, after);
        QFETCH(QList<qsizetype>, changed);
        QFETCH(qsizetype, refusedBy);
        CrosswordDraft draft;
        draft.loadCrossword(crosswordOf(words));
        draft.markCell(cell); // the word in progress is no committed word
        QStringList typed;
        // An underscore stands for a blank cell, anything else for the letter in that cell.
        for (const QChar letter : letters)
            typed << (letter == QLatin1Char('_') ? QString() : QString(letter));
        const CrosswordDraft::LetterChange change = draft.letterChanged(cell, *typedCells(typed));
        QCOMPARE(committedWords(draft), after);
        QCOMPARE(change.changed, changed);
        QCOMPARE(change.refusedBy.value_or(-1), refusedBy);
        // The word in progress keeps an empty answer even though its marked cell got a letter.
        QCOMPARE(draft.words().last().Word, QString());
    }

    void aCommitTakesTheMarkedCellsAndOpensTheNextWord()
    {
        CrosswordDraft draft;
        draft.startGrid({3, 2, 6});
        // Cell 2 may be marked twice in a row; currentCell is the place of the last mark within
        // the word, 2 after three marks.
        for (const qint32 tag : {0, 2, 2})
            QVERIFY(draft.markCell(tag));
        QCOMPARE(draft.currentCell(), 2);
        // commitWord returns the committed word, whose l counts its marks, repeats included.
        const CW* committed = draft.commitWord(QStringLiteral("КОО"), QStringLiteral("Подсказка"));
        QVERIFY(committed);
        QCOMPARE(committed->l, 3); // a cell marked twice counts twice
        QCOMPARE(committed->Word, QStringLiteral("КОО"));
        QCOMPARE(draft.words().size(), 2);
        QVERIFY(draft.words().last().Cells.isEmpty());

        // Marking goes on in the new word and leaves the committed one as it was.
        draft.markCell(4);
        QCOMPARE(draft.currentWord(), 1);
        QCOMPARE(draft.currentCell(), 0);
        QCOMPARE(draft.words()[0].Cells.size(), 3);
        // A word of one mark commits even with an empty clue.
        const CW* empty = draft.commitWord(QStringLiteral("Слово"), QString());
        QCOMPARE(empty->l, 1);
        // After the commit the word in progress is index 2 with no cells yet, hence currentCell
        // -1.
        draft.pointAtWordInProgress();
        QCOMPARE(draft.currentWord(), 2);
        QCOMPARE(draft.currentCell(), -1);
    }

    void theSaveHoldsEveryWordButTheOneInProgress()
    {
        CrosswordDraft draft;
        draft.startGrid({3, 2, 6});
        // A word committed with no marked cells is still saved, with a cell count of 0 and no cell
        // lines.
        draft.commitWord(QStringLiteral("Слово"), QStringLiteral("без клеток"));
        for (const qint32 tag : {0, 2, 4})
            draft.markCell(tag);
        draft.commitWord(QStringLiteral("КОТ"), QStringLiteral("Домашнее животное"));
        draft.markCell(5); // in progress: never saved
        // A save is the title, "columns rows", the word count, then per word its cell count, its
        // cell numbers, the answer and the clue, encoded with AnsiCodec as the file itself is.
        const QByteArray expected = AnsiCodec::encode(QStringLiteral(
            "Кроссворд\r\n3 2\r\n2\r\n0\r\nСлово\r\nбез клеток\r\n3\r\n0\r\n2\r\n4\r\nКОТ\r\nДомашнее животное\r\n"));
        QCOMPARE(SlotFile::formatDraft(draft, QStringLiteral("Кроссворд")), expected);
    }

    // Ctrl+Z in the maker: the last mark of the word in progress goes, and
    // with it only what that mark did.
    void takingBackAMark_data()
    {
        QTest::addColumn<QList<int>>("marks"); // -1 commits the word in progress
        QTest::addColumn<QString>("left"); // the word in progress after one take-back
        QTest::addColumn<int>("taken"); // -1: nothing to take back
        QTest::addColumn<bool>("stillMarked");
        QTest::addColumn<bool>("noCellLeft");
        // {0, 2, 4}: taking back 4 leaves "0 2", and cell 4 is no longer marked.
        QTest::newRow("the last of three") << QList<int>{0, 2, 4} << "0 2" << 4 << false << false;
        QTest::newRow("the only one") << QList<int>{5} << "" << 5 << false << true;
        QTest::newRow("a cell marked twice stays marked once") << QList<int>{3, 3} << "3" << 3 << true << false;
        // {1, 4, 1}: taking back the second 1 leaves "1 4", and cell 1 is still marked by the
        // earlier mark.
        QTest::newRow("a cell marked earlier stays marked") << QList<int>{1, 4, 1} << "1 4" << 1 << true << false;
        QTest::newRow("nothing marked") << QList<int>{} << "" << -1 << false << false;
        QTest::newRow("nothing marked since the commit") << QList<int>{0, 2, -1} << "" << -1 << false << false;
        // A take-back reaches only the word in progress: after the commit only 5 can go, and then
        // no cell is left.
        QTest::newRow("after a commit, only the new word's") << QList<int>{0, 2, -1, 5} << "" << 5 << false << true;
    }
    void takingBackAMark()
    {
        QFETCH(QList<int>, marks);
        QFETCH(QString, left);
        QFETCH(int, taken);
        QFETCH(bool, stillMarked);
        QFETCH(bool, noCellLeft);
        CrosswordDraft draft;
        draft.startGrid({3, 2, 6});
        // A negative entry commits with the answer "КО"; any other marks its cell with the cell
        // number as the letter, so the letter taken back can be checked against
        // QString::number(taken).
        for (const int tag : marks) {
            if (tag < 0)
                draft.commitWord(QStringLiteral("КО"), QString());
            else
                draft.markCell(tag, QString::number(tag));
        }
        const QStringList committedBefore = committedWords(draft);
        const std::optional<CrosswordDraft::TakenBack> back = draft.takeBackLastMark();
        QCOMPARE(back.has_value(), taken >= 0);
        if (back) {
            QCOMPARE(back->tag, taken);
            QCOMPARE(back->letter, QString::number(taken)); // what that mark added
            QCOMPARE(back->stillMarked, stillMarked);
            QCOMPARE(back->noCellLeft, noCellLeft);
            // After a take-back currentCell points at the last remaining cell of the word, -1 when
            // none is left.
            QCOMPARE(draft.currentCell(), qint32(draft.words().last().Cells.size() - 1));
        }
        QCOMPARE(tagsOf(draft.words().last()), left);
        QCOMPARE(committedWords(draft), committedBefore); // committed words are not touched
        // A take-back and a new mark make the word as if the mistake never was.
        if (back) {
            // Marking and taking back again must return the word to the same cells, so a take-back
            // leaves nothing behind that changes the next mark.
            draft.markCell(7, QStringLiteral("7"));
            QCOMPARE(draft.takeBackLastMark()->letter, QStringLiteral("7"));
            QCOMPARE(tagsOf(draft.words().last()), left);
        }
    }

    void takingBackWithoutAGrid()
    {
        CrosswordDraft draft;
        // Without a grid there is nothing to take back or remove, and no committed word appears.
        QVERIFY(!draft.takeBackLastMark());
        QVERIFY(!draft.removeWord(0));
        QCOMPARE(draft.committedCount(), qsizetype(0));
    }

    // box is the text of the word box, letter what the taken-back mark added, and the last
    // argument of wordBoxAfterTakeBack is the placeholder.
    void wordBoxAfterTakeBack_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("noCellLeft");
        QTest::addColumn<QString>("expected");
        // The letter goes only when the box ends with it: КОТ less Т gives КО, but taking back О
        // leaves КОТ as it was.
        QTest::newRow("its letter leaves the end") << "КОТ" << "Т" << false << "КО";
        // The placeholder returns only when no cell is left and the box would be empty; with cells
        // left an emptied box stays empty.
        QTest::newRow("the last letter: the placeholder again") << "К" << "К" << true << "Слово";
        QTest::newRow("an empty cell's mark added nothing") << "КО" << "" << false << "КО";
        QTest::newRow("an empty cell's mark, the only one") << "" << "" << true << "Слово";
        QTest::newRow("box emptied by a click after the mark") << "" << "Т" << false << "";
        QTest::newRow("box emptied by a click, no cell left") << "" << "Т" << true << "Слово";
        QTest::newRow("box emptied before the mark") << "Т" << "Т" << false << "";
        // Box text equal to the placeholder is treated as ordinary letters, so Слово loses its
        // last о.
        QTest::newRow("letters spelling the placeholder") << "Слово" << "о" << false << "Слов";
        QTest::newRow("a letter not at the end stays") << "КОТ" << "О" << false << "КОТ";
    }
    void wordBoxAfterTakeBack()
    {
        QFETCH(QString, box);
        QFETCH(QString, letter);
        QFETCH(bool, noCellLeft);
        QFETCH(QString, expected);
        QCOMPARE(MakerRules::wordBoxAfterTakeBack(box, letter, noCellLeft, QStringLiteral("Слово")), expected);
    }

    void removingAWord_data()
    {
        // Indexes 0 to 2 are committed words; 3 is the word in progress and, like -1 and 4, cannot
        // be removed.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QStringList>("left");
        const QStringList all{"0 2 4=КОТ", "4 5=ТЫ", "1=Я"};
        QTest::newRow("the first: the others move up") << 0 << true << QStringList{all[1], all[2]};
        QTest::newRow("a middle one") << 1 << true << QStringList{all[0], all[2]};
        QTest::newRow("the last committed") << 2 << true << QStringList{all[0], all[1]};
        QTest::newRow("the word in progress is no committed word") << 3 << false << all;
        QTest::newRow("past every word") << 4 << false << all;
        QTest::newRow("before the first") << -1 << false << all;
    }
    void removingAWord()
    {
        QFETCH(int, index);
        QFETCH(bool, removed);
        QFETCH(QStringList, left);
        CrosswordDraft draft;
        draft.loadCrossword(crosswordOf({"0 2 4=КОТ", "4 5=ТЫ", "1=Я"}));
        // A marked cell with a letter makes a word in progress, so the test can see it survive the
        // removal and commit after the rest.
        draft.markCell(3, QStringLiteral("Д"));
        QCOMPARE(draft.removeWord(index), removed);
        QCOMPARE(committedWords(draft), left);
        QCOMPARE(tagsOf(draft.words().last()), QStringLiteral("3")); // the word in progress goes on
        QCOMPARE(draft.currentWord(), qint32(draft.words().size() - 1));
        // The clues went with their words, and the save holds what is left in order.
        Crossword expected = crosswordOf({"0 2 4=КОТ", "4 5=ТЫ", "1=Я"});
        // QList::remove drops the clue along with its word, so the remaining "c" numbers stay with
        // their original words.
        if (removed)
            expected.words.remove(index);
        // Comparing the draft's save with the crossword's own save checks the order, the cells and
        // the clues at once.
        QCOMPARE(SlotFile::formatDraft(draft, expected.title), SlotFile::formatCrossword(expected));
        // A new word goes after the others.
        draft.commitWord(QStringLiteral("Д"), QStringLiteral("новое"));
        // The new word takes its marked cell 3 and lands after every word left.
        QCOMPARE(committedWords(draft).last(), QStringLiteral("3=Д"));
    }

    // A crossword read from its slot, taken up again: every word committed
    // as it was, so an unchanged save gives the same crossword.
    void reopeningACrossword_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::newRow("words sharing cells") << QStringList{"0 2 4=КОТ", "4 5=ТЫ", "0 1=КА"};
        QTest::newRow("a bent word") << QStringList{"0 2 3 5=АБВГ"};
        QTest::newRow("a word of one cell") << QStringList{"5=Я"};
        QTest::newRow("a cell twice in one word") << QStringList{"1 1=ОО"};
        // "=" is a word with no cells and an empty answer.
        QTest::newRow("a word without cells") << QStringList{"=", "2=Т"};
        QTest::newRow("no words") << QStringList{};
    }
    void reopeningACrossword()
    {
        QFETCH(QStringList, words);
        Crossword crossword = crosswordOf(words);
        // Every l is set to 0 so the check below proves loadCrossword recounts it from the cells.
        for (CW& word : crossword.words)
            word.l = 0; // as the player's reader leaves it
        CrosswordDraft draft;
        // An earlier grid with a marked cell, to show that loading replaces the size and the word
        // in progress.
        draft.startGrid({4, 5, 20});
        draft.markCell(7);
        draft.loadCrossword(crossword);
        QCOMPARE(draft.countX(), 3);
        QCOMPARE(draft.countY(), 2);
        QCOMPARE(draft.totalCells(), 6);
        QCOMPARE(committedWords(draft), words);
        QCOMPARE(draft.committedCount(), qsizetype(words.size()));
        for (qsizetype i = 0; i < draft.committedCount(); ++i) {
            QCOMPARE(draft.words()[i].l, qint32(draft.words()[i].Cells.size()));
            QCOMPARE(draft.words()[i].Help, QStringLiteral("c%1").arg(i + 1));
        }
        QVERIFY(draft.words().last().Cells.isEmpty()); // nothing of the earlier grid's word
        // Loaded words are committed, so there is no mark to take back.
        QVERIFY(!draft.takeBackLastMark());
        // The proposed title is the loaded one, "Старый", so an unchanged save gives the
        // crossword's own bytes.
        QCOMPARE(SlotFile::formatDraft(draft, draft.proposedTitle(QDateTime::currentDateTime())),
                 SlotFile::formatCrossword(crossword));
    }

    void aReopenedCrosswordProposesItsOwnTitle()
    {
        const QDateTime when(QDate(2011, 12, 11), QTime(22, 20, 15));
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        CrosswordDraft draft;
        draft.loadCrossword(crosswordOf({"0=К"}, QStringLiteral("Звери")));
        QCOMPARE(draft.proposedTitle(when, russian), QStringLiteral("Звери"));
        // An empty loaded title is proposed as empty, not replaced by a dated one.
        draft.loadCrossword(crosswordOf({"0=К"}, QString()));
        QCOMPARE(draft.proposedTitle(when, russian), QString()); // an empty title is the crossword's own
        // startGrid forgets the loaded title, and clear does the same below, so both fall back to
        // the dated default.
        draft.startGrid({2, 2, 4}); // a new crossword in the same draft
        QCOMPARE(draft.proposedTitle(when, russian), QStringLiteral("Кроссворд 11.12.201122:20:15"));
        draft.loadCrossword(crosswordOf({"0=К"}, QStringLiteral("Звери")));
        draft.clear();
        QCOMPARE(draft.proposedTitle(when, russian), QStringLiteral("Кроссворд 11.12.201122:20:15"));
    }

    // Where a cell lies in two words, the expected strings show the verdict of the later word
    // deciding.
    void verdicts_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("verdicts"); // per cell: r right, w wrong, - no word
        const QStringList crossing{"0 2 4=КОТ", "4 5=ТЫ"};
        // Two cells and three letters: the answer cannot match, so both cells are wrong.
        QTest::newRow("longer answer than cells")
            << QStringList{"0 2=КОТ"} << QStringList{"К", "", "О", "", "", ""} << "w-w---";
        QTest::newRow("cell listed twice is read twice")
            << QStringList{"0 0 2=ККО"} << QStringList{"К", "", "О", "", "", ""} << "r-r---";
        QTest::newRow("letter case counts")
            << QStringList{"0 2=КО"} << QStringList{"к", "", "О", "", "", ""} << "w-w---";
        // A typed blank is not trimmed, so cell 4 holds a blank, the word does not match its
        // two-letter answer, and all three cells are wrong.
        QTest::newRow("nothing trimmed")
            << QStringList{"0 2 4=КО"} << QStringList{"К", "", "О", "", " ", ""} << "w-w-w-";
        QTest::newRow("crossing, the later wrong one decides")
            << crossing << QStringList{"К", "", "О", "", "Т", "И"} << "r-r-ww";
        QTest::newRow("crossing, the later right one decides")
            << crossing << QStringList{"К", "", "И", "", "Т", "Ы"} << "w-w-rr";
        // Cells 7 and 9 lie past the three typed cells: "0 7 2" reads КО and is right, and "9=Я"
        // must report no verdict, since found has only three places.
        QTest::newRow("a cell that does not exist adds nothing")
            << QStringList{"0 7 2=КО", "9=Я"} << QStringList{"К", "", "О"} << "r-r";
    }
    void verdicts()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, typed);
        QFETCH(QString, verdicts);
        // One dash per typed cell; each verdict from cellVerdicts overwrites the place of its cell
        // number.
        QString found(typed.size(), QLatin1Char('-'));
        for (const auto& [tag, right] : AnswerCheck::cellVerdicts(wordsFromEntries(words), *typedCells(typed)))
            found[tag] = right ? QLatin1Char('r') : QLatin1Char('w');
        QCOMPARE(found, verdicts);
    }

    void typedAnswerAndCount()
    {
        // Cell 7 lies past the typed cells and adds nothing, so word 0 reads КО; word 1 reads cell
        // 1 twice as ЫЫ.
        const WordList words = wordsFromEntries({"0 7 2=КО", "1 1=ЫЫ", "=", "2=Т"});
        const std::unique_ptr<GridLetters> cells = typedCells({"К", "Ы", "О"});
        QCOMPARE(AnswerCheck::typedAnswer(words[0], *cells), QStringLiteral("КО"));
        QCOMPARE(AnswerCheck::typedAnswer(words[1], *cells), QStringLiteral("ЫЫ"));
        // Three right: КО, ЫЫ and the empty word; "2=Т" is wrong because cell 2 holds О.
        QCOMPARE(AnswerCheck::rightWordCount(words, *cells), qsizetype(3)); // the empty word is right
        QCOMPARE(AnswerCheck::checkSummary(3, 4), QStringLiteral("Верно 3 слова из 4"));
    }

    // A word for each edge of the player's typing: 0 lies in three words,
    // word 3 bends back up and to the left, word 2 is one cell, word 4
    // passes cell 7 twice.
    // On a grid of 4 columns of 3 cells.
    static WordList walkWords()
    {
        // Cells run 0 to 11 on this grid; cell 0 is in words 0, 1 and 3, and cell 4 in words 1 and
        // 3.
        return wordsFromEntries({"0 1 2=АБВ", "0 3 4=АГД", "5=Е", "6 4 0=ЖДА", "7 8 7 9=ЗИЗК"});
    }

    void currentWord_data()
    {
        QTest::addColumn<QString>("steps"); // eN enter cell N, cN click the focused cell N, f a letter, b back
        QTest::addColumn<QString>("trace"); // after each step: word@focused cell
        QTest::newRow("the lowest number first") << "e0" << "0@0";
        // Cell 3 lies only in word 1, and moving to 0 and 4 keeps word 1 because both are in it
        // too.
        QTest::newRow("the current word stays while it runs through")
            << "e3 e0 e4" << "1@3 1@0 1@4";
        // Cell 1 is not in word 1, so the lowest-numbered word through it, word 0, becomes
        // current.
        QTest::newRow("a cell off the word takes its lowest") << "e3 e1" << "1@3 0@1";
        // Clicks on cell 0 go through its words 0, 1 and 3 in order and wrap back to 0.
        QTest::newRow("a click on the focused cell goes round its words")
            << "e0 c0 c0 c0" << "0@0 1@0 3@0 0@0";
        QTest::newRow("a click on a cell of one word keeps it") << "e5 c5" << "2@5 2@5";
        QTest::newRow("letters follow the word and stop at its end")
            << "e0 f f f" << "0@0 0@1 0@2 0@2";
        QTest::newRow("a bent word leads up and left") << "e6 f f f" << "3@6 3@4 3@0 3@0";
        QTest::newRow("back along a bent word stops at its start")
            << "e6 f f b b b" << "3@6 3@4 3@0 3@4 3@6 3@6";
        QTest::newRow("the second word of a cell is followed") << "e0 c0 f f" << "0@0 1@0 1@3 1@4";
        QTest::newRow("one cell goes nowhere") << "e5 f b" << "2@5 2@5 2@5";
        // Back from 9 goes to the second 7 of "7 8 7 9" and then to 8, so the place within the
        // word is kept, not looked up again by cell number.
        QTest::newRow("a cell passed twice is left where it was reached")
            << "e7 f f f f b b" << "4@7 4@8 4@7 4@9 4@9 4@7 4@8";
        // Cell 10 is in no word: the word is -1, and neither a letter nor a click moves anything.
        QTest::newRow("a cell of no word") << "e0 e10 f c10" << "0@0 -1@10 -1@10 -1@10";
    }
    void currentWord()
    {
        QFETCH(QString, steps);
        QFETCH(QString, trace);
        CurrentWord current(walkWords(), 4, 3);
        qint32 focused = -1;
        QStringList found;
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            // The number after the step letter; for "f" and "b" it is 0 and goes unused.
            const qint32 cell = step.mid(1).toInt();
            if (step.startsWith(QLatin1Char('e'))) {
                focused = cell;
                current.enterCell(cell);
            } else if (step.startsWith(QLatin1Char('c'))) {
                // A click step must name the cell that has the focus.
                QCOMPARE(cell, focused);
                current.switchWordAt(cell);
            } else {
                // A negative result means there is nowhere to go, and the focus stays where it is.
                const qint32 to = step == QLatin1String("f") ? current.stepForward() : current.stepBack();
                if (to >= 0) {
                    focused = to;
                    current.enterCell(to); // as the focus given to the cell reports it
                }
            }
            found << QStringLiteral("%1@%2").arg(current.word()).arg(focused);
        }
        QCOMPARE(found.join(QLatin1Char(' ')), trace);
    }

    void enteringTellsWhetherTheWordChanged()
    {
        CurrentWord current(walkWords(), 4, 3);
        // enterCell and switchWordAt return whether the current word changed: 3 picks word 1, 0
        // keeps it, the click on 0 moves on, 5 picks word 2, and 10 leaves no word, which also
        // counts.
        QVERIFY(current.enterCell(3));
        QVERIFY(!current.enterCell(0));
        QVERIFY(current.switchWordAt(0));
        QVERIFY(current.enterCell(5));
        QVERIFY(!current.switchWordAt(5)); // the one word of its cell
        QVERIFY(current.enterCell(10)); // no word is a change too
    }

    void choosingAClue()
    {
        CurrentWord current(walkWords(), 4, 3);
        // Twelve standing empty cells, one per cell of the 4 x 3 grid.
        QStringList typed(12);
        typed[0] = QStringLiteral("А");
        // With cell 0 filled, chooseWord returns 3, the first empty cell of word 1, and makes word
        // 1 current.
        QCOMPARE(current.chooseWord(1, *typedCells(typed)), 3);
        QCOMPARE(current.word(), qsizetype(1));
        QCOMPARE(current.stepForward(), 4); // typing goes on from there
        typed[3] = typed[4] = QStringLiteral("Б");
        // Once every cell of the word is filled it returns the word's first cell, 0; a word index
        // past the list gives -1.
        QCOMPARE(current.chooseWord(1, *typedCells(typed)), 0); // all filled: its first cell
        QCOMPARE(current.chooseWord(9, *typedCells(typed)), -1);
        // A cell that does not stand is not the empty cell to go to.
        auto standing = typedCells(QStringList(12));
        // Cell 0 is empty but does not stand, so it is passed over and 3 is returned again.
        standing->setStanding(0, false);
        QCOMPARE(current.chooseWord(1, *standing), 3);
        const WordList empty = wordsFromEntries({"=А"});
        CurrentWord noCells(empty, 4, 3);
        // A word with no cells gives no cell to go to and leaves no current word.
        QCOMPARE(noCells.chooseWord(0, *typedCells(typed)), -1);
        QCOMPARE(noCells.word(), qsizetype(-1));
    }

    void answerCase_data()
    {
        // AnswerCase::of reads one letter case from all the answers; apply turns each typed letter
        // to it.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("capitals") << QStringList{"0=КОТ", "1=ЛАСТИК"} << "кот" << "КОТ";
        QTest::newRow("small letters") << QStringList{"0=кот", "1=ластик"} << "КоТ" << "кот";
        // Answers mixing capitals and small letters keep whatever is typed.
        QTest::newRow("mixed keeps what is typed") << QStringList{"0=Кот", "1=ластик"} << "кОт" << "кОт";
        // Only cased letters count: the hyphen and digit in Ё-1 leave the answers all capitals.
        QTest::newRow("Latin capitals") << QStringList{"0=CAT", "1=Ё-1"} << "cat" << "CAT";
        QTest::newRow("no cased letter") << QStringList{"0=123"} << "aБ" << "aБ";
        // ß has no one-letter capital and stays as typed, while s becomes S.
        QTest::newRow("a letter with no one-letter capital") << QStringList{"0=SS"} << "ßs" << "ßS";
    }
    void answerCase()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const AnswerCase::Case letterCase = AnswerCase::of(wordsFromEntries(answers));
        QString found;
        // Applied one letter at a time, as each is typed into its own cell.
        for (const QChar c : typed)
            found += AnswerCase::apply(letterCase, QString(c));
        QCOMPARE(found, shown);
    }

    void aRightWordTypedSmallIsRightInCapitals()
    {
        const WordList words = wordsFromEntries({"0 1 2=КОТ"});
        const AnswerCase::Case letterCase = AnswerCase::of(words);
        QStringList cells;
        for (const QChar c : QStringLiteral("кот"))
            cells << AnswerCase::apply(letterCase, QString(c));
        // Letter case counts in the check, so it is apply turning кот into КОТ that makes the
        // typed word right.
        QVERIFY(AnswerCheck::isWordRight(words[0], *typedCells(cells)));
    }
};

// Builds a main that runs every private slot of TestRules without a window; the moc file is
// included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestRules)
#include "test_rules.moc"
