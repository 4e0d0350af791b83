#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace Picture {

// Loads a picture file; a missing file gives the stream's open error, and
// a file that is not a picture says so.
QPixmap load(const QString& programPath);

// Starts reading and decoding the picture on a thread of its own, so that a
// window builds its widgets meanwhile; the next load() of the same file takes
// that result, with the same errors, as if it had read the file itself.
// For a label that stretches the picture over a fixed area, `scaledTo` (the
// area in device pixels) has the thread scale it too, as the label would at
// its first paint on the GUI thread; the label then shows it as it comes.
void prefetch(const QString& programPath, QSize scaledTo = {});

} // namespace Picture
