#include "Picture.h"

#include "GrivloError.h"
#include "SafeFile.h"
#include "WinPath.h"

#include <QDir>
#include <QFileInfo>

namespace Picture {
namespace {
    constexpr qint64 MaxPictureBytes = 32 * 1024 * 1024;
}

QPixmap load(const QString& programPath)
{
    const QString path = WinPath::resolve(programPath);
    const QByteArray data = SafeFile::readAll(path, MaxPictureBytes);
    QPixmap pixmap;
    if (!pixmap.loadFromData(data)) {
        throw GrivloError(QStringLiteral("Файл \"%1\" не является изображением JPEG")
                              .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
    }
    return pixmap;
}

} // namespace Picture
