#include "Picture.h"

#include "GrivloError.h"
#include "SafeFile.h"
#include "WinPath.h"

#include <QDir>
#include <QFileInfo>

#include <system_error>
#include <utility>

namespace Picture {
namespace {
    constexpr qint64 MaxPictureBytes = 32 * 1024 * 1024;

    // Safe off the GUI thread: only a QImage, never a QPixmap, is made here.
    QImage decode(const QString& path)
    {
        const QByteArray data = SafeFile::readAll(path, MaxPictureBytes);
        const QImage image = QImage::fromData(data);
        if (image.isNull()) {
            throw GrivloError(QStringLiteral("Файл \"%1\" не является изображением JPEG")
                                  .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
        }
        // The conversion a pixmap would otherwise make on the GUI thread.
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
    }

    // What a label stretching the picture over `scaledTo` shows at its
    // first paint.
    QImage read(const QString& path, QSize scaledTo)
    {
        const QImage image = decode(path);
        return scaledTo.isValid() ? image.scaled(scaledTo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : image;
    }

} // namespace

QPixmap load(const QString& programPath, QSize scaledTo)
{
    return QPixmap::fromImage(read(WinPath::resolve(programPath), scaledTo));
}

ReadAhead::~ReadAhead()
{
    if (image_.valid())
        image_.wait();
}

void ReadAhead::start(const QString& programPath, QSize scaledTo)
{
    if (image_.valid())
        image_.wait();
    image_ = {};
    path_ = WinPath::resolve(programPath);
    scaledTo_ = scaledTo;
    try {
        image_ = std::async(std::launch::async, read, path_, scaledTo_);
    } catch (const std::system_error&) {
        // No thread to be had: take() reads it then.
    }
}

QPixmap ReadAhead::take(const QString& programPath, QSize scaledTo)
{
    const QString path = WinPath::resolve(programPath);
    // A picture read ahead for one size is no other size's.
    if (!image_.valid() || path != path_ || scaledTo != scaledTo_)
        return QPixmap::fromImage(read(path, scaledTo));
    // Taken whatever comes of it: a failed reading is not met again.
    std::future<QImage> started = std::move(image_);
    return QPixmap::fromImage(started.get());
}

} // namespace Picture
