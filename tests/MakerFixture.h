#pragma once

#include "CrosswordMakerUnit.h"
#include "TestSupport.h"
#include "TestSupportUi.h"

#include <memory>
#include <optional>

class QWidget;

// What the tests of the maker window and of the windows beside it share:
// each test in a workspace of its own, the keys and the focused cell as a
// new run has them, and the window closed when the test ends.
class MakerFixture
{
protected:
    // From a test class's init() and cleanup() slots.
    void startTest();
    void endTest();

    // A maker window on slot 3, shown and active, its size prompts answered
    // with these texts (none: Cancel).
    void openMaker(std::optional<QString> columns, std::optional<QString> rows);

    LetterCell* cell(int number) const { return form->CompList.cellOrNull(number); }

    static const QString SlotPath;

    CollectedReports reports;
    std::unique_ptr<TempWorkspace> ws;
    std::unique_ptr<TForm2> form;
};

// Types text key by key, Cyrillic included (QTest's own typing knows ASCII
// only).
void typeText(QWidget* widget, const QString& text);
