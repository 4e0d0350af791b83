// The numbers of the words on their first cells: panels painted above every
// cell and every earlier number, which a cell's letter makes room for.
#include "CellLayer.h"
#include "GridGeometry.h"
#include "LetterGrid.h"

#include <QFontMetricsF>

namespace {

constexpr int CellSize = GridGeometry::CellSize;

} // namespace

void LetterGrid::addNumberPanel(QPoint topLeft, const QString& caption)
{
    // 15 x 15 pixels, wider where a longer number needs it to show whole.
    constexpr int PanelSize = 15;
    const int width = qMax(PanelSize, numberWidth(caption) + 3);
    panels_.push_back({QRect(topLeft, QSize(width, PanelSize)), caption});
    const QRect& geometry = panels_.back().geometry;
    for (int column = qMax(0, geometry.left() / CellSize - 1);
         column <= geometry.right() / CellSize && size_t(column) < lattice_.size(); ++column) {
        const std::vector<qint32>& rows = lattice_[column];
        for (int row = qMax(0, geometry.top() / CellSize - 1);
             row <= geometry.bottom() / CellSize && size_t(row) < rows.size(); ++row) {
            if (rows[row] >= 0)
                coverCell(cells_[size_t(rows[row])], geometry);
        }
    }
    include(panels_.back().geometry);
    accessibleOrderStale_ = true;
    if (batches_ == 0) {
        layer_->update(panels_.back().geometry);
        childrenChanged();
    }
    if (current_ && current_->rect().intersects(panels_.back().geometry))
        moveEditor(current_); // the number lies over the edit box too
}

int LetterGrid::numberWidth(const QString& caption) const
{
    // A player's load puts thousands of numbers on the grid: shaping each one
    // to measure it cost more than the rest of its panel. Digits, and the
    // commas between the numbers of words starting together, are laid out one
    // after the other, so their advances add up to the caption's.
    constexpr size_t Comma = 10;
    if (!digitAdvancesFor_ || *digitAdvancesFor_ != layer_->font()) {
        const QFontMetricsF metrics(layer_->font());
        for (int digit = 0; digit < 10; ++digit)
            digitAdvances_[size_t(digit)] = metrics.horizontalAdvance(QChar(u'0' + digit));
        digitAdvances_[Comma] = metrics.horizontalAdvance(QLatin1Char(','));
        digitAdvancesFor_ = layer_->font();
    }
    qreal width = 0;
    for (const QChar c : caption) {
        if (c == u',')
            width += digitAdvances_[Comma];
        else if (c >= u'0' && c <= u'9')
            width += digitAdvances_[size_t(c.unicode() - u'0')];
        else
            return layer_->fontMetrics().horizontalAdvance(caption);
    }
    return qRound(width);
}

void LetterGrid::coverCell(const LetterCell& cell, const QRect& panel)
{
    const QRect covered = panel.intersected(cell.rect()).translated(-cell.pos_);
    if (covered.isEmpty())
        return;
    if (numberCover_.size() <= size_t(cell.tag_))
        numberCover_.resize(cells_.size());
    QRect& cover = numberCover_[size_t(cell.tag_)];
    cover = cover.united(covered);
}
