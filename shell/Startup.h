#pragma once

#include <QString>

#include <optional>

class QApplication;

namespace Startup {

// The application's identity on the desktop: the name of its desktop entry,
// icon and metainfo.
inline constexpr char desktopId[] = GRIVLO_APP_ID;

// Answers --help and --version before anything graphical exists, so they
// need no display. Returns the exit code when the program is to end here.
std::optional<int> answerWithoutWindow(int argc, char* argv[]);

// Everything the program sets up before its first window: the application
// title, Russian standard buttons, the skin, the icon and the scrambler's
// failure report.
void prepare(QApplication& app);

// Reads the command line left after Qt's own options, chooses the data folder,
// makes what it lacks and makes its parent the working folder. Returns the
// exit code when the program cannot go on, after one message that says why.
std::optional<int> enterDataFolder(const QApplication& app);

} // namespace Startup
