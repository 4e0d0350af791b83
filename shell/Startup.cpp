#include "Startup.h"

#include "KeyState.h"
#include "Skin.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Startup {

void prepare(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Grivlo"));
    // The menu's close box ends the program; the menu is hidden, not closed,
    // while a maker or player window runs.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/grivlo.png")));

    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    Skin::apply(app);
    KeyState::install(app);
}

} // namespace Startup
