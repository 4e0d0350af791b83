#pragma once

class QApplication;

namespace Startup {

// Everything the program sets up before its first window: the application
// title, Russian standard buttons, the skin, the icon and the scrambler's
// failure report.
void prepare(QApplication& app);

} // namespace Startup
