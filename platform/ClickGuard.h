#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

// Keeps the mouse off one window for the platform's double-click interval
// after a window of ours over it went away. The second click of a double
// click on a window's last button (one that closes it) would otherwise land
// on whatever control of this window lies beneath. The keyboard is not
// affected.
class ClickGuard : public QObject
{
    Q_OBJECT
public:
    // Watches the application's mouse events for `window`, and arms itself
    // whenever a modal box of ours closes while `window` is on screen.
    explicit ClickGuard(QWidget* window);

    // Mouse buttons reaching the window from now on, for the double-click
    // interval, are ignored. For a window shown again after the one that
    // replaced it has gone.
    void arm();
    bool isArmed() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QElapsedTimer armedAt_;
};
