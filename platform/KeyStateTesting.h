#pragma once

// For tests only: the keyboard as a test says it is, in place of the
// application's key events.

#include <Qt>

#include <functional>

namespace KeyState {

// While set, poll() asks this instead, and a tick acts on the keys it reports
// down, in the order takeTick() gives.
using Source = std::function<bool(Qt::Key)>;
void setTestSource(Source source);

} // namespace KeyState
