#include "WebPage.h"

#include "AnswerCase.h"
#include "CrosswordLayout.h"
#include "GrivloError.h"
#include "SystemError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <map>

// The template, style and script are resources of this library.
static void initWebPageResources()
{
    Q_INIT_RESOURCE(webpage);
}

namespace WebPage {

namespace {

    QString resourceText(const QString& name)
    {
        initWebPageResources();
        QFile file(QStringLiteral(":/webpage/") + name);
        if (!file.open(QIODevice::ReadOnly))
            throw GrivloError(QStringLiteral("Нет шаблона веб-страницы: %1").arg(name));
        return QString::fromUtf8(file.readAll());
    }

    // An HTML parser turns CR LF and a lone CR into LF before a browser
    // hashes a style or script for the policy, so the page carries LF alone:
    // then the bytes hashed here are the bytes the browser hashes, whatever
    // line ends a checkout gave the sources.
    QString withLineFeeds(QString text)
    {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return text;
    }

    QString cspHash(const QByteArray& bytes)
    {
        return QStringLiteral("'sha256-%1'")
            .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toBase64()));
    }

    // Fills every "{{name}}" in one pass, so that a value (a title that reads
    // "{{cells}}") is never taken for a place to fill.
    QByteArray filled(const QByteArray& text, const std::map<QByteArray, QByteArray>& values)
    {
        QByteArray out;
        out.reserve(text.size());
        qsizetype from = 0;
        while (true) {
            const qsizetype open = text.indexOf("{{", from);
            const qsizetype close = open < 0 ? -1 : text.indexOf("}}", open + 2);
            if (close < 0) {
                out += QByteArrayView(text).sliced(from);
                return out;
            }
            const auto value = values.find(text.mid(open + 2, close - open - 2));
            if (value == values.end()) {
                out += QByteArrayView(text).sliced(from, close + 2 - from);
            } else {
                out += QByteArrayView(text).sliced(from, open - from);
                out += value->second;
            }
            from = close + 2;
        }
    }

    // A phone's keyboard starts with capitals where every answer is written
    // in them, as a crossword's answers usually are.
    QString capitalisation(const WordList& words)
    {
        return AnswerCase::of(words) == AnswerCase::Case::Upper ? QStringLiteral("characters")
                                                                : QStringLiteral("off");
    }


    QString clueList(const CrosswordLayout& layout, CrosswordLayout::Run run, const QString& labelledBy)
    {
        QString list = labelledBy.isEmpty() ? QStringLiteral("<ul>\n")
                                            : QStringLiteral("<ul aria-labelledby=\"%1\">\n").arg(labelledBy);
        for (size_t i = 0; i < layout.words().size(); ++i) {
            const CrosswordLayout::Word& word = layout.words()[i];
            if (run == CrosswordLayout::Run::None || word.run == run)
                list += QStringLiteral("<li id=\"q%1\">%2</li>\n")
                            .arg(QString::number(CrosswordLayout::numberOf(qsizetype(i))), escaped(word.clueLine));
        }
        return list + QStringLiteral("</ul>\n");
    }

    // A crossword of straight runs lists its clues as paper crosswords do,
    // the words across and then the words down; any other keeps one list.
    QString clueLists(const CrosswordLayout& layout)
    {
        if (!layout.straight())
            return clueList(layout, CrosswordLayout::Run::None, {});
        return QStringLiteral("<h3 id=\"across-heading\">По горизонтали</h3>\n")
            + clueList(layout, CrosswordLayout::Run::Across, QStringLiteral("across-heading"))
            + QStringLiteral("<h3 id=\"down-heading\">По вертикали</h3>\n")
            + clueList(layout, CrosswordLayout::Run::Down, QStringLiteral("down-heading"));
    }

} // namespace

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString newSalt()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

QByteArray answerDigest(const QString& salt, qsizetype number, const QString& answer)
{
    const QString text = salt + QLatin1Char(':') + QString::number(number) + QLatin1Char(':') + answer;
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
}

QList<int> hintMask(const QString& salt, qsizetype number, const QString& answer)
{
    const QString text = salt + QLatin1Char(':') + QString::number(number) + QStringLiteral(":hint");
    const QByteArray key = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    QList<int> masked;
    masked.reserve(answer.size());
    for (qsizetype k = 0; k < answer.size(); ++k) {
        const int high = quint8(key[(2 * k) % key.size()]);
        const int low = quint8(key[(2 * k + 1) % key.size()]);
        masked << (answer[k].unicode() ^ ((high << 8) | low));
    }
    return masked;
}

Sources Sources::shipped()
{
    return {resourceText(QStringLiteral("template.html")), resourceText(QStringLiteral("page.css")),
            resourceText(QStringLiteral("page.js"))};
}

QByteArray page(const Crossword& crossword, const QString& saltGiven)
{
    return page(crossword, saltGiven, Sources::shipped());
}

namespace {

