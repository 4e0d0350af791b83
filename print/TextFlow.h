#pragma once

#include "CrosswordPages.h"

#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <utility>
#include <vector>

class QFont;
class QPaintDevice;

// Text on paper: a list's entries (the clues, the answers) broken into lines
// on their blanks and flowed through columns, page after page.
namespace TextFlow {

// A text broken into lines on its blanks: each line is a range of the text;
// lines after the first start `indent` further in, so that a clue's number
// stands out of its wrapped lines.
struct Entry
{
    QString text;
    std::vector<std::pair<qsizetype, qsizetype>> words; // start, end
    std::vector<double> widths;
    double space = 0;
    double indent = 0;
    bool heading = false; // kept with the first line of the entry after it
};

// A line of an entry: a range of its text, and how wide it is.
struct LineRange
{
    qsizetype start;
    qsizetype end;
    double width;
};
using Lines = std::vector<LineRange>;

class Wrapper
{
public:
    Wrapper(const QFont& font, const QPaintDevice* device);

    const QFontMetricsF& metrics() const { return metrics_; }

    // The lines after the first start under the text after its first
    // `hanging` characters (a clue's "N) "); 0 for none.
    Entry entry(const QString& text, qsizetype hanging) const;

    // The lines of `entry` in a column `width` wide. A word longer than a
    // whole line is cut where the line ends.
    Lines wrap(const Entry& entry, double width) const;

private:
    qsizetype fitting(const QString& text, qsizetype start, qsizetype end, double room) const;
    double advance(const QString& word) const;

    QFontMetricsF metrics_;
    double space_;
    mutable QHash<QString, double> widths_; // clues share most of their words
};

// The columns of `minWidth` or more that fit `region`, in reading order.
QList<QRectF> splitColumns(const QRectF& region, double minWidth, double gap);

// Where a list goes on: at an entry, from one of its lines.
struct Position
{
    qsizetype entry = 0;
    qsizetype line = 0;
    bool operator==(const Position&) const = default;
};

// One list flowing through columns. An entry is kept whole in one column
// when a column can hold it; a longer one fills the column it starts in and
// goes on in the next, so that every entry is shown whole, once.
class ListFlow
{
public:
    ListFlow(const Wrapper& wrapper, QList<Entry> entries);

    qsizetype size() const { return entries_.size(); }
    bool done(const Position& at) const { return at.entry >= entries_.size(); }

    // The longest entry on one line.
    double widest() const;

    // Places the list from `next` into `columns`; returns where it goes on.
    // With `out` null it only counts.
    Position place(Position next, const QList<QRectF>& columns, QList<CrosswordPages::TextLine>* out);

    // Pages of `columns` each that the list from `next` fills; a very large
    // number when the columns cannot hold a line.
    int pagesFor(Position next, const QList<QRectF>& columns);

private:
    const Lines& linesAt(qsizetype index, double width);
    void output(qsizetype index, const Lines& lines, qsizetype from, qsizetype to, const QRectF& column, double top,
                QList<CrosswordPages::TextLine>& out) const;

    const Wrapper& wrapper_;
    QList<Entry> entries_;
    double lineHeight_;
    double entryGap_;
    QHash<qint64, std::vector<Lines>> cache_; // by column width
};

} // namespace TextFlow
