// The maker's stage without a window: which steps lead from one stage to the
// next, which are refused, and what each stage lets the author do. Linked
// against the Core library alone.
#include "MakerStage.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Stage = MakerRules::Stage;

// The steps, by name, in order; each says whether it was taken, "+" or "-".
QString run(MakerStage& stage, const QStringList& steps)
{
    QString taken;
    for (const QString& step : steps) {
        bool ok = true;
        if (step == QLatin1String("grid"))
            stage.gridBuilt();
        else if (step == QLatin1String("base"))
            ok = stage.createBase();
        else if (step == QLatin1String("reopen"))
            stage.reopened();
        else if (step == QLatin1String("save"))
            ok = stage.beginSave();
        else if (step == QLatin1String("write"))
            stage.writing();
        else if (step == QLatin1String("undo"))
            stage.saveUndone();
        else
            qFatal("no such step");
        taken += ok ? QLatin1Char('+') : QLatin1Char('-');
    }
    return taken;
}

// What the stage lets the author do, as letters: P the keys polled, T the
// base typed, M words marked, G the grid taking input, F words found.
QString abilities(const MakerStage& stage)
{
    QString out;
    out += stage.pollsKeys() ? QLatin1Char('P') : QLatin1Char('-');
    out += stage.typingTheBase() ? QLatin1Char('T') : QLatin1Char('-');
    out += stage.markingWords() ? QLatin1Char('M') : QLatin1Char('-');
    out += stage.gridTakesInput() ? QLatin1Char('G') : QLatin1Char('-');
    out += stage.findsWords() ? QLatin1Char('F') : QLatin1Char('-');
    return out;
}

} // namespace

class TestMakerStage : public QObject
{
    Q_OBJECT

private slots:
    void steps_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("abilities");
        QTest::addColumn<int>("told"); // changes told
        QTest::newRow("a new window") << QStringList{} << "" << 1 << "-T-GF" << 0;
        QTest::newRow("a grid built") << QStringList{"grid"} << "+" << 1 << "PT-GF" << 1;
        // A refused size answer builds no grid: the base can still be made,
        // of nothing, and nothing is polled meanwhile.
        QTest::newRow("the base of no grid") << QStringList{"base"} << "+" << 2 << "--MGF" << 1;
        QTest::newRow("the base made") << QStringList{"grid", "base"} << "++" << 2 << "--MGF" << 2;
        QTest::newRow("no base made twice") << QStringList{"grid", "base", "base"} << "++-" << 2 << "--MGF" << 2;
        QTest::newRow("no save before the base") << QStringList{"grid", "save"} << "+-" << 1 << "PT-GF" << 1;
        QTest::newRow("saving: the title asked") << QStringList{"grid", "base", "save"} << "+++" << 3 << "---G-" << 3;
        QTest::newRow("written") << QStringList{"grid", "base", "save", "write"} << "++++" << 3 << "-----" << 4;
        QTest::newRow("no save twice") << QStringList{"grid", "base", "save", "write", "save"} << "++++-" << 3
                                       << "-----" << 4;
        QTest::newRow("no base once saved") << QStringList{"grid", "base", "save", "base"} << "+++-" << 3 << "---G-"
                                            << 3;
        // Nothing written after all: back to the words, the grid open again.
        QTest::newRow("a save undone") << QStringList{"grid", "base", "save", "write", "undo"} << "+++++" << 2
                                       << "--MGF" << 5;
        QTest::newRow("saved again after") << QStringList{"grid", "base", "save", "undo", "save"} << "+++++" << 3
                                           << "---G-" << 5;
        QTest::newRow("nothing to undo in the words") << QStringList{"grid", "base", "undo"} << "+++" << 2 << "--MGF"
                                                      << 2;
        QTest::newRow("no writing before the save") << QStringList{"grid", "base", "write"} << "+++" << 2 << "--MGF"
                                                    << 2;
        QTest::newRow("a crossword taken up again") << QStringList{"reopen"} << "+" << 2 << "--MGF" << 1;
        QTest::newRow("no base over a reopened one") << QStringList{"reopen", "base"} << "+-" << 2 << "--MGF" << 1;
        QTest::newRow("a reopened one saved") << QStringList{"reopen", "save", "write"} << "+++" << 3 << "-----" << 3;
    }
    void steps()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, taken);
        QFETCH(int, stage);
        QFETCH(QString, abilities);
        QFETCH(int, told);
        MakerStage s;
        QSignalSpy changed(&s, &MakerStage::changed);
        QCOMPARE(run(s, steps), taken);
        QCOMPARE(int(s.stage()), stage);
        QCOMPARE(::abilities(s), abilities);
        QCOMPARE(int(changed.count()), told);
    }

    // The stage buttons, each with its marker, and the word tools: exactly
    // the button of the stage the author is in, and the tools in stage 2.
    void controlsShowTheStage_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("controls"); // create base, fill base, done, word tools
        QTest::newRow("base") << QStringList{"grid"} << "C---";
        QTest::newRow("words") << QStringList{"grid", "base"} << "-F-W";
        QTest::newRow("saved") << QStringList{"grid", "base", "save"} << "--D-";
        QTest::newRow("back to the words") << QStringList{"grid", "base", "save", "undo"} << "-F-W";
    }
    void controlsShowTheStage()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, controls);
        MakerStage s;
        run(s, steps);
        const MakerRules::StageControls c = s.controls();
        QString shown;
        shown += c.createBase ? QLatin1Char('C') : QLatin1Char('-');
        shown += c.fillBase ? QLatin1Char('F') : QLatin1Char('-');
        shown += c.done ? QLatin1Char('D') : QLatin1Char('-');
        shown += c.wordTools ? QLatin1Char('W') : QLatin1Char('-');
        QCOMPARE(shown, controls);
    }
};

QTEST_GUILESS_MAIN(TestMakerStage)
#include "test_maker_stage.moc"
