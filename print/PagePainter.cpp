// The planned pages painted onto a printer or a PDF writer.
#include "CrosswordPages.h"

#include "GrivloError.h"
#include "PageLook.h"
#include "SystemPaper.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace CrosswordPages {

namespace {

    // Keeps the crossword's Cells, the device's pixels per millimetre and one QPainter opened on
    // the device for all pages. paint() calls page() for each page, newPage() between pages and
    // end() last.
    class Painter
    {
    public:
        // With 1200 dpi, mm_ is about 47.2 pixels; pen widths, pads and gaps given in millimetres
        // are turned into device pixels with it.
        Painter(const Crossword& crossword, QPagedPaintDevice& device)
            : cells_(crossword)
            , mm_(device.logicalDpiX() / 25.4)
        {
            // Throwing here means that any Painter that exists holds an active painter.
            if (!painter_.begin(&device))
                throw GrivloError(QStringLiteral("Не удалось начать печать: устройство не готово"));
        }

        // Paints the heading lines, then the grid pieces, then the list with headings in bold. The
        // page number, e.g. "2 / 5", appears only when there is more than one page. It is centred
        // across the device's width, and its baseline is set a descent above the bottom, so the
        // descenders stay inside.
        void page(const Page& page, int number, int count)
        {
            // Reset on each page: grid() leaves its own pen and fonts behind, and with no brush
            // the squares are outlined, not filled.
            painter_.setPen(Qt::black);
            painter_.setBrush(Qt::NoBrush);
            painter_.setFont(sansFont(TitlePointSize, true));
            for (const TextLine& line : page.headingLines)
                painter_.drawText(line.baseline, line.text);
            for (const GridPiece& piece : page.grid)
                grid(piece, page.answers);
            const QFont plain = clueFont();
            const QFont bold = clueFont(true);
            for (const TextLine& line : page.lines) {
                painter_.setFont(line.heading ? bold : plain);
                painter_.drawText(line.baseline, line.text);
            }
            if (count > 1) {
                const QFont font = sansFont(PageNumberPointSize);
                painter_.setFont(font);
                const QFontMetricsF metrics(font, painter_.device());
                const QString text = QStringLiteral("%1 / %2").arg(number).arg(count);
                const QRectF area(0, 0, painter_.device()->width(), painter_.device()->height());
                painter_.drawText(
                    QPointF(area.center().x() - metrics.horizontalAdvance(text) / 2, area.bottom() - metrics.descent()),
                    text);
            }
        }

        void newPage(QPagedPaintDevice& device)
        {
            if (!device.newPage())
                throw GrivloError(QStringLiteral("Не удалось начать новую страницу"));
        }

        void end() { painter_.end(); }

    private:
        // Squares are collected and drawn in one drawRects call, only where cells_ has a cell, so
        // places without a word stay blank. Numbers are drawn next, then letters, then edge
        // numbers.
        void grid(const GridPiece& piece, bool answers)
        {
            QPen pen(Qt::black);
            pen.setWidthF(0.25 * mm_);
            painter_.setPen(pen);
            QList<QRectF> squares;
            for (qint32 c = 0; c < piece.columns; ++c) {
                for (qint32 r = 0; r < piece.rows; ++r) {
                    if (cells_.at(piece.firstColumn + c, piece.firstRow + r))
                        squares << QRectF(piece.origin.x() + c * piece.cell, piece.origin.y() + r * piece.cell,
                                          piece.cell, piece.cell);
                }
            }
            painter_.drawRects(squares);

            // The font sizes follow the square's size on paper: an 8 mm square gets numbers at 6.4
            // pt and letters at 15.2 pt.
            const double cellMm = piece.cell / mm_;
            const QFont numberFont = sansFont(numberPointSize(cellMm));
            const QFontMetricsF numberMetrics(numberFont, painter_.device());
            // The pad is at least 0.35 mm, or 5% of the square when that is more: 0.5 mm for a 10
            // mm square.
            const double pad = std::max(0.35 * mm_, piece.cell * 0.05);
            painter_.setFont(numberFont);
            const QFont letterFont = sansFont(letterPointSize(cellMm));
            const QFontMetricsF letterMetrics(letterFont, painter_.device());
            for (qint32 c = 0; c < piece.columns; ++c) {
                for (qint32 r = 0; r < piece.rows; ++r) {
                    const qint32 column = piece.firstColumn + c;
                    const qint32 row = piece.firstRow + r;
                    const QPointF corner(piece.origin.x() + c * piece.cell, piece.origin.y() + r * piece.cell);
                    const CrosswordLayout::Cell* cell = cells_.at(column, row);
                    if (cell && !cell->starts.empty()) {
                        const QString numbers = CrosswordLayout::startCaption(*cell);
                        const double width = numberMetrics.horizontalAdvance(numbers);
                        const double room = piece.cell - 2 * pad;
                        // Scales the point size by room/width: numbers 12 px wide with 9 px of
                        // room are drawn at 0.75 of the size. The number font is restored
                        // afterwards for the next cell.
                        if (width > room) { // several words start here: all their numbers, smaller
                            QFont smaller = numberFont;
                            smaller.setPointSizeF(numberFont.pointSizeF() * room / width);
                            painter_.setFont(smaller);
                            painter_.drawText(
                                corner + QPointF(pad, pad + QFontMetricsF(smaller, painter_.device()).ascent()),
                                numbers);
                            painter_.setFont(numberFont);
                        } else {
                            painter_.drawText(corner + QPointF(pad, pad + numberMetrics.ascent()), numbers);
                        }
                    }
                }
            }
            if (answers) { // after the numbers: one change of font, not one a cell
                painter_.setFont(letterFont);
                for (qint32 c = 0; c < piece.columns; ++c) {
                    for (qint32 r = 0; r < piece.rows; ++r) {
                        const CrosswordLayout::Cell* cell = cells_.at(piece.firstColumn + c, piece.firstRow + r);
                        // Squares with a null or blank letter stay empty on the key.
                        if (!cell || cell->letter.isNull() || cell->letter.isSpace())
                            continue;
                        const QString text(cell->letter);
                        // Centres the letter's advance across the square.
                        const double x = piece.origin.x() + c * piece.cell
                            + (piece.cell - letterMetrics.horizontalAdvance(text)) / 2;
                        // Below the middle, clear of the number in the corner.
                        const double baseline
                            = piece.origin.y() + r * piece.cell + piece.cell * 0.58 + letterMetrics.capHeight() / 2;
                        painter_.drawText(QPointF(x, baseline), text);
                    }
                }
            }
            if (piece.edgeNumbers)
                edges(piece);
        }

