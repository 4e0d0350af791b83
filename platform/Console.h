#pragma once

#include <QStringList>
#include <QStringView>

#include <cstdio>

// The command line's words and what the command-line modes print, in the
// terminal's own terms on every system. On Windows the console is written in
// UTF-16, which both cmd.exe and PowerShell show whatever their code page;
// output sent into a file or a pipe there is UTF-8.
namespace Console {

// The program's arguments after its own name, with every letter of a
// Cyrillic file name intact (on Windows, read from the wide command line).
QStringList arguments(int argc, char* argv[]);

// Prints the text on stdout or stderr and flushes it.
void write(std::FILE* stream, QStringView text);

// Drawing a page needs fonts and a paint device, not a screen: on Linux
// the offscreen platform gives both wherever the program runs; Windows'
// own platform needs no display. A platform the user named stays.
void preferHeadlessPlatform();

// A program built without a console window of its own, started from one,
// prints into that one.
void attachToParent();

} // namespace Console
