#include "SlotButton.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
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

void SlotButton::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The Menu key also arrives as a key press (handled below); some window
    // systems send this event for it as well, which must not open a second menu.
    if (event->reason() == QContextMenuEvent::Keyboard)
        return;
    emit menuRequested(event->globalPos(), false);
}

void SlotButton::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool menuKey = (event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier)
        || (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
    if (!menuKey)
        return SkinButton::keyPressEvent(event);
    event->accept();
    emit menuRequested(mapToGlobal(QPoint(0, height())), true);
}
