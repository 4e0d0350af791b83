#pragma once

#include <Qt>

#include <QList>

#include <functional>

class QApplication;
class QObject;
class QWidget;

// The keyboard as the maker and the player poll it, whichever control has
// the focus. Fed by the application's own key events, so it works the same
// under a real X server and in Qt Test. Only the four arrows and Delete are
// watched.
namespace KeyState {

// Starts watching the application's key events (once, at start-up).
void install(QApplication& app);

// Polls one key: down now, or pressed since the previous poll of that key.
bool poll(Qt::Key key);

// The presses of the watched keys since they were last taken, in the order
// they came: every press counts once, however quickly it follows another
// (a key's automatic repeats are not presses).
QList<Qt::Key> takePresses();

// What one tick of a poll acts on: takePresses(), then one step for each
// key that has been held down since the previous tick (Right, Left, Up,
// Down, Delete in this order), so that a held key acts once per tick. A key
// counts as held once its automatic repeats have begun: a single press acts
// once, however late its release arrives.
QList<Qt::Key> takeTick();

// Runs `handler` when a key other than the watched ones (or text from an
// input method) arrives while presses are waiting, before that key reaches
// any control, so that the presses can be acted on first: a letter typed
// after an arrow goes where the arrow leads. A handler that moves the focus
// moves the key with it. Lasts as long as `context`.
void setBeforeOtherKeys(QObject* context, std::function<void()> handler);

// Keys typed in `window` (a helper window beside a form, with edit boxes and
// lists of its own) are not watched: an arrow there moves in its list, not
// in the grid behind. Lasts as long as the window.
void keepKeysIn(QWidget* window);

// Forgets every key (a window that closes takes its keys with it).
void reset();

} // namespace KeyState
