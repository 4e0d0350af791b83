#pragma once

#include <QString>

// Which DATA folder the program works in. Its own paths stay relative to the
// working folder ("DATA\CROSSWORDS\..."); what is chosen here is that folder:
//
// 1. the folder named on the command line;
// 2. else DATA/ in the folder the program was started in (any letter case):
//    the portable way, used as it is; else DATA/ beside the program itself
//    where it can be written (a portable copy on a stick, started from a
//    shortcut or a console in another folder);
// 3. else the folder named by the environment.
//    A named folder is a DATA folder itself, or a folder to hold DATA/ (so a
//    class can share one folder);
// 4. else the user's own folder: grivlo/DATA in the data home
//    (~/.local/share) on Linux, Grivlo\DATA in %APPDATA% on Windows.
//
// A named or per-user folder is made on first use with an empty CROSSWORDS/
// and a copy of the shipped pictures and help texts.
namespace DataFolder {

enum class Origin { Portable, Named, PerUser };

struct Choice
{
    Origin origin = Origin::Portable;
    QString dataFolder; // the folder that holds CROSSWORDS/, Images/, HELPS/ (absolute)
    QString workingFolder; // the folder that holds it: the program's working folder
};

// The user's own folder below the data home.
extern const QString perUserFolder;

// Where that is, for the command line's help.
QString perUserHint();

// Where the user's own data folder goes: userDataHome()/perUserFolder.
QString userDataHome();

// Decides without touching the disk beyond looking (and, beside the program,
// a trial file that is removed at once). Relative names are taken from
// startFolder; empty means not given.
Choice choose(const QString& startFolder, const QString& option, const QString& environment, const QString& dataHome,
              const QString& programFolder = QString());

// Makes what a named or per-user folder lacks: the folder, CROSSWORDS/, and
// every shipped picture and help text not there yet in any letter case.
// Nothing present is replaced; a portable folder is not touched at all.
// Throws GrivloError with one message naming the folder and the reason.
void prepare(const Choice& choice, const QString& shippedData);

// The read-only data that comes with the program: share/grivlo beside the
// bin/ folder that holds the executable.
QString shippedData(const QString& executableFolder);

// The Russian hunspell dictionary: Debian's (hunspell-ru) on Linux, the
// copy that comes with the program on Windows, which has no shared folder
// of dictionaries.
QString shippedDictionary();

// How the user gets it where it is missing.
QString dictionaryInstallHint();

} // namespace DataFolder
