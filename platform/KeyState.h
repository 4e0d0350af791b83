#pragma once

#include <Qt>

#include <functional>

class QApplication;

// The keyboard as the maker and the player poll it: a key counts as pressed
// when it is down now or was pressed since the last poll, whichever control
// has the focus. Fed by the application's own key events, so it works the
// same under a real X server and in Qt Test.
namespace KeyState {

// Starts watching the application's key events (once, at start-up).
void install(QApplication& app);

// Polls one key: down now, or pressed since the previous poll of that key.
// Only the four arrows and Delete are watched.
bool poll(Qt::Key key);

// Forgets every key (a window that closes takes its keys with it).
void reset();

// Tests may drive the polls directly: while set, poll() asks this instead.
using Source = std::function<bool(Qt::Key)>;
void setTestSource(Source source);

} // namespace KeyState
