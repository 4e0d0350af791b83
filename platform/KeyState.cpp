#include "KeyState.h"

#include <QApplication>
#include <QKeyEvent>

#include <array>

namespace KeyState {
namespace {

    constexpr std::array<Qt::Key, 5> WatchedKeys{Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down,
                                                 Qt::Key_Delete};

    struct KeyFlags
    {
        bool down = false;
        bool pressedSincePoll = false;
    };

    std::array<KeyFlags, WatchedKeys.size()> flags;
    Source testSource;

    int indexOf(int key)
    {
        for (std::size_t i = 0; i < WatchedKeys.size(); ++i) {
            if (WatchedKeys[i] == key)
                return int(i);
        }
        return -1;
    }

    // A key event is seen once for every widget it is offered to (a key a
    // child ignores goes on to its parent); setting flags is the same however
    // often it is seen, so each press counts once.
    class Watcher : public QObject
    {
    public:
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            switch (event->type()) {
            case QEvent::KeyPress: {
                const int i = indexOf(static_cast<QKeyEvent*>(event)->key());
                if (i >= 0) {
                    flags[i].down = true;
                    flags[i].pressedSincePoll = true;
                }
                break;
            }
            case QEvent::KeyRelease: {
                const auto* key = static_cast<QKeyEvent*>(event);
                const int i = indexOf(key->key());
                if (i >= 0 && !key->isAutoRepeat())
                    flags[i].down = false;
                break;
            }
            case QEvent::ApplicationDeactivate:
                // Releases made in another program never reach us.
                for (KeyFlags& f : flags)
                    f.down = false;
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

void reset()
{
    for (KeyFlags& f : flags)
        f = KeyFlags{};
}

void setTestSource(Source source)
{
    testSource = std::move(source);
}

} // namespace KeyState
