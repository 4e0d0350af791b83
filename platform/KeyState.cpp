#include "KeyState.h"
#include "KeyStateTesting.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <array>
#include <deque>
#include <memory>
#include <vector>

namespace KeyState {
namespace {

    constexpr std::array<Qt::Key, 5> WatchedKeys{Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Delete};
    // Far more than a hand can press between two ticks; a window that takes
    // no presses keeps only the latest.
    constexpr std::size_t MaxWaitingPresses = 64;

    struct KeyFlags
    {
        bool down = false;
        bool pressedSincePoll = false;
        bool downAtLastTick = false;
        // The key's automatic repeats have begun: it is really held. A press
        // whose release comes late (a screen reader hands keys on after it
        // has seen them) may still look down at the next tick, and must not
        // act twice.
        bool repeating = false;
        // The press already counted: an application event filter sees one key
        // event once for every widget it is offered to (a key a child ignores
        // goes on to its parent), and it must count once.
        const void* countedPress = nullptr;
    };

    std::array<KeyFlags, WatchedKeys.size()> flags;
    std::deque<Qt::Key> waiting;
    Source testSource;
    QPointer<QObject> handlerContext;
    // Windows of the program's own whose keys are theirs alone.
    std::vector<QPointer<QWidget>> keptWindows;

    // A key reaches the window system's window first, then the widget.
    bool inKeptWindow(QObject* watched)
    {
        const auto* widget = qobject_cast<QWidget*>(watched);
        const QWidget* window = widget ? widget->window() : nullptr;
        for (const QPointer<QWidget>& kept : keptWindows) {
            if (kept && (kept == window || (watched->isWindowType() && kept->windowHandle() == watched)))
                return true;
        }
        return false;
    }
    std::function<void()> beforeOtherKeys;
    bool runningHandler = false;

    int indexOf(int key)
    {
        for (std::size_t i = 0; i < WatchedKeys.size(); ++i) {
            if (WatchedKeys[i] == key)
                return int(i);
        }
        return -1;
    }

    void pressed(int i, const QKeyEvent* event)
    {
        KeyFlags& f = flags[i];
        f.down = true;
        f.pressedSincePoll = true;
        if (event->isAutoRepeat())
            f.repeating = true;
        if (event->isAutoRepeat() || f.countedPress == event)
            return;
        f.countedPress = event;
        f.downAtLastTick = false;
        waiting.push_back(WatchedKeys[i]);
        if (waiting.size() > MaxWaitingPresses)
            waiting.pop_front();
    }

    void released(int i)
    {
        flags[i].down = false;
        flags[i].downAtLastTick = false;
        flags[i].repeating = false;
        flags[i].countedPress = nullptr;
    }

    // Lets the waiting presses act before `event` is delivered. True when the
    // event has been handed to the control that has the focus now instead.
    bool beforeOther(QObject* watched, QEvent* event)
    {
        if (waiting.empty() || !handlerContext || !beforeOtherKeys || runningHandler)
            return false;
        // Seen on its native window, the event has yet to be routed to the
        // focus and follows it by itself; seen on the widget that had the
        // focus, it was sent there and must be sent on.
        QWidget* receiver = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        const bool toTheFocus = receiver && receiver->window()->focusWidget() == receiver;
        runningHandler = true;
        beforeOtherKeys();
        runningHandler = false;
        if (!toTheFocus)
            return false;
        QWidget* focus = receiver->window()->focusWidget();
        if (!focus || focus == receiver)
            return false;
        const std::unique_ptr<QEvent> copy(event->clone());
        QCoreApplication::sendEvent(focus, copy.get());
        return true;
    }

    class Watcher : public QObject
    {
    public:
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            switch (event->type()) {
            case QEvent::KeyPress: {
                if (inKeptWindow(watched))
                    break;
                const auto* key = static_cast<QKeyEvent*>(event);
                const int i = indexOf(key->key());
                if (i >= 0)
                    pressed(i, key);
                else if (beforeOther(watched, event))
                    return true;
                break;
            }
            case QEvent::InputMethod:
                if (!inKeptWindow(watched) && !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty()
                    && beforeOther(watched, event))
                    return true;
                break;
            case QEvent::KeyRelease: {
                const auto* key = static_cast<QKeyEvent*>(event);
                const int i = indexOf(key->key());
                if (i >= 0 && !key->isAutoRepeat())
                    released(i);
                break;
            }
            case QEvent::ApplicationDeactivate:
                // Releases made in another program never reach us.
                for (std::size_t i = 0; i < flags.size(); ++i)
                    released(int(i));
                break;
            default:
                break;
            }
            return QObject::eventFilter(watched, event);
        }
    };

} // namespace

void install(QApplication& app)
{
    static Watcher* watcher = nullptr;
    if (watcher)
        return;
    watcher = new Watcher(&app);
    app.installEventFilter(watcher);
}

void keepKeysIn(QWidget* window)
{
    std::erase_if(keptWindows, [](const QPointer<QWidget>& kept) { return kept.isNull(); });
    keptWindows.emplace_back(window);
}

bool poll(Qt::Key key)
{
    if (testSource)
        return testSource(key);
    const int i = indexOf(key);
    if (i < 0)
        return false;
    const bool pressed = flags[i].down || flags[i].pressedSincePoll;
    flags[i].pressedSincePoll = false;
    return pressed;
}

QList<Qt::Key> takePresses()
{
    QList<Qt::Key> presses(waiting.begin(), waiting.end());
    waiting.clear();
    return presses;
}

QList<Qt::Key> takeTick()
{
    if (testSource) {
        QList<Qt::Key> down;
        for (Qt::Key key : WatchedKeys) {
            if (testSource(key))
                down.append(key);
        }
        return down;
    }
    QList<Qt::Key> keys = takePresses();
    for (std::size_t i = 0; i < flags.size(); ++i) {
        KeyFlags& f = flags[i];
        if (f.down && f.downAtLastTick && f.repeating)
            keys.append(WatchedKeys[i]);
        f.downAtLastTick = f.down;
    }
    return keys;
}

void setBeforeOtherKeys(QObject* context, std::function<void()> handler)
{
    handlerContext = context;
    beforeOtherKeys = std::move(handler);
}

void reset()
{
    for (KeyFlags& f : flags)
        f = KeyFlags{};
    waiting.clear();
}

void setTestSource(Source source)
{
    testSource = std::move(source);
}

} // namespace KeyState
