#include "ShippedFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace ShippedFonts {

void add()
{
    const QDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts")));
    if (!folder.exists())
        return;
    const QStringList files = folder.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        QFontDatabase::addApplicationFont(folder.filePath(file));
    const QString timesNewRoman = QStringLiteral("Times New Roman");
    if (!QFontDatabase::hasFamily(timesNewRoman))
        QFont::insertSubstitution(timesNewRoman, QStringLiteral("Liberation Serif"));
}

} // namespace ShippedFonts
