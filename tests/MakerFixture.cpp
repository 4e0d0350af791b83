#include "MakerFixture.h"

#include "KeyState.h"

#include <QApplication>
#include <QTest>

const QString MakerFixture::SlotPath = QStringLiteral("DATA\\CROSSWORDS\\Crossword3.txt");

void MakerFixture::startTest()
{
    reports.clear();
    ws = std::make_unique<TempWorkspace>();
    CrosswordMakerUnit::FocusedCell = 0;
    KeyState::setTestSource({});
    KeyState::reset();
}

void MakerFixture::endTest()
{
    if (form)
        form->close();
    form.reset();
    ws.reset();
    KeyState::setTestSource({});
}

void MakerFixture::openMaker(std::optional<QString> columns, std::optional<QString> rows)
{
    ModalAnswerer prompts(QStringLiteral("InputBox"),
                          {ModalAnswerer::inputBox(std::move(columns)), ModalAnswerer::inputBox(std::move(rows))});
    form = std::make_unique<TForm2>();
    form->FileToOpen = SlotPath;
    form->show();
    QTRY_COMPARE(prompts.answered(), 2);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
