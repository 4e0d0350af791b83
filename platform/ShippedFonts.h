#pragma once

// The fonts that come with the program where the system lacks them: on
// Windows the Liberation faces the pages are set in, from fonts/ beside the
// program. A system that has them (Linux with fonts-liberation) ships none.
namespace ShippedFonts {

// Adds each font in fonts/ beside the program; where the system has no
// Times New Roman (Wine), Liberation Serif, made to its metrics, stands in.
void add();

} // namespace ShippedFonts
