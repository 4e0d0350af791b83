// Moves one file to the desktop's trash as the program's delete does, and
// says what became of it. Lets a test delete as another user (run through
// setpriv), with a home and a data folder of its making.
//
// Output: "trashed" (status 0) or "kept" (status 1).
#include "Trash.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: trash_file FILE\n", stderr);
        return 2;
    }
    const bool trashed = Trash::moveToTrash(QString::fromLocal8Bit(argv[1]));
    std::puts(trashed ? "trashed" : "kept");
    return trashed ? 0 : 1;
}
