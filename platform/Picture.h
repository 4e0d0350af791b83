#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace Picture {

// Loads a picture file; a missing file gives the stream's open error, and
// a file that is not a picture says so. For a label that stretches the
// picture over a fixed area, `scaledTo` (the area in device pixels) scales
// it as the label would at its first paint, so the label shows it as it
// comes.
QPixmap load(const QString& programPath, QSize scaledTo = {});

// Starts reading, decoding and scaling the picture on a thread of its own,
// so that a window builds its widgets meanwhile; the next load() of the same
// file for the same size takes that result, with the same errors, as if it
// had read the file itself.
void prefetch(const QString& programPath, QSize scaledTo = {});

} // namespace Picture
