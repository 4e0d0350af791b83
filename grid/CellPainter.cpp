// The cells painted as the edit box paints itself: its frame, its colours and
// its letter, laid out and clipped the way the box does it over the cell.
#include "CellPainter.h"

#include "CellEditor.h"
#include "CellLayer.h"
#include "GridGeometry.h"
#include "LetterGrid.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <memory>

namespace {

constexpr int CellSize = GridGeometry::CellSize;

// The edit box's own margins around its line of text.
constexpr int HorizontalMargin = 2;

} // namespace

const QFont& CellPainter::letterFont()
{
    static const QFont font = [] {
        QFont f(QStringLiteral("Times New Roman"));
        f.setPointSize(15);
        f.setBold(true);
        f.setItalic(false); // upright whatever the window's face
        return f;
    }();
    return font;
}

const LaidOutText& LetterGrid::laidOut(const QString& text) const
{
    auto it = laidOut_.find(text);
    if (it != laidOut_.end())
        return *it->second;
    auto entry = std::make_unique<LaidOutText>();
    const QFontMetrics fm(CellPainter::letterFont());
    entry->layout.setText(text);
    entry->layout.setFont(CellPainter::letterFont());
    QTextOption option = entry->layout.textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    entry->layout.setTextOption(option);
    entry->layout.setCacheEnabled(true);
    entry->layout.beginLayout();
    QTextLine line = entry->layout.createLine();
    entry->layout.endLayout();
    entry->height = qMax(fm.boundingRect(text).height(), fm.height());
    entry->width = qRound(line.naturalTextWidth()) + 1;
    entry->ascentDiff = qRound(line.ascent()) - fm.ascent();
    entry->ink = fm.tightBoundingRect(text).translated(0, qRound(line.ascent()));
    return *laidOut_.emplace(text, std::move(entry)).first->second;
}

QStyleOptionFrame LetterGrid::cellFrameOption() const
{
    QStyleOptionFrame option;
    option.initFrom(editor_);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.state |= QStyle::State_Sunken;
    option.rect = QRect(0, 0, CellSize, CellSize);
    option.lineWidth = editor_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, editor_);
    option.midLineWidth = 0;
    option.features = QStyleOptionFrame::None;
    return option;
}

QRect LetterGrid::plainContents(const QStyleOptionFrame& option) const
{
    return editor_->style()->subElementRect(QStyle::SE_LineEditContents, &option, editor_);
}

QPoint LetterGrid::letterOrigin(const QRect& contents, const LaidOutText& text)
{
    // Where the edit box draws its line: centred in its contents, less its
    // own margins.
    const int top = contents.y() + (contents.height() - text.height + 1) / 2;
    const QRect line(contents.x() + HorizontalMargin, top, contents.width() - 2 * HorizontalMargin, text.height);
    const int hscroll = text.width <= line.width() ? (text.width - line.width()) / 2 : 0;
    return line.topLeft() - QPoint(hscroll, text.ascentDiff);
}

QMargins LetterGrid::letterMargins(const QRect& plain, const LetterCell& cell, const QString& text) const
{
    // The line reaches a cell's width beyond each side, so that the edit box
    // centres even a letter wider than the cell as a painted cell does,
    // instead of scrolling it after the caret.
    const QMargins wide(-CellSize, 0, -CellSize, 0);
    const size_t tag = size_t(cell.tag_);
    if (tag >= numberCover_.size() || numberCover_[tag].isNull() || text.isEmpty())
        return wide;
    // A number covers the cell's top left corner: its letter moves right or
    // down, whichever is the shorter way, until no part of it lies under the
    // number; a letter too large for either way goes as far as the cell lets.
    const QRect cover = numberCover_[tag];
    const LaidOutText& laid = laidOut(text);
    const QRect ink = laid.ink.translated(letterOrigin(plain.marginsRemoved(wide), laid));
    if (!ink.intersects(cover))
        return wide;
    const QRect room = plain.adjusted(0, 0, 0, 1);
    const int dx = cover.right() + 1 - ink.left();
    const int dy = cover.bottom() + 1 - ink.top();
    const bool right = ink.right() + dx <= room.right();
    const bool down = ink.bottom() + dy <= room.bottom();
    QPoint shift;
    if (right && (!down || dx < dy))
        shift = {dx, 0};
    else if (down)
        shift = {0, dy};
    else
        shift = {qBound(0, room.right() - ink.right(), dx), qMax(0, room.bottom() - ink.bottom())};
    return wide + QMargins(shift.x(), shift.y(), -shift.x(), -shift.y());
}

void LetterGrid::paintCells(QPainter& painter, const QRect& area)
{
    QStyle* style = editor_->style();
    QStyleOptionFrame option = cellFrameOption();
    const QPalette plain = layer_->palette();
    const QRect plainRect = plainContents(option);
    const bool editorFocused = editor_->hasFocus();

    const int firstColumn = qMax(0, area.left() / CellSize - 1);
    const int lastColumn = qMin(int(lattice_.size()) - 1, area.right() / CellSize);
    const int firstRow = qMax(0, area.top() / CellSize - 1);
    const int lastRow = area.bottom() / CellSize;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const std::vector<qint32>& rows = lattice_[column];
        for (int row = firstRow; row <= qMin(lastRow, int(rows.size()) - 1); ++row) {
            if (rows[row] < 0)
                continue;
            const LetterCell& cell = cells_[size_t(rows[row])];
            if (!stands(cell) || !cell.rect().intersects(area))
                continue;
            option.palette = plain;
            if (cell.ownFontColor_)
                option.palette.setColor(QPalette::Text, QColor::fromRgba(cell.fontColor_));
            if (cell.ownBackgroundColor_)
                option.palette.setColor(QPalette::Base, QColor::fromRgba(cell.backgroundColor_));
            option.state.setFlag(QStyle::State_HasFocus, editorFocused && &cell == current_);
            painter.save();
            painter.translate(cell.pos_);
            if (&cell == current_ && editor_->isVisible()) {
                // The edit box shows this cell; painting it below as well
                // would darken the box's rounded corners. Only what a number
                // keeps the box from covering is painted here.
                const QRegion uncovered
                    = QRegion(option.rect) - (editor_->mask().isEmpty() ? QRegion(option.rect) : editor_->mask());
                if (uncovered.isEmpty()) {
                    painter.restore();
                    continue;
                }
                painter.setClipRegion(uncovered);
            }
            style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, editor_);
            if (letters_->hasLetter(cell.tag_)) {
                // Laid out and clipped as the edit box does it over this cell.
                const QString letter = letters_->letter(cell.tag_);
                const LaidOutText& text = laidOut(letter);
                const QRect contents = plainRect.marginsRemoved(letterMargins(plainRect, cell, letter));
                painter.setClipRect(contents.intersected(option.rect),
                                    painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
                painter.setPen(option.palette.text().color());
                text.layout.draw(&painter, letterOrigin(contents, text));
            }
            painter.restore();
        }
    }

    // The numbers, each above the cells and the numbers before it.
    painter.setFont(layer_->font());
    for (const NumberPanel& panel : panels_) {
        if (!panel.geometry.intersects(area))
            continue;
        painter.save();
        painter.translate(panel.geometry.topLeft());
        const QRect local(QPoint(0, 0), panel.geometry.size());
        SkinPanel::paintSection(painter, local, Skin::Section::Panel, layer_->isEnabled());
        painter.setPen(plain.color(QPalette::WindowText));
        painter.drawText(local, Qt::AlignCenter, panel.caption);
        painter.restore();
    }
}
