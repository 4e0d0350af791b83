// Stores a plain slot text as a slot file, scrambled as the program keeps it.
// The installed-program test (tests/e2e/installed_program.py) stores its
// crossword with it, so that the file is written by the program's own writer.
#include "GrivloError.h"
#include "SafeFile.h"
#include "SlotFile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_slot PLAIN_TEXT_FILE SLOT_FILE\n");
        return 2;
    }
    try {
        const QByteArray plain = SafeFile::readAll(QString::fromLocal8Bit(argv[1]), 1 << 24);
        SlotFile::storeSlot(QString::fromLocal8Bit(argv[2]), plain);
    } catch (const GrivloError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
