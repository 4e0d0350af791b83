#pragma once

#include <QString>

// The desktop's trash, where a file manager lists what was deleted and can
// put it back: the freedesktop.org trash on Linux, the Recycle Bin on
// Windows.
namespace Trash {

// Moves the file to the trash. On Windows: the Recycle Bin of the file's
// disk, and nothing where the disk has none. On Linux: Qt's rename into the trash of the file's own
// disk or of the home; where no trash is on the file's disk (a data folder
// on a USB stick or a shared /srv while the home is elsewhere), a copy into
// the user's own trash, laid out as the trash specification asks (the file
// in files/, its origin and deletion date in info/NAME.trashinfo), and only
// then the file removed. Never leaves anything in the current folder. False
// when no trash took it: the file is still where it was, untouched.
bool moveToTrash(const QString& path);

// The home trash's folder ($XDG_DATA_HOME/Trash), made when missing
// together with the data home above it, each private to the user; empty
// where the user can have none, and on Windows.
QString homeTrash();

} // namespace Trash
