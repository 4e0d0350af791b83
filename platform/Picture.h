#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <future>

namespace Picture {

// Loads a picture file; a missing file gives the stream's open error, and
// a file that is not a picture says so. For a label that stretches the
// picture over a fixed area, `scaledTo` (the area in device pixels) scales
// it as the label would at its first paint, so the label shows it as it
// comes.
QPixmap load(const QString& programPath, QSize scaledTo = {});

// A picture read, decoded and scaled on a thread of its own while a window
// builds its widgets. The window that starts it owns it: whether taken or
// not, the reading is over before the window is gone, so no thread and no
// picture outlives it (nor the application).
class ReadAhead
{
public:
    ReadAhead() = default;
    // Waits for a reading still going.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Starts reading the file for that size; a reading started before and
    // not taken is waited for and dropped.
    void start(const QString& programPath, QSize scaledTo = {});

    // What load() gives, with the same errors: the picture read ahead when it
    // was started for this file and size, otherwise one read now. Taken once.
    QPixmap take(const QString& programPath, QSize scaledTo = {});

private:
    QString path_;
    QSize scaledTo_;
    std::future<QImage> image_;
};

} // namespace Picture
