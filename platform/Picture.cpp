#include "Picture.h"

#include "GrivloError.h"
#include "SafeFile.h"
#include "WinPath.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>

#include <future>
#include <mutex>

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

    // A picture read ahead for one size is no other size's.
    QString pendingKey(const QString& path, QSize scaledTo)
    {
        return QStringLiteral("%1x%2 %3").arg(scaledTo.width()).arg(scaledTo.height()).arg(path);
    }

    std::mutex pendingMutex;
    QHash<QString, std::shared_future<QImage>>& pending()
    {
        static QHash<QString, std::shared_future<QImage>> started;
        return started;
    }

} // namespace

void prefetch(const QString& programPath, QSize scaledTo)
{
    const QString path = WinPath::resolve(programPath);
    const std::lock_guard lock(pendingMutex);
    const QString key = pendingKey(path, scaledTo);
    if (!pending().contains(key))
        pending().insert(key, std::async(std::launch::async, read, path, scaledTo).share());
}

QPixmap load(const QString& programPath, QSize scaledTo)
{
    const QString path = WinPath::resolve(programPath);
    std::shared_future<QImage> started;
    {
        const std::lock_guard lock(pendingMutex);
        started = pending().take(pendingKey(path, scaledTo));
    }
    return QPixmap::fromImage(started.valid() ? started.get() : read(path, scaledTo));
}

} // namespace Picture
