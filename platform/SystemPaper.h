#pragma once

#include <QSizeF>

#include <optional>

// The paper the user's own settings name, which Qt does not read: LC_PAPER
// on Linux, the region's paper size on Windows. Qt knows only the
// measurement system, which cannot tell A4 from Letter for every country.
namespace SystemPaper {

// Width and height in millimetres, or nothing where the system says none.
std::optional<QSizeF> millimetres();

} // namespace SystemPaper
