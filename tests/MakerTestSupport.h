#pragma once

#include "CrosswordMakerUnit.h"
#include "KeyState.h"
#include "KeyStateTesting.h"
#include "TestSupport.h"
#include "TestSupportUi.h"

#include <QObject>
#include <QString>

#include <memory>

// What the tests of the maker's window share: the window on slot 3, in a
// workspace of its own, with the error reports it would have shown collected
// and no key left over from the test before. A test class derives from it and
// calls beginTest() from its init() and endTest() from its cleanup().
class MakerTest : public QObject
{
protected:
    // Slot 3, as the menu names it.
    inline static const QString SlotPath = QStringLiteral("DATA\\CROSSWORDS\\Crossword3.txt");

    CollectedReports reports;
    std::unique_ptr<TempWorkspace> ws;
    std::unique_ptr<TForm2> form;

    LetterCell* cell(int number) { return form->CompList.cellOrNull(number); }
    // What the cell holds, as the window's letters have it.
    QString letter(int number) { return form->letters.letter(number); }

    void beginTest()
    {
        reports.clear();
        ws = std::make_unique<TempWorkspace>();
        CrosswordMakerUnit::FocusedCell = 0;
        KeyState::setTestSource({});
        KeyState::reset();
    }

    void endTest()
    {
        if (form)
            form->close();
        form.reset();
        ws.reset();
        KeyState::setTestSource({});
    }
};
