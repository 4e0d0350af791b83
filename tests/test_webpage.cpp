// The crossword as one web page, read as bytes: what it must hold (every word
// cell, the clues, its own style and script allowed by its policy) and what it
// must never hold (an answer, markup from a title or clue, anything fetched).
// The page's behaviour in a real browser is tests/web/page.test.mjs.
#include "TestSupport.h"

#include "GrivloError.h"
#include "WebPage.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <utility>

namespace {

// 5 columns, 4 rows; cell = column * 4 + row.
//   КОТ across the top row; ТОК down from its last letter; КИТ bent (right,
//   then down) from ТОК's last letter; КИНО down from КОТ's first letter, so
//   two words begin in cell 0.
Crossword crossing()
{
    Crossword c;
    c.title = QStringLiteral("Звери и вещи");
    c.countX = 5;
    c.countY = 4;
    c.words = {
        makeWord(QStringLiteral("КОТ"), {0, 4, 8}, QStringLiteral("Домашний зверь, «мурлыка»")),
        makeWord(QStringLiteral("ТОК"), {8, 9, 10}, QStringLiteral("Бежит по проводам")),
        makeWord(QStringLiteral("КИТ"), {10, 14, 15}, QStringLiteral("Самый большой зверь моря")),
        makeWord(QStringLiteral("КИНО"), {0, 1, 2, 3}, QStringLiteral("Его смотрят в зале")),
    };
    return c;
}

// Titles and clues that would be markup if written as they are.
Crossword hostile()
{
    Crossword c = crossing();
    c.title = QStringLiteral("<b>Жирный</b> & \"кавычки\" 'апостроф' {{cells}}");
    c.words[0].Help = QStringLiteral("</li><script>alert(1)</script><li>");
    c.words[1].Help = QStringLiteral("a < b > c && \"d\" <!-- e -->");
    c.words[2].Help = QStringLiteral("</ul></section><img src=x onerror=alert(2)>");
    return c;
}

QString pageText(const Crossword& c, const QString& salt = {})
{
    return QString::fromUtf8(WebPage::page(c, salt));
}

QJsonObject pageData(const QString& page)
{
    const QRegularExpression block(QStringLiteral(R"(<script type="application/json" id="crossword">(.*?)</script>)"),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = block.match(page);
    if (!match.hasMatch())
        return {};
    return QJsonDocument::fromJson(match.captured(1).toUtf8()).object();
}

QString between(const QString& page, const QString& open, const QString& close)
{
    const qsizetype start = page.indexOf(open);
    if (start < 0)
        return {};
    const qsizetype end = page.indexOf(close, start + open.size());
    return end < 0 ? QString() : page.mid(start + open.size(), end - start - open.size());
}

QString sha256Source(const QString& text)
{
    return QStringLiteral("'sha256-%1'").arg(
        QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64()));
}

} // namespace

class TestWebPage : public QObject
{
    Q_OBJECT

private slots:
    void noAnswerIsInThePage_data()
    {
        QTest::addColumn<Crossword>("crossword");
        QTest::newRow("shared cells, a bent word, Cyrillic clues") << crossing();
        QTest::newRow("markup in the title and clues") << hostile();
        Crossword latin;
        latin.title = QStringLiteral("Latin");
        latin.countX = 6;
        latin.countY = 1;
        latin.words = {makeWord(QStringLiteral("GARDEN"), {0, 1, 2, 3, 4, 5}, QStringLiteral("Where roses grow"))};
        QTest::newRow("Latin letters") << latin;
    }
    void noAnswerIsInThePage()
    {
        QFETCH(Crossword, crossword);
        const QString page = pageText(crossword);
        QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
        // The search finds what is there: the clues, written as text.
        QVERIFY(page.contains(WebPage::escaped(crossword.words.last().Help)));
        for (const CW& w : crossword.words) {
            QVERIFY2(!page.contains(w.Word, Qt::CaseInsensitive), qPrintable(w.Word));
            // Nor written as JSON or HTML escapes of its letters.
            QString jsonEscaped;
            QString entities;
            for (const QChar c : w.Word) {
                jsonEscaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                entities += QStringLiteral("&#%1;").arg(c.unicode());
            }
            QVERIFY(!page.contains(jsonEscaped, Qt::CaseInsensitive));
            QVERIFY(!page.contains(entities));
        }
        // Nor any cell's letter run in another order (the grid's letters column
        // by column or row by row would spell out the crossing words).
        const QHash<qint32, QChar> letters = crossword.cellLetters();
        QList<qint32> tags = letters.keys();
        std::sort(tags.begin(), tags.end());
        QString columnRun;
        for (qint32 tag : tags)
            columnRun += letters[tag];
        QVERIFY(!page.contains(columnRun, Qt::CaseInsensitive));
    }

