#pragma once

#include "AnsiCodec.h"
#include "Crossword.h"

#include <QList>
#include <QString>

#include <functional>

class QIODevice;

// A crossword leaving Grivlo for another format, or coming in from one: the
// formats known, chosen by a file's extension, and the one way every export
// and import is carried out, from the main menu and the command line alike.
namespace CrosswordExport {

struct Options
{
    bool answers = false; // the answer key goes along, where the format has one
};

struct Format
{
    QString extension; // without the dot, lower case: "pdf"
    QString description; // for a file dialog's filter: "PDF"
    // Writes the whole crossword; throws GrivloError on what cannot be written.
    std::function<void(const Crossword&, QIODevice&, const Options&)> write;
    // Reads a crossword from the file's bytes (null where the format is only
    // written); `fileName` gives the title when the file has none. What the
    // user must hear of although the crossword is made (a word left out of a
    // list, characters a slot file cannot hold replaced) goes into `notes`,
    // one line each.
    std::function<Crossword(const QByteArray&, const QString& fileName, QStringList& notes)> read;
};

const QList<Format>& formats();
// The format a file name's extension asks for, or null.
const Format* formatFor(const QString& fileName);
// ".pdf, .ipuz" as the help and the messages list them: the formats written,
// or with `readable` those read.
QString extensionsText(bool readable = false);

// `path` with ".extension" added unless it ends so already (in any letter
// case).
QString withExtension(const QString& path, const QString& extension);

// Writes the crossword of a full slot into `target`, replacing it in one step:
// on any failure nothing is left at `target` beyond what was there. Throws
// GrivloError naming the cause (an empty slot, a damaged file as the player
// reports it, a target that cannot be written).
void exportSlot(int slot, const QString& target, const Options& options);
void exportCrossword(const Crossword& crossword, const QString& target, const Options& options);

// Stores the crossword of `source` into the empty slot `slot` as a slot file.
// A full slot is never replaced. Gives the format's notes (see Format::read).
QStringList importSlot(const QString& source, int slot);

// The command line's --export and --import: on success status 0 and only the
// import's notes on standard error; on failure one message there (1).
int runCommand(bool isExport, int slot, const QString& file, const Options& options);

} // namespace CrosswordExport
