/*
 * Wraps clue texts into lines and flows those lines down columns and across pages. Wrapper splits
 * a text into words measured with one font and device, then breaks an Entry into lines of a given
 * width; lines after the first are narrowed by a hanging indent. ListFlow holds the entries and
 * wraps each once per column width in a cache. It places them into a page's columns from a
 * Position and returns where the next page resumes. pagesFor runs the same placement without
 * output to count pages, and splitColumns divides a region into equal columns for it.
 */
#include "TextFlow.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <limits>

namespace TextFlow {

Wrapper::Wrapper(const QFont& font, const QPaintDevice* device)
    : metrics_(font, device)
    , space_(metrics_.horizontalAdvance(QLatin1Char(' ')))
{ }

// Words are the runs between spaces, and repeated spaces give no empty word; "12) Река" yields
// [0,3) and [4,8). The loop goes one past the text's size so that a last word without a following
// space is still taken. The hanging width is that of the first `hanging` characters; it becomes
// the indent of continuation lines.
Entry Wrapper::entry(const QString& text, qsizetype hanging) const
{
    Entry entry;
    entry.text = text;
    entry.space = space_;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char(' '), start);
        if (end < 0)
            end = text.size();
        if (end > start) {
            entry.words.emplace_back(start, end);
            entry.widths.push_back(advance(text.mid(start, end - start)));
        }
        start = end + 1;
    }
    if (hanging > 0)
        entry.indent = metrics_.horizontalAdvance(text.left(hanging));
    return entry;
}

// Greedy: words join the open line until the next one would overflow. The first line gets the full
// width and each later line gets the width minus the indent, which is capped at a third of the
// width. A word too wide for an empty line is cut into pieces by fitting, one piece per line, and
// its rest opens the next line.
Lines Wrapper::wrap(const Entry& entry, double width) const
{
    Lines lines;
    const double indent = std::min(entry.indent, width / 3);
    double room = width;
    qsizetype lineStart = -1;
    qsizetype lineEnd = -1;
    double used = 0;
    const auto close = [&] {
        lines.push_back({lineStart, lineEnd, used});
        lineStart = -1;
        used = 0;
        room = width - indent;
    };
    for (size_t i = 0; i < entry.words.size(); ++i) {
        auto [start, end] = entry.words[i];
        double wordWidth = entry.widths[i];
        if (lineStart >= 0 && used + entry.space + wordWidth > room)
            close();
        // A single character that still does not fit stays whole rather than being cut.
        while (lineStart < 0 && wordWidth > room && end - start > 1) {
            const qsizetype fits = fitting(entry.text, start, end, room);
            lines.push_back({start, start + fits, metrics_.horizontalAdvance(entry.text.mid(start, fits))});
            start += fits;
            room = width - indent;
            wordWidth = metrics_.horizontalAdvance(entry.text.mid(start, end - start));
        }
        if (lineStart < 0) {
            lineStart = start;
            used = wordWidth;
        } else {
            used += entry.space + wordWidth;
        }
        lineEnd = end;
    }
    if (lineStart >= 0 || lines.empty()) {
        if (lineStart < 0) // an empty clue still has its line
            lineStart = 0;
        // To the end, blanks included: "5) " for an empty clue, as the player has it.
        lines.push_back({lineStart, entry.text.size(), used});
    }
    return lines;
}

