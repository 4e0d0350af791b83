#pragma once

#include <QString>
#include <QStringList>

// What the user asked for on the command line. It is read whole before
// anything graphical exists, so that --help, --version, the exports and every
// mistake on the line are answered with no display at all. Qt's own options
// (-platform offscreen, -style fusion ...) are recognised and left to Qt.
struct CommandLine
{
    enum class Action { Run, Help, Version, Error, Export, Import, Words };

    Action action = Action::Run;
    QString dataFolder; // --data-folder (absolute), empty when not given
    QString error; // what is wrong, for Action::Error

    int slot = 0; // the slot written out (Export) or into (Import)
    QString file; // the file written (Export) or read (Import), absolute
    bool answers = false; // --answers: the answer key goes along (Export)
    QString pattern; // --words: the pattern the words are to fit (Words)

    // The arguments after the program's name. --help and --version win over
    // anything else on the line, mistakes included. Relative names count from
    // `startFolder`, the folder the program was started in.
    static CommandLine parse(const QStringList& arguments, const QString& startFolder);

    static QString helpText();
    static QString versionText();
};

// The environment variable that names a data folder.
inline constexpr char dataFolderVariable[] = "GRIVLO_DATA";
