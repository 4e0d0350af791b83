#pragma once

#include <QString>

namespace Product {

// Where users report a fault; shown in the About box and in the scrambler's
// failure report. The About box has room for it beside the icon only while it
// is this short.
inline QString contactAddress()
{
    return QStringLiteral("grivlo@example.org");
}

} // namespace Product
