#include "SlotButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

QString literalCaption(const QString& text)
{
    QString caption = text;
    caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return caption;
}

} // namespace

SlotButton::SlotButton(const QString& caption, QWidget* parent)
    : SkinButton(caption, parent)
{ }

int SlotButton::captionRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The style keeps a margin on either side of a centred caption.
    return contents.width() - 2 * style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
}

QString SlotButton::shownCaption() const
{
    return fontMetrics().elidedText(literalCaption(text()), Qt::ElideRight, captionRoom());
}

bool SlotButton::isCaptionCut() const
{
    return shownCaption() != literalCaption(text());
}

void SlotButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QString shown = shownCaption();
    option.text = shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    painter.drawControl(QStyle::CE_PushButton, option);
}
