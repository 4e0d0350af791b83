#pragma once

#include <QString>
#include <QStringList>

// What the user asked for on the command line. The program reads it twice:
// once before anything graphical exists, so that --help and --version work
// without a display, and once after Qt has taken its own options away.
struct CommandLine
{
    enum class Action { Run, Help, Version, Error };

    Action action = Action::Run;
    QString dataFolder; // --data-folder, empty when not given
    QString error; // what is wrong, for Action::Error

    // The arguments after the program's name. --help and --version win over
    // anything else on the line, mistakes included.
    static CommandLine parse(const QStringList& arguments);

    static QString helpText();
    static QString versionText();
};

// The environment variable that names a data folder.
inline constexpr char dataFolderVariable[] = "GRIVLO_DATA";
