#pragma once

#include <QString>
#include <QStringList>

// The program names its files in the manner of the Windows system its data
// folders come from: relative to the working directory, with backslashes,
// and without regard to letter case ("DATA\Images\1.jpg" and
// "DATA\IMAGES\2.jpg" are one folder), so that a folder copied from there
// works unchanged. These turn such a name into a path of the file system at
// hand.
namespace WinPath {

// The path the name stands for here. Each component that exists in some
// letter case is spelled as it is on disk (an exact match first); the rest
// are kept as written, so a file about to be created gets the given name.
QString resolve(const QString& programPath);

// The paths of many names at once, each folder listed once however many
// names it holds: for a refresh of the ten slots.
QStringList resolveAll(const QStringList& programPaths);

// The resolved path made absolute, for messages that show the full path.
QString absolute(const QString& programPath);

// True when a file (not a directory) exists under that name.
bool fileExists(const QString& programPath);

} // namespace WinPath
