#pragma once

#include <QString>

namespace Product {

// Where users report a fault; shown in the About box and in the scrambler's
// failure report.
inline QString contactAddress()
{
    return QStringLiteral("grivlo.support@example.org");
}

} // namespace Product
