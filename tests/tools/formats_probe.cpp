// Built against the formats library alone, with no Qt Widgets on its include
// path or its link line: a format that came to need a widget fails to build
// here, and the test beside it finds Qt Widgets among the libraries loaded.
// It also carries a list of words through every format the table writes and
// reads again, so the library is linked for real, not as a name.

#include "CrosswordExport.h"
#include "SlotFile.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const CrosswordExport::Format* list = CrosswordExport::formatFor(QStringLiteral("list.txt"));
    if (!list || !list->read)
        return 2;
    QStringList notes;
    const Crossword crossword
        = list->read(QByteArrayLiteral("КОШКА - Мяукает\nСОБАКА - Лает\nКОРОВА - Мычит\n"), QStringLiteral("list.txt"),
                     notes);
    if (crossword.words.size() != 3)
        return 3;
    for (const CrosswordExport::Format& format : CrosswordExport::formats()) {
        if (!format.write)
            continue;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        format.write(crossword, buffer, {});
        if (buffer.data().isEmpty())
            return 4;
        if (format.read) {
            QStringList readNotes;
            const Crossword back = format.read(buffer.data(), QStringLiteral("probe.") + format.extension, readNotes);
            if (SlotFile::formatCrossword(back) != SlotFile::formatCrossword(crossword))
                return 5;
        }
        std::printf("%s: %lld bytes\n", qPrintable(format.extension), qlonglong(buffer.data().size()));
    }
    return 0;
}
