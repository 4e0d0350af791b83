// The page plan: where the title, the grid's pieces and the lines of the
// list go on each page. PagePainter.cpp paints it; TextFlow.cpp wraps the
// lines and flows them into columns.
#include "CrosswordPages.h"

#include "CrosswordLayout.h"
#include "PageLook.h"
#include "TextFlow.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace CrosswordPages {

namespace {

    constexpr double ClueColumnMinMm = 60.0; // narrower, a clue of a few words takes lines of its own
    constexpr double AnswerColumnMinMm = 30.0;
    constexpr double GapMm = 6.0;
    constexpr double HeadingGapMm = 5.0;
    constexpr double FooterMm = 7.0;
    constexpr double CellStepMm = 0.5;

    struct Device
    {
        const QPaintDevice* device;
        double mm; // device pixels per millimetre
        QRectF area;
    };

    using TextFlow::Entry;
    using TextFlow::ListFlow;
    using TextFlow::Position;
    using TextFlow::splitColumns;
    using TextFlow::Wrapper;

    // The clue or answer lines, each wrapped under the text after its "N) ".
    // A crossword of straight runs lists them as paper crosswords do, under
    // «По горизонтали» and then «По вертикали»; any other in one list.
    QList<Entry> listEntries(const Wrapper& wrapper, const Wrapper& headings, const Crossword& crossword,
                             const CrosswordLayout& layout, bool answers)
    {
        QList<Entry> entries;
        entries.reserve(crossword.words.size() + 2);
        const auto add = [&](CrosswordLayout::Run run) {
            for (qsizetype i = 0; i < crossword.words.size(); ++i) {
                const CrosswordLayout::Word& word = layout.words()[size_t(i)];
                if (run == CrosswordLayout::Run::None || word.run == run)
                    entries << wrapper.entry(answers ? layout.line(i, crossword.words[i].Word) : word.clueLine,
                                             word.prefixLength);
            }
        };
        if (!layout.straight()) {
            add(CrosswordLayout::Run::None);
            return entries;
        }
        for (const auto& [run, title] : {std::pair{CrosswordLayout::Run::Across, QStringLiteral("По горизонтали")},
                                         std::pair{CrosswordLayout::Run::Down, QStringLiteral("По вертикали")}}) {
            Entry heading = headings.entry(title, 0);
            heading.heading = true;
            entries << heading;
            add(run);
        }
        return entries;
    }

    // A heading of at most `maxLines` lines `width` wide: the title, cut
    // with "…" where it would take more, and `suffix` (" — Ответы") whole
    // after it.
    QStringList headingTexts(const QString& title, const QString& suffix, const Wrapper& wrapper, double width,
                             int maxLines)
    {
        const QString full = title + suffix;
        const TextFlow::Lines lines = wrapper.wrap(wrapper.entry(full, 0), width);
        QStringList texts;
        for (const auto& [start, end, measured] : lines) {
            Q_UNUSED(measured);
            if (texts.size() == maxLines - 1 && qsizetype(lines.size()) > maxLines) {
                const QString rest = full.mid(start, full.size() - suffix.size() - start);
                const double room = width - wrapper.metrics().horizontalAdvance(suffix);
                QString cut = wrapper.metrics().elidedText(rest, Qt::ElideRight, room);
                if (!cut.endsWith(QChar(0x2026))) // a rest of one long word, cut into lines
                    cut = wrapper.metrics().elidedText(rest + QChar(0x2026), Qt::ElideRight, room);
                texts << cut + suffix;
                break;
            }
            texts << full.mid(start, end - start);
        }
        return texts;
    }

    // The pages of one part: the puzzle, or the key.
    class PartPlanner
    {
    public:
        PartPlanner(const Crossword& crossword, const Cells& cells, bool answers, const Device& device)
            : cells_(cells)
            , answers_(answers)
            , device_(device)
            , clues_(clueFont(), device.device)
            , headings_(clueFont(true), device.device)
            , flow_(clues_, listEntries(clues_, headings_, crossword, cells.layout, answers))
        {
            const QString suffix = answers && !crossword.title.isEmpty() ? QStringLiteral(" — Ответы") : QString();
            const QString title = answers && crossword.title.isEmpty() ? QStringLiteral("Ответы") : crossword.title;
            heading_ = title + suffix;
            // A title of hundreds of words would leave no room for the grid
            // and the clues: a few lines on the first page, one on the rest.
            const Wrapper titleWrapper(sansFont(TitlePointSize, true), device.device);
            const double bottom = device.area.bottom() - FooterMm * device.mm;
            double y = layHeading(headingTexts(title, suffix, titleWrapper, device.area.width(), MaxHeadingLines),
                                  titleWrapper.metrics(), firstHeading_);
            firstContent_ = QRectF(device.area.left(), y, device.area.width(), bottom - y);
            y = layHeading(headingTexts(title, suffix, titleWrapper, device.area.width(), 1), titleWrapper.metrics(),
                           laterHeading_);
            laterContent_ = QRectF(device.area.left(), y, device.area.width(), bottom - y);
            gap_ = GapMm * device.mm;
            // Short lines (the answers) take narrower columns, more of them.
            columnMin_
                = std::clamp(flow_.widest() + device.mm, AnswerColumnMinMm * device.mm, ClueColumnMinMm * device.mm);
        }