    // Per word: its cells, the digest of its answer and the masked answer
    // the hints are drawn from.
    QJsonArray wordData(const WordList& words, const QString& salt)
    {
        QJsonArray wordsData;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const CW& word = words[i];
            QJsonArray wordCells;
            for (const XY& cell : word.Cells)
                wordCells.append(cell.tag);
            const qint32 number = CrosswordLayout::numberOf(i);
            QJsonArray hint;
            for (const int masked : hintMask(salt, number, word.Word))
                hint.append(masked);
            wordsData.append(
                QJsonObject{{QStringLiteral("cells"), wordCells},
                            {QStringLiteral("digest"), QString::fromLatin1(answerDigest(salt, number, word.Word))},
                            {QStringLiteral("hint"), hint}});
        }
        return wordsData;
    }

    // One cell's box: its start numbers and its input, named by its place
    // and the words that start there, described by its clues.
    QString cellHtml(const CrosswordLayout::Cell& cell, const QString& capitals)
    {
        const qint32 tag = cell.tag;
        const qint32 column = cell.column;
        const qint32 row = cell.row;
        QStringList starts;
        for (const qint32 word : cell.starts)
            starts << QString::number(CrosswordLayout::numberOf(word));
        QStringList clueIds;
        for (const qint32 word : cell.words)
            clueIds << QLatin1Char('q') + QString::number(CrosswordLayout::numberOf(word));
        QString name = QStringLiteral("Клетка: столбец %1, ряд %2").arg(column + 1).arg(row + 1);
        if (starts.size() == 1)
            name += QStringLiteral("; начало слова %1").arg(starts.first());
        else if (starts.size() > 1)
            name += QStringLiteral("; начало слов %1").arg(starts.join(QStringLiteral(", ")));
        QString html = QStringLiteral("<div class=\"cell\" id=\"c%1\">").arg(tag);
        if (!starts.isEmpty())
            html += QStringLiteral("<span class=\"num\" aria-hidden=\"true\">%1</span>")
                        .arg(CrosswordLayout::startCaption(cell));
        html += QStringLiteral("<input type=\"text\" data-cell=\"%1\" aria-label=\"%2\" aria-describedby=\"%3\""
                               " autocomplete=\"off\" autocapitalize=\"%4\" autocorrect=\"off\" spellcheck=\"false\">"
                               "</div>\n")
                    .arg(QString::number(tag), name, clueIds.join(QLatin1Char(' ')), capitals);
        return html;
    }

} // namespace

QByteArray page(const Crossword& crossword, const QString& saltGiven, const Sources& sources)
{
    const QString salt = saltGiven.isEmpty() ? newSalt() : saltGiven;
    const qint32 rows = qMax(crossword.countY, 1);

    const CrosswordLayout layout(crossword);
    const QJsonArray wordsData = wordData(crossword.words, salt);
    const QString clues = clueLists(layout);

    const QString capitals = capitalisation(crossword.words);
    // The letters typed take the case every answer is written in, as in the
    // player: the page knows only digests of the answers.
    const AnswerCase::Case answerCase = AnswerCase::of(crossword.words);
    const QString letterCase = answerCase == AnswerCase::Case::Upper ? QStringLiteral("upper")
        : answerCase == AnswerCase::Case::Lower                      ? QStringLiteral("lower")
                                                                     : QString();
    QString cellsHtml;
    QString places = QStringLiteral(":root{--cols:%1;--rows:%2}\n").arg(qMax(crossword.countX, 1)).arg(rows);
    // Column after column, as the player's Tab goes.
    for (const CrosswordLayout::Cell& cell : layout.cells()) {
        cellsHtml += cellHtml(cell, capitals);
        places += QStringLiteral("#c%1{grid-area:%2/%3}\n").arg(cell.tag).arg(cell.row + 1).arg(cell.column + 1);
    }

    const QByteArray style = withLineFeeds(sources.style + places).toUtf8();
    const QByteArray script = withLineFeeds(sources.script).toUtf8();
    const QString data = QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("cols"), crossword.countX},
                                                                     {QStringLiteral("rows"), rows},
                                                                     {QStringLiteral("salt"), salt},
                                                                     {QStringLiteral("letterCase"), letterCase},
                                                                     {QStringLiteral("words"), wordsData}})
                                               .toJson(QJsonDocument::Compact));
    // Nothing but this page's own style and script may run, and nothing may
    // be fetched: no picture, font, frame or connection.
    const QString policy
        = QStringLiteral("default-src 'none'; script-src %1; style-src %2; base-uri 'none'; form-action 'none'")
              .arg(cspHash(script), cspHash(style));
    const QString title = crossword.title.trimmed().isEmpty() ? QStringLiteral("Кроссворд") : crossword.title;

    // The style and script go in as the very bytes hashed above.
    return filled(withLineFeeds(sources.html).toUtf8(),
                  {{"policy", policy.toUtf8()},
                   {"title", escaped(title).toUtf8()},
                   {"style", style},
                   {"cells", cellsHtml.toUtf8()},
                   {"clues", clues.toUtf8()},
                   {"data", data.toUtf8()},
                   {"script", script}});
}

void write(const Crossword& crossword, QIODevice& device)
{
    const QByteArray bytes = page(crossword);
    SystemError::clear();
    if (device.write(bytes) != bytes.size())
        throw GrivloError(
            QStringLiteral("Не удалось записать веб-страницу: %1").arg(SystemError::reason(device, SystemError::last(0))));
}

} // namespace WebPage