        // Column numbers go above the piece and row numbers to its left, 0.5 mm off the grid. They
        // count from 1 in the whole grid's columns and rows, so a piece starting at firstColumn 12
        // labels its first column "13", matching the other pages.
        void edges(const GridPiece& piece)
        {
            const QFont font = sansFont(EdgePointSize);
            const QFontMetricsF metrics(font, painter_.device());
            painter_.setFont(font);
            for (qint32 c = 0; c < piece.columns; ++c) {
                const QString text = QString::number(piece.firstColumn + c + 1);
                const double x = piece.origin.x() + (c + 0.5) * piece.cell - metrics.horizontalAdvance(text) / 2;
                painter_.drawText(QPointF(x, piece.origin.y() - 0.5 * mm_ - metrics.descent()), text);
            }
            for (qint32 r = 0; r < piece.rows; ++r) {
                const QString text = QString::number(piece.firstRow + r + 1);
                const double x = piece.origin.x() - 0.5 * mm_ - metrics.horizontalAdvance(text);
                const double y = piece.origin.y() + (r + 0.5) * piece.cell + metrics.capHeight() / 2;
                painter_.drawText(QPointF(x, y), text);
            }
        }

        Cells cells_;
        double mm_;
        QPainter painter_;
    };

} // namespace

// The device starts on its first page, so newPage is called only between pages. Page numbers count
// from 1 out of the plan's page count.
void paint(const Crossword& crossword, const Plan& plan, QPagedPaintDevice& device)
{
    Painter painter(crossword, device);
    for (qsizetype i = 0; i < plan.pages.size(); ++i) {
        if (i > 0)
            painter.newPage(device);
        painter.page(plan.pages[i], int(i + 1), int(plan.pages.size()));
    }
    painter.end();
}

// Plans for this very device, so the printer's paper, orientation and resolution at the moment of
// the call decide the pages.
void print(const Crossword& crossword, bool answers, QPagedPaintDevice& device)
{
    paint(crossword, plan(crossword, answers, device), device);
}

// The size SystemPaper reports is fuzzy-matched to a standard paper, so 210 × 297 mm becomes A4.
// With no size or an invalid one, US imperial locales get Letter and all others A4.
QPageSize localePaper()
{
    if (const std::optional<QSizeF> size = SystemPaper::millimetres()) {
        const QPageSize paper(*size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
        if (paper.isValid())
            return paper;
    }
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                        : QPageSize::A4);
}

// Paper and margins are set before print(), because the plan reads the page from the device.
void writePdf(const Crossword& crossword, bool answers, QIODevice& out)
{
    QPdfWriter writer(&out);
    writer.setPageSize(localePaper());
    writer.setPageMargins(QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
    writer.setTitle(crossword.title);
    writer.setCreator(QStringLiteral("Grivlo"));
    print(crossword, answers, writer);
}

} // namespace CrosswordPages