        // Appends this part's pages; returns the squares' side in mm.
        double planInto(QList<Page>& pages)
        {
            if (cells_.empty()) {
                planList(pages, {}, std::nullopt);
                return 0;
            }
            const double mm = device_.mm;
            // The largest squares that put everything on the fewest pages.
            struct Choice
            {
                int pages = std::numeric_limits<int>::max();
                double cellMm = 0;
                bool beside = false;
            };
            Choice best;
            for (double cellMm = LargestCellMm; cellMm >= SmallestCellMm - 1e-9; cellMm -= CellStepMm) {
                const QSizeF grid(cells_.columns() * cellMm * mm, cells_.rows() * cellMm * mm);
                if (grid.width() > firstContent_.width() || grid.height() > firstContent_.height())
                    continue;
                for (bool beside : {false, true}) {
                    const QList<QRectF> first = firstPageColumns(grid, beside);
                    if (first.isEmpty() && flow_.size() > 0)
                        continue;
                    const Position next = flow_.place({}, first, nullptr);
                    const int count = 1 + flow_.pagesFor(next, laterColumns());
                    if (count < best.pages) {
                        best.pages = count;
                        best.cellMm = cellMm;
                        best.beside = beside;
                    }
                }
                if (best.pages == 1)
                    break; // nothing gets fewer pages, and the squares only shrink from here
            }
            if (best.cellMm > 0) {
                GridPiece piece;
                piece.cell = best.cellMm * mm;
                piece.origin = firstContent_.topLeft();
                piece.firstColumn = cells_.minColumn;
                piece.firstRow = cells_.minRow;
                piece.columns = cells_.columns();
                piece.rows = cells_.rows();
                if (!best.beside) // the list below spans the page: the grid stands in its middle
                    piece.origin.rx() += (firstContent_.width() - piece.bounds().width()) / 2;
                planList(pages, firstPageColumns(piece.bounds().size(), best.beside), piece);
                return best.cellMm;
            }
            planTiles(pages);
            return SmallestCellMm;
        }

    private:
        static constexpr int MaxHeadingLines = 3;

        // The heading's lines in the middle of the page from its top; returns
        // where the content starts below them.
        double layHeading(const QStringList& texts, const QFontMetricsF& metrics, QList<TextLine>& out) const
        {
            double y = device_.area.top();
            if (heading_.isEmpty())
                return y;
            for (const QString& text : texts) {
                TextLine line;
                line.text = text;
                // Measured whole, kerning and all, to stand in the middle.
                const double width = metrics.horizontalAdvance(text);
                const double x = device_.area.left() + (device_.area.width() - width) / 2;
                line.baseline = QPointF(x, y + metrics.ascent());
                line.box = QRectF(x, y, width, metrics.ascent() + metrics.descent());
                out << line;
                y += metrics.lineSpacing();
            }
            return y + HeadingGapMm * device_.mm;
        }

        QList<QRectF> firstPageColumns(const QSizeF& grid, bool beside) const
        {
            const double minWidth = columnMin_;
            const QRectF& content = firstContent_;
            if (beside) {
                const QRectF region(content.left() + grid.width() + gap_, content.top(),
                                    content.width() - grid.width() - gap_, content.height());
                return splitColumns(region, minWidth, gap_);
            }
            const QRectF region(content.left(), content.top() + grid.height() + gap_, content.width(),
                                content.height() - grid.height() - gap_);
            return splitColumns(region, minWidth, gap_);
        }

        QList<QRectF> laterColumns() const { return splitColumns(laterContent_, columnMin_, gap_); }

