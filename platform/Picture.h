#pragma once

#include <QPixmap>
#include <QString>

namespace Picture {

// Loads a picture file; a missing file gives the stream's open error, and
// a file that is not a picture says so.
QPixmap load(const QString& programPath);

} // namespace Picture
