#pragma once

#include <QString>

namespace Product {

// The caption of the main menu, the maker and the player alike.
inline QString windowTitle()
{
    return QStringLiteral("Добро пожаловать в среду разработки и проведения Grivlo!");
}

// Where users report a fault; shown in the About box and in the scrambler's
// failure report. The About box has room for it beside the icon only while it
// is this short.
inline QString contactAddress()
{
    return QStringLiteral("grivlo@example.org");
}

} // namespace Product
