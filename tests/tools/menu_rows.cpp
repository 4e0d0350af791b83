// Builds the main menu in the current folder, as the program does at
// start-up, and prints what its rows show and what it reported. Lets a test
// look at the menu as another user sees it (run through setpriv).
//
// Output, one line each: "row N full|empty CAPTION", "report TEXT" (line
// breaks as "|"), and "folder writable|read-only" for DATA/CROSSWORDS.
#include "CrosswordMainUnit.h"
#include "ErrorReportTesting.h"
#include "Startup.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Startup::prepare(app);
    QStringList reports;
    ErrorReport::setTestSink([&](const QString& message) { reports << message; });

    TForm1 menu;
    for (int slot = 1; slot <= TForm1::SlotCount; ++slot) {
        std::printf("row %d %s %s\n", slot, menu.deleteButton(slot)->isEnabled() ? "full" : "empty",
                    qPrintable(menu.slotCaption(slot)));
    }
    for (QString report : reports)
        std::printf("report %s\n", qPrintable(report.replace(QLatin1Char('\n'), QLatin1Char('|'))));

    QFile probe(QStringLiteral("DATA/CROSSWORDS/probe"));
    const bool writable = probe.open(QIODevice::WriteOnly);
    if (writable)
        probe.remove();
    std::printf("folder %s\n", writable ? "writable" : "read-only");
    return 0;
}