    // The page's letters take the case of the answers, as the player's do.
    void theLetterCaseOfTheAnswers_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("letterCase");
        QTest::newRow("capitals") << QStringList{"КОТ", "CAT"} << "upper";
        QTest::newRow("small letters") << QStringList{"кот", "ёж"} << "lower";
        QTest::newRow("mixed") << QStringList{"КОТ", "ёж"} << "";
    }
    void theLetterCaseOfTheAnswers()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, letterCase);
        Crossword c = crossing();
        c.words.clear();
        for (const QString& answer : answers)
            c.words.push_back(makeWord(answer, {}, QStringLiteral("Вопрос")));
        QCOMPARE(pageData(pageText(c)).value(QStringLiteral("letterCase")).toString(), letterCase);
    }

    // The script compares the digest of the typed letters with the stored one:
    // the stored one is that of "<salt>:<number>:<answer>" in UTF-8, a new salt
    // each time, and two equal answers look different.
    void digestsAreSaltedPerPageAndPerWord()
    {
        Crossword c = crossing();
        c.words.push_back(makeWord(QStringLiteral("КОТ"), {}, QStringLiteral("Тот же ответ, без клеток")));
        const QJsonObject first = pageData(pageText(c));
        const QJsonObject second = pageData(pageText(c));
        const QString salt = first.value(QStringLiteral("salt")).toString();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(salt).hasMatch());
        QVERIFY(salt != second.value(QStringLiteral("salt")).toString());

        const QJsonArray words = first.value(QStringLiteral("words")).toArray();
        QCOMPARE(words.size(), c.words.size());
        QSet<QString> seen;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QJsonObject w = words[i].toObject();
            const QByteArray text = (salt + QStringLiteral(":%1:").arg(i + 1) + c.words[i].Word).toUtf8();
            QCOMPARE(w.value(QStringLiteral("digest")).toString(),
                     QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()));
            QVERIFY(!seen.contains(w.value(QStringLiteral("digest")).toString()));
            seen << w.value(QStringLiteral("digest")).toString();
            QJsonArray cells;
            for (const XY& cell : c.words[i].Cells)
                cells.append(cell.tag);
            QCOMPARE(w.value(QStringLiteral("cells")).toArray(), cells);
        }
        QCOMPARE(first.value(QStringLiteral("rows")).toInt(), 4);
        QCOMPARE(first.value(QStringLiteral("cols")).toInt(), 5);
        // Letter case counts, as in the player: "кот" is another word.
        QVERIFY(WebPage::answerDigest(salt, 1, QStringLiteral("кот"))
                != WebPage::answerDigest(salt, 1, QStringLiteral("КОТ")));
    }

    void titleAndCluesStayText()
    {
        const Crossword c = hostile();
        const QString page = pageText(c);
        const QString title = WebPage::escaped(c.title);
        QCOMPARE(title,
                 QStringLiteral("&lt;b&gt;Жирный&lt;/b&gt; &amp; &quot;кавычки&quot; &#39;апостроф&#39; {{cells}}"));
        QCOMPARE(between(page, QStringLiteral("<title>"), QStringLiteral("</title>")), title);
        QCOMPARE(between(page, QStringLiteral("<h1>"), QStringLiteral("</h1>")), title);
        QVERIFY(!page.contains(QStringLiteral("<b>")));
        QVERIFY(!page.contains(QStringLiteral("<img")));
        QVERIFY(!page.contains(QStringLiteral("<script>alert")));
        QCOMPARE(page.count(QStringLiteral("<script")), 2); // the data and the page's own script
        QCOMPARE(page.count(QStringLiteral("<li ")), c.words.size());
        QCOMPARE(page.count(QStringLiteral("<div class=\"cell\"")), 10); // "{{cells}}" in the title filled nothing
        QVERIFY(page.contains(QStringLiteral("<li id=\"q1\">1) &lt;/li&gt;&lt;script&gt;alert(1)&lt;/script&gt;&lt;li&gt;</li>")));
        QVERIFY(page.contains(QStringLiteral("<li id=\"q2\">2) a &lt; b &gt; c &amp;&amp; &quot;d&quot; &lt;!-- e --&gt;</li>")));
    }

    void cluesInThePlayersOrder()
    {
        Crossword c = crossing();
        c.words[3].Help.clear(); // an empty clue keeps its line, "4) "
        c.title = QStringLiteral("  "); // the page still has a title
        const QString page = pageText(c);
        QCOMPARE(between(page, QStringLiteral("<h1>"), QStringLiteral("</h1>")), QStringLiteral("Кроссворд"));
        const QString list = between(page, QStringLiteral("<ul>\n"), QStringLiteral("</ul>"));
        QCOMPARE(list, QStringLiteral("<li id=\"q1\">1) Домашний зверь, «мурлыка»</li>\n"
                                      "<li id=\"q2\">2) Бежит по проводам</li>\n"
                                      "<li id=\"q3\">3) Самый большой зверь моря</li>\n"
                                      "<li id=\"q4\">4) </li>\n"));
    }

    // Every cell of a word once, in the order of cell numbers (down each
    // column, then the next: the player's Tab order), named as the app names
    // its cells; no cell of no word.
    void cellsAsTheAppNamesThem()
    {
        const QString page = pageText(crossing());
        const QRegularExpression input(QStringLiteral(
            R"re(<div class="cell" id="c(\d+)">(?:<span class="num" aria-hidden="true">([^<]*)</span>)?<input type="text" data-cell="(\d+)" aria-label="([^"]*)" aria-describedby="([^"]*)")re"));
        QStringList rows;
        for (const QRegularExpressionMatch& m : input.globalMatch(page)) {
            QCOMPARE(m.captured(1), m.captured(3));
            rows << QStringLiteral("%1|%2|%3|%4").arg(m.captured(1), m.captured(2), m.captured(4), m.captured(5));
        }
        const QStringList expected = {
            QStringLiteral("0|1,4|Клетка: столбец 1, ряд 1; начало слов 1, 4|q1 q4"),
            QStringLiteral("1||Клетка: столбец 1, ряд 2|q4"),
            QStringLiteral("2||Клетка: столбец 1, ряд 3|q4"),
            QStringLiteral("3||Клетка: столбец 1, ряд 4|q4"),
            QStringLiteral("4||Клетка: столбец 2, ряд 1|q1"),
            QStringLiteral("8|2|Клетка: столбец 3, ряд 1; начало слова 2|q1 q2"),
            QStringLiteral("9||Клетка: столбец 3, ряд 2|q2"),
            QStringLiteral("10|3|Клетка: столбец 3, ряд 3; начало слова 3|q2 q3"),
            QStringLiteral("14||Клетка: столбец 4, ряд 3|q3"),
            QStringLiteral("15||Клетка: столбец 4, ряд 4|q3"),
        };
        QCOMPARE(rows, expected);
        QVERIFY(page.contains(QStringLiteral("#c14{grid-area:3/4}")));
        QVERIFY(page.contains(QStringLiteral(":root{--cols:5;--rows:4}")));
        // Answers all in capitals: a phone's keyboard starts in capitals.
        QCOMPARE(page.count(QStringLiteral("autocapitalize=\"characters\"")), expected.size());
    }

    // Only the page's own style and script may run, and nothing may be
    // fetched: the policy allows exactly their digests, and the page names no
    // address of any kind.
    void selfContainedUnderItsPolicy()
    {
        const QString page = pageText(hostile());
        const QString policy = between(page, QStringLiteral("http-equiv=\"Content-Security-Policy\" content=\""),
                                       QStringLiteral("\""));
        const QString style = between(page, QStringLiteral("<style>"), QStringLiteral("</style>"));
        const QString script = between(page, QStringLiteral("<script>"), QStringLiteral("</script>"));
        QVERIFY(!style.isEmpty());
        QVERIFY(script.contains(QStringLiteral("crypto.subtle")));
        QCOMPARE(policy, QStringLiteral("default-src 'none'; script-src %1; style-src %2; base-uri 'none'; form-action 'none'")
                             .arg(sha256Source(script), sha256Source(style)));
        QVERIFY(page.indexOf(QStringLiteral("Content-Security-Policy")) < page.indexOf(QStringLiteral("<style>")));
        // The script's comments may hold "//"; the markup and style may not
        // (nor may a clue, for this search: "src=" there would be text).
        const QString plain = pageText(crossing());
        const QString outsideScript = QString(plain).remove(script);
        for (const char* address : {"http:", "https:", "//", "src=", "href=", "url(", "@import", "@font-face"})
            QVERIFY2(!outsideScript.contains(QLatin1String(address)), address);
        QVERIFY(!script.contains(QLatin1String("fetch(")));
        QVERIFY(!script.contains(QLatin1String("XMLHttpRequest")));
        QVERIFY(!script.contains(QLatin1String("http")));
    }

    // A checkout with Windows line ends (or a source edited so) must still
    // give a page the browser runs: the browser hashes the style and script
    // after its parser has turned CR LF and CR into LF.
    void policyHoldsWhateverTheSourcesLineEnds()
    {
        WebPage::Sources sources = WebPage::Sources::shipped();
        for (QString* text : {&sources.html, &sources.style, &sources.script})
            text->replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        sources.script += QStringLiteral("// a lone CR\rends a line too\r\n");
        const QByteArray bytes = WebPage::page(crossing(), {}, sources);
        const QString page = QString::fromUtf8(bytes);
        const QString policy = between(page, QStringLiteral("http-equiv=\"Content-Security-Policy\" content=\""),
                                       QStringLiteral("\""));
        for (const auto& [open, close] : {std::pair{"<style>", "</style>"}, std::pair{"<script>", "</script>"}}) {
            QString asParsed = between(page, QLatin1String(open), QLatin1String(close));
            QVERIFY(!asParsed.isEmpty());
            asParsed.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            QVERIFY2(policy.contains(sha256Source(asParsed)), open);
        }
        QVERIFY(!bytes.contains('\r'));
    }

    void aFailedWriteIsReported()
    {
        TempWorkspace ws;
        FullDiskFile file(ws.file(QStringLiteral("page.html")), 1000);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY_THROWS_EXCEPTION(GrivloError, WebPage::write(crossing(), file));
        file.cancelWriting();
    }
};

QTEST_GUILESS_MAIN(TestWebPage)
#include "test_webpage.moc"
