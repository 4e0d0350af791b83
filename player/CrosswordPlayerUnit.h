#pragma once

#include "LetterGrid.h"
#include "Model.h"
#include "Skin.h"
#include "SlotFile.h"

#include <QColor>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;

// The state of the one open player window. It lives in the unit, not in the
// window: FocusedCell in particular outlives a window and is not reset when
// the next one opens.
namespace CrosswordPlayerUnit {

extern WordList Words;
extern qint32 CountX;
extern qint32 CountY;
extern qint32 FocusedCell;

// The letter colours of a check: a right word, a wrong word, and no verdict.
QColor rightWordColor();
QColor wrongWordColor();
QColor plainLetterColor();

// What a check reads of a cell: its text, or nothing when the number names
// no cell of the grid (a load that stopped early can leave such numbers).
using CellText = std::function<std::optional<QString>(qint32 tag)>;

// The letters of a word as the solver typed them: the texts of its cells in
// letter order, a cell listed twice read twice; cells that do not exist
// add nothing.
QString typedAnswer(const CW& word, const CellText& cellText);

// The check's verdict on one word: its typed letters equal its answer
// exactly, letter case counting and nothing trimmed.
bool isWordRight(const CW& word, const CellText& cellText);

// How many words a check finds right.
qsizetype rightWordCount(const WordList& words, const CellText& cellText);

// The check's outcome in words, as a screen reader says it: "Верно 5 слов
// из 8".
QString checkSummary(qsizetype right, qsizetype total);

// The colours a check leaves: each existing cell of each word gets the colour
// of the last word in file order that lists it. Cells of no word are absent.
std::map<qint32, QColor> checkColors(const WordList& words, const CellText& cellText);

// The player's CreateCell: one hidden letter cell of Form3's grid.
void CreateCell(::CompList& list, int left, int top);

// Puts a word's number on the grid of Form3, above every cell and every
// earlier number.
void CreateNumberPanel(int left, int top, const QString& caption);

} // namespace CrosswordPlayerUnit

// The player window, opened by the main menu on a full slot. It reads the
// slot one timer tick after it is shown, shows the cells of the words with
// their numbers and the clues, and lets the solver check the answers.
class TForm3 : public QDialog, private SlotFile::LoadTarget
{
    Q_OBJECT
public:
    // Sets Form3 to the new window and runs FormCreate.
    TForm3();
    ~TForm3() override;

    // The slot file this window plays; set by the menu before showing.
    QString FileToOpen;

    // The letter cells in creation order; a cell's position is its number.
    ::CompList CompList;

    // The grid area's content: cells, number panels and the grid picture.
    // Null once the window has closed.
    LetterGrid* gridCanvas() const { return gridCanvas_; }

    void FormCreate();
    void FormClose();
    void Timer1Timer();
    void Timer2Timer();
    void EditEnter(LetterCell* Sender);
    void sButton18Click();
    void sButton21Click();
    void sButton2Click();
    void sButton22Click();

    QLabel* Image5 = nullptr;
    SkinPanel* sPanel17 = nullptr;
    SkinLabel* sLabelFX9 = nullptr;
    SkinPanel* sPanel18 = nullptr;
    SkinLabel* sLabelFX11 = nullptr;
    QPlainTextEdit* sMemo3 = nullptr;
    SkinPanel* sPanel19 = nullptr;
    SkinLabel* sLabelFX10 = nullptr;
    SkinButton* sButton18 = nullptr;
    SkinButton* sButton19 = nullptr;
    SkinButton* sButton20 = nullptr;
    SkinButton* sButton21 = nullptr;
    SkinButton* sButton22 = nullptr;
    SkinButton* sButton23 = nullptr;
    SkinButton* sButton1 = nullptr;
    SkinButton* sButton2 = nullptr;
    SkinPanel* sPanel20 = nullptr;
    SkinLabel* sLabelFX12 = nullptr;
    QLabel* Image1 = nullptr;
    SkinLabel* sLabelFX15 = nullptr;
    QLabel* Image2 = nullptr;
    SkinLabel* sLabelFX16 = nullptr;
    SkinPanel* sPanel21 = nullptr;
    SkinLabel* sLabelFX17 = nullptr;
    QPlainTextEdit* sMemo2 = nullptr;
    QPointer<SkinScrollBox> sScrollBox2; // null once the window has closed
    QPointer<QLabel> Image4;             // lives in the grid area, so likewise
    QMenu* PopupMenu1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildGrid(qint32 countX, qint32 countY) override;
    void showCell(qint32 tag) override;
    void wordLoaded(qsizetype index, const CW& word) override;

    // Every existing cell of every word, in file order and letter order.
    template <typename F> void forEachWordCell(F&& action);
    void forgetCheckCount();

    QPointer<LetterGrid> gridCanvas_;
    QStringList pendingClues_; // clue lines read but not yet in the memo
};

extern TForm3* Form3;
