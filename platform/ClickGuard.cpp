#include "ClickGuard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

ClickGuard::ClickGuard(QWidget* window)
    : QObject(window)
    , window_(window)
{
    qApp->installEventFilter(this);
}

void ClickGuard::arm()
{
    armedAt_.start();
}

bool ClickGuard::isArmed() const
{
    return armedAt_.isValid() && armedAt_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

bool ClickGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Hide:
        // A box over the window (the About box, a message, a prompt) is
        // going; a tooltip or a menu is no box.
        if (watched->isWidgetType() && watched != window_ && window_->isVisible()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal())
                arm();
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return false;
    }
    if (!isArmed())
        return false;
    // The event is seen first on its native window, then on the widget it is
    // handed to: either belongs to the guarded window.
    if (watched->isWindowType())
        return watched == window_->windowHandle();
    if (watched->isWidgetType())
        return static_cast<QWidget*>(watched)->window() == window_;
    return false;
}
