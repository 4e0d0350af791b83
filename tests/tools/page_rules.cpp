// What the app's own rules say for a stored crossword, for the web page's
// browser test to hold the page's script to: where each arrow leads from
// each cell (GridNavigation, as the player's grid moves), and, for the
// letters given, each cell's colour after «Проверить» and the words a screen
// reader hears (AnswerCheck).
//
//   page_rules SLOT_FILE LETTERS_JSON   (LETTERS_JSON: {"cell": "letter", ...})
//
// prints {"arrows": {"cell": {"ArrowLeft": cell or -1, ...}},
//         "verdicts": {"cell": true|false}, "summary": "..."}.
#include "AnswerCheck.h"
#include "Crossword.h"
#include "GridNavigation.h"
#include "GrivloError.h"
#include "SlotFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <set>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: page_rules SLOT_FILE LETTERS_JSON\n");
        return 2;
    }
    try {
        const Crossword crossword = SlotFile::readCrossword(QString::fromLocal8Bit(argv[1]));
        QFile lettersFile(QString::fromLocal8Bit(argv[2]));
        if (!lettersFile.open(QIODevice::ReadOnly))
            throw GrivloError(lettersFile.errorString());
        const QJsonObject letters = QJsonDocument::fromJson(lettersFile.readAll()).object();

        std::set<qint32> cells; // in the order the grid walks them
        for (const CW& word : crossword.words) {
            for (const XY& cell : word.Cells)
                cells.insert(cell.tag);
        }
        const auto place = [&](qint32 tag) { return QPoint(tag / crossword.countY, tag % crossword.countY); };
        const std::pair<const char*, GridNavigation::Direction> keys[] = {
            {"ArrowLeft", GridNavigation::Direction::Left},
            {"ArrowRight", GridNavigation::Direction::Right},
            {"ArrowUp", GridNavigation::Direction::Up},
            {"ArrowDown", GridNavigation::Direction::Down},
        };
        QJsonObject arrows;
        for (qint32 from : cells) {
            QJsonObject targets;
            for (const auto& [key, direction] : keys) {
                GridNavigation::NearestCell nearest(place(from), direction);
                for (qint32 other : cells) {
                    if (other != from)
                        nearest.consider(place(other), other);
                }
                targets.insert(QLatin1String(key), qint64(nearest.best()));
            }
            arrows.insert(QString::number(from), targets);
        }

        // The cells of words stand, as in the player, with the letters given.
        GridLetters grid;
        for (qint64 tag = 0; tag < qint64(crossword.countX) * crossword.countY; ++tag)
            grid.append(cells.count(qint32(tag)) > 0);
        for (const qint32 tag : cells)
            grid.setLetter(tag, letters.value(QString::number(tag)).toString());
        QJsonObject verdicts;
        for (const auto& [tag, right] : AnswerCheck::cellVerdicts(crossword.words, grid))
            verdicts.insert(QString::number(tag), right);
        const QString summary = AnswerCheck::checkSummary(AnswerCheck::rightWordCount(crossword.words, grid),
                                                          crossword.words.size());

        const QJsonObject out{{QStringLiteral("arrows"), arrows},
                              {QStringLiteral("verdicts"), verdicts},
                              {QStringLiteral("summary"), summary}};
        std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).constData(), stdout);
    } catch (const GrivloError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
