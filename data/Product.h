#pragma once

#include <QString>

namespace Product {

// Where users report a fault; shown in the About box, which has room for it
// beside the icon only while it is this short.
inline QString contactAddress()
{
    return QStringLiteral("grivlo@example.org");
}

// The one title of the main menu, the maker and the player: a screen reader
// tells the two slot windows apart by their descriptions.
inline QString windowTitle()
{
    return QStringLiteral("Добро пожаловать в среду разработки и проведения Grivlo!");
}

} // namespace Product