// How many characters from `start` fit into `room`: at least one.
qsizetype Wrapper::fitting(const QString& text, qsizetype start, qsizetype end, double room) const
{
    qsizetype low = 1;
    qsizetype high = end - start;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics_.horizontalAdvance(text.mid(start, middle)) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// A word's width, measured once.
double Wrapper::advance(const QString& word) const
{
    // Keyed by the word's text, so a word repeated across clues is measured once.
    auto known = widths_.constFind(word);
    if (known == widths_.cend())
        known = widths_.insert(word, metrics_.horizontalAdvance(word));
    return *known;
}

// Returns no columns when the region is narrower than minWidth or has no height. Width 180 with
// minWidth 55 and gap 5 gives int(185/60) = 3 columns of (180 − 10)/3 ≈ 56.7 each.
QList<QRectF> splitColumns(const QRectF& region, double minWidth, double gap)
{
    QList<QRectF> columns;
    if (region.width() < minWidth || region.height() <= 0)
        return columns;
    const int count = std::max(1, int((region.width() + gap) / (minWidth + gap)));
    const double width = (region.width() - gap * (count - 1)) / count;
    for (int i = 0; i < count; ++i)
        columns << QRectF(region.left() + i * (width + gap), region.top(), width, region.height());
    return columns;
}

// Entries are spaced a fifth of a line apart.
ListFlow::ListFlow(const Wrapper& wrapper, QList<Entry> entries)
    : wrapper_(wrapper)
    , entries_(std::move(entries))
    , lineHeight_(wrapper.metrics().lineSpacing())
    , entryGap_(lineHeight_ * 0.2)
{ }

// Each entry's width on one line: its words plus one space between each pair, without the indent.
double ListFlow::widest() const
{
    double widest = 0;
    for (const Entry& entry : entries_) {
        double width = entry.words.empty() ? 0 : entry.space * double(entry.words.size() - 1);
        for (double word : entry.widths)
            width += word;
        widest = std::max(widest, width);
    }
    return widest;
}

// Fills the columns in order from their tops and returns where the next page starts; that is the
// same Position if nothing fit.
Position ListFlow::place(Position next, const QList<QRectF>& columns, QList<CrosswordPages::TextLine>* out)
{
    for (const QRectF& column : columns) {
        double y = column.top();
        bool first = true;
        while (!done(next)) {
            const Lines& lines = linesAt(next.entry, column.width());
            const qsizetype left = qsizetype(lines.size()) - next.line;
            const double top = first ? y : y + entryGap_;
            const bool fits = top + left * lineHeight_ <= column.bottom();
            // A heading alone at a column's foot would head nothing there.
            const bool withNext = !entries_[next.entry].heading || first || next.entry + 1 >= entries_.size()
                || top + double(left + 1) * lineHeight_ + entryGap_ <= column.bottom();
            if (fits && !withNext)
                break;
            if (fits) {
                if (out)
                    output(next.entry, lines, next.line, qsizetype(lines.size()), column, top, *out);
                y = top + left * lineHeight_;
                next = {next.entry + 1, 0};
                first = false;
                continue;
            }
            // What a fresh column holds goes there whole; what none holds
            // fills this one from here and goes on in the next, unless that
            // would leave a single line behind at a column's foot.
            if (!first && left * lineHeight_ <= column.height())
                break;
            // The count of whole lines left below top; the small epsilon keeps an exact fit from
            // being lost to rounding. 100 px left at 20 px a line gives 5.
            const qsizetype room = qsizetype(std::floor((column.bottom() - top) / lineHeight_ + 1e-9));
            // An entry that is not first in its column is split only if at least two of its lines
            // go here.
            if (room <= 0 || (!first && room < 2))
                break;
            if (out)
                output(next.entry, lines, next.line, next.line + room, column, top, *out);
            next.line += room;
            break;
        }
        if (done(next))
            break;
    }
    return next;
}

// Counts pages by placing without output. If a page places nothing, the result is a huge count
// instead of an endless loop; it is half of int's maximum, so adding to it cannot overflow.
int ListFlow::pagesFor(Position next, const QList<QRectF>& columns)
{
    int pages = 0;
    while (!done(next)) {
        const Position after = place(next, columns, nullptr);
        if (after == next)
            return std::numeric_limits<int>::max() / 2; // a column too small for anything
        next = after;
        ++pages;
    }
    return pages;
}

// Widths are keyed in sixteenths of a pixel, so 200.0 and 200.03 share key 3200. An empty slot
// means not yet wrapped; wrap always returns at least one line, so a slot is wrapped once.
const Lines& ListFlow::linesAt(qsizetype index, double width)
{
    auto& cache = cache_[qint64(std::llround(width * 16))];
    if (cache.empty())
        cache.resize(size_t(entries_.size()));
    auto& lines = cache[size_t(index)];
    if (lines.empty())
        lines = wrapper_.wrap(entries_[index], width);
    return lines;
}

// Uses the same capped indent as wrap for every line but an entry's first. Each baseline is the
// line's top plus the ascent, and the box is ascent plus descent high.
void ListFlow::output(qsizetype index, const Lines& lines, qsizetype from, qsizetype to, const QRectF& column,
                      double top, QList<CrosswordPages::TextLine>& out) const
{
    const Entry& entry = entries_[index];
    const QFontMetricsF& metrics = wrapper_.metrics();
    const double indent = std::min(entry.indent, column.width() / 3);
    double y = top;
    for (qsizetype i = from; i < to; ++i) {
        const auto [start, end, width] = lines[size_t(i)];
        CrosswordPages::TextLine line;
        line.text = entry.text.mid(start, end - start);
        const double x = column.left() + (i == 0 ? 0 : indent);
        line.baseline = QPointF(x, y + metrics.ascent());
        line.box = QRectF(x, y, width, metrics.ascent() + metrics.descent());
        line.heading = entry.heading;
        out << line;
        y += lineHeight_;
    }
}

} // namespace TextFlow