        Page newPage(bool first) const
        {
            Page page;
            page.answers = answers_;
            page.heading = heading_;
            page.headingLines = first ? firstHeading_ : laterHeading_;
            return page;
        }

        // The first page (with the grid, when there is one) and as many
        // pages of full columns as the rest of the list needs.
        void planList(QList<Page>& pages, const QList<QRectF>& firstColumns, std::optional<GridPiece> grid)
        {
            Page first = newPage(true);
            if (grid)
                first.grid << *grid;
            const Position next
                = flow_.place({}, grid ? firstColumns : splitColumns(firstContent_, columnMin_, gap_), &first.lines);
            pages << first;
            continueList(pages, next);
        }

        void continueList(QList<Page>& pages, Position next)
        {
            const QList<QRectF> columns = laterColumns();
            while (!flow_.done(next)) {
                Page page = newPage(false);
                const Position after = flow_.place(next, columns, &page.lines);
                if (after == next)
                    break; // a page with no room for a line: nothing more can be shown
                next = after;
                pages << page;
            }
        }

        // A grid too large for a page at the smallest squares: pieces of it
        // page by page, left to right and then down, with the columns and
        // rows numbered at their edges; the list follows on pages of its own.
        void planTiles(QList<Page>& pages)
        {
            const double cell = SmallestCellMm * device_.mm;
            const QFontMetricsF edge(sansFont(EdgePointSize), device_.device);
            const double labelWidth = edge.horizontalAdvance(QString::number(cells_.maxRow + 1)) + device_.mm;
            const double labelHeight = edge.height() + 0.5 * device_.mm;
            // As many pieces as the page needs, of even sizes: 60 columns
            // go in three pieces of 20, not 29, 29 and 2. The first page,
            // under the longer heading, has the least room.
            const auto even = [](qint32 total, qint32 most) {
                const qint32 pieces = (total + most - 1) / most;
                return (total + pieces - 1) / pieces;
            };
            const qint32 perColumn
                = even(cells_.columns(), std::max(1, int((firstContent_.width() - labelWidth) / cell)));
            const qint32 perRow = even(cells_.rows(), std::max(1, int((firstContent_.height() - labelHeight) / cell)));
            for (qint32 row = cells_.minRow; row <= cells_.maxRow; row += perRow) {
                for (qint32 column = cells_.minColumn; column <= cells_.maxColumn; column += perColumn) {
                    const bool first = row == cells_.minRow && column == cells_.minColumn;
                    GridPiece piece;
                    piece.cell = cell;
                    piece.origin = (first ? firstContent_ : laterContent_).topLeft() + QPointF(labelWidth, labelHeight);
                    piece.firstColumn = column;
                    piece.firstRow = row;
                    piece.columns = std::min(perColumn, cells_.maxColumn - column + 1);
                    piece.rows = std::min(perRow, cells_.maxRow - row + 1);
                    piece.edgeNumbers = true;
                    Page page = newPage(first);
                    page.grid << piece;
                    pages << page;
                }
            }
            continueList(pages, {});
        }

        const Cells& cells_;
        bool answers_;
        Device device_;
        Wrapper clues_;
        Wrapper headings_;
        ListFlow flow_;
        QString heading_;
        QList<TextLine> firstHeading_;
        QList<TextLine> laterHeading_;
        QRectF firstContent_;
        QRectF laterContent_;
        double gap_ = 0;
        double columnMin_ = 0;
    };

} // namespace

QStringList clueLines(const Crossword& crossword)
{
    const CrosswordLayout layout(crossword);
    QStringList lines;
    for (const CrosswordLayout::Word& word : layout.words())
        lines << word.clueLine;
    return lines;
}

QStringList answerLines(const Crossword& crossword)
{
    const CrosswordLayout layout(crossword);
    QStringList lines;
    for (qsizetype i = 0; i < crossword.words.size(); ++i)
        lines << layout.line(i, crossword.words[i].Word);
    return lines;
}

Plan plan(const Crossword& crossword, bool answers, const QPaintDevice& paintDevice)
{
    Device device;
    device.device = &paintDevice;
    device.mm = paintDevice.logicalDpiX() / 25.4;
    device.area = QRectF(0, 0, paintDevice.width(), paintDevice.height());
    const Cells cells(crossword);

    Plan result;
    {
        PartPlanner puzzle(crossword, cells, false, device);
        result.cellMm = puzzle.planInto(result.pages);
    }
    if (answers) {
        PartPlanner key(crossword, cells, true, device);
        key.planInto(result.pages);
    }
    return result;
}

} // namespace CrosswordPages
