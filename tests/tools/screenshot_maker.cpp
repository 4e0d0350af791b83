// Draws the maker in stage 2 for the README: the real window, built through
// its own handlers (typing Cyrillic through a synthetic X keyboard loses
// letters now and then, so the letters are put in by the program).
#include "CrosswordMakerUnit.h"
#include "ErrorReport.h"
#include "Startup.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshot_maker OUT.png (run in a folder holding DATA/)\n");
        return 2;
    }
    Startup::prepare(app);
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Stays 1 unless the grab below is saved, so a run whose window closes before that step still
    // fails.
    int status = 1;

    // Answers the two size prompts with 6 and 5.
    QStringList sizes{QStringLiteral("6"), QStringLiteral("5")};
    QTimer prompts;
    // Polls every 20 ms for a modal dialog named InputBox and fills it from sizes in order, so the
    // first prompt gets 6 and the second 5; once sizes is empty, later dialogs are left alone.
    QObject::connect(&prompts, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("InputBox") || sizes.isEmpty())
            return;
        box->findChild<QLineEdit*>(QStringLiteral("InputBoxEdit"))->setText(sizes.takeFirst());
        box->accept();
    });
    prompts.start(20);

    TForm2 maker;
    maker.FileToOpen = QStringLiteral("DATA\\CROSSWORDS\\Crossword1.txt");
    QTimer::singleShot(1500, [&] {
        // Cells are numbered column by column, five to a column, so cellAt(1, 2) is cell 7.
        auto cellAt = [&](int c, int r) { return maker.CompList.cellOrNull(c * 5 + r); };
        const QString across = QStringLiteral("КОТЁЛ");
        const QString down = QStringLiteral("СЛОНЫ");
        // The across word fills row 2 and the down word fills column 1; they cross at cell (1, 2),
        // where both words put О.
        for (int i = 0; i < 5; ++i) {
            cellAt(i, 2)->setText(across.mid(i, 1));
            cellAt(1, i)->setText(down.mid(i, 1));
        }
        maker.sButton11->click();
        auto rightClick = [&](int c, int r) {
            QWidget* cell = cellAt(c, r);
            // Only a press is sent, at point (10, 10) inside the cell, with no release.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), cell->mapToGlobal(QPointF(10, 10)),
                              Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            QApplication::sendEvent(cell, &press);
        };
        for (int i = 0; i < 5; ++i)
            rightClick(i, 2);
        maker.sEdit2->setText(QStringLiteral("Сосуд для варки"));
        maker.sButton17->click();
        for (int i = 0; i < 5; ++i)
            rightClick(1, i);
        maker.sEdit2->setText(QStringLiteral("Крупные животные с хоботом"));
        // Waits a further 300 ms before grabbing; closing the window ends exec, which then returns
        // status.
        QTimer::singleShot(300, [&] {
            status = maker.grab().save(out) ? 0 : 1;
            maker.close();
        });
    });
    maker.exec();
    return status;
}
