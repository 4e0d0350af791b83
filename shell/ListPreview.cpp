#include "ListPreview.h"

#include <QPainter>

namespace {

constexpr int Cell = 22;

} // namespace

ListPreview::ListPreview(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("listPreview"));
    setAccessibleName(QStringLiteral("Сетка кроссворда"));
}

void ListPreview::setLayout(const QStringList& words, const ListLayout::Layout& layout)
{
    rows_ = QStringList(layout.height, QString(layout.width, u'.'));
    for (const ListLayout::Placement& p : layout.placed) {
        const QString& word = words.at(p.word);
        for (int i = 0; i < word.size(); ++i)
            rows_[p.row + (p.across ? 0 : i)][p.column + (p.across ? i : 0)] = word.at(i);
    }
    updateGeometry();
    resize(sizeHint());
    update();
}

void ListPreview::clear()
{
    rows_.clear();
    updateGeometry();
    resize(sizeHint());
    update();
}

QSize ListPreview::sizeHint() const
{
    const int columns = rows_.isEmpty() ? 0 : int(rows_.first().size());
    return QSize(columns * Cell + 1, int(rows_.size()) * Cell + 1);
}

void ListPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(Cell * 6 / 10);
    font.setBold(true);
    painter.setFont(font);
    for (int row = 0; row < rows_.size(); ++row) {
        for (int column = 0; column < rows_.at(row).size(); ++column) {
            const QChar letter = rows_.at(row).at(column);
            if (letter == u'.')
                continue;
            const QRect cell(column * Cell, row * Cell, Cell, Cell);
            painter.fillRect(cell, Qt::white);
            painter.setPen(Qt::black);
            painter.drawRect(cell);
            painter.drawText(cell, Qt::AlignCenter, QString(letter));
        }
    }
}
