#pragma once

#include "AnswerCase.h"
#include "AnswerCheck.h"
#include "CurrentWord.h"
#include "Dialogs.h"
#include "LetterGrid.h"
#include "Model.h"
#include "Picture.h"
#include "Skin.h"
#include "SlotFile.h"

#include <QColor>
#include <QPointer>

class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;

// The number of the letter cell that last had the focus. It outlives the
// window: the next player window starts with the number the last one left.
namespace CrosswordPlayerUnit {

extern qint32 FocusedCell;

// The letter colours of a check: a right word, a wrong word, and no verdict.
QColor rightWordColor();
QColor wrongWordColor();
QColor plainLetterColor();
// The light tint of the current word's cells.
QColor currentWordColor();
// The colour of a letter the player showed on request.
QColor revealedLetterColor();

// The check itself needs no window.
using AnswerCheck::checkSummary;
using AnswerCheck::isWordRight;
using AnswerCheck::rightWordCount;
using AnswerCheck::typedAnswer;

} // namespace CrosswordPlayerUnit

// The player window, opened by the main menu on a full slot. It reads the
// slot one timer tick after it is shown, shows the cells of the words with
// their numbers and the clues, and lets the solver check the answers.
class TForm3 : public EscapeProofDialog, private SlotFile::LoadTarget
{
    Q_OBJECT
public:
    // Sets Form3 to the new window and runs FormCreate.
    TForm3();
    ~TForm3() override;

    // The slot file this window plays; set by the menu before showing.
    QString FileToOpen;

    // The crossword as read from the slot file.
    WordList Words;
    qint32 CountX = 0;
    qint32 CountY = 0;

    // The letter cells in creation order; a cell's position is its number.
    ::CompList CompList;
    // What the solver typed into which cells, what the last check found of
    // it, and which letters were shown on request; the grid shows them.
    GridLetters letters;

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

    // One hidden letter cell of this window's grid.
    void CreateCell(::CompList& list, int left, int top);
    // A word's number on the grid, above every cell and every earlier number.
    void CreateNumberPanel(int left, int top, const QString& caption);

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
    QPointer<QLabel> Image4; // lives in the grid area, so likewise
    QMenu* PopupMenu1 = nullptr; // the cells' context menu: the hints
    // A hint when stuck, in the cells' menu and on their keys.
    QAction* revealLetterAction = nullptr;
    QAction* revealWordAction = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    // The word the solver is writing (its position in Words), or -1.
    qsizetype currentWordIndex() const { return currentWord_.word(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The areas the two pictures are stretched over: the window's background
    // and the grid's.
    static constexpr QSize BackgroundArea{685, 430};
    static constexpr QSize GridPictureArea{493, 334};

    // The steps that build the window, in the order they run; the first two
    // are in CrosswordPlayerLayout.cpp.
    void buildLayout();
    void buildGridArea();
    void nameForScreenReader();
    void buildHintMenu();
    void connectGrid();
    void connectControls();
    void addShortcuts();
    void startTimers();

    void buildGrid(qint32 countX, qint32 countY) override;
    void showCell(qint32 tag) override;
    void wordLoaded(qsizetype index, const CW& word) override;

    // Every standing cell of every word, in file order and letter order.
    template <typename F> void forEachWordCell(F&& action);
    // The cell's letter colour and what a screen reader adds to it, from
    // its mark in the letters: a verdict, or a letter shown on request.
    void showMark(qint32 tag);
    void forgetCheckCount();

    // Typing that follows the current word.
    void letterTyped(LetterCell* cell);
    void backspacePressed(LetterCell* cell);
    void focusedCellClicked(LetterCell* cell);
    void clueClicked(int line);
    // Puts the current word's answer letter into the focused cell, as typed.
    void revealLetter();
    void revealWord();
    // Writes the answer's letter at `position` of the current word into its
    // cell, marked as shown rather than found; false where there is none.
    bool revealAt(qsizetype position);
    // Focuses a cell of the current word, if it is there to focus.
    bool focusWordCell(qint32 tag);
    // Shades the current word and selects its clue; says the clue when the
    // word is new.
    void showCurrentWord(bool wordChanged);

    QPointer<LetterGrid> gridCanvas_;
    // The words read whole so far, the first of Words: their clues and
    // numbers appear when the load ends, also when it stops at an error.
    qsizetype loadedWords_ = 0;
    void showLoadedWords();
    CurrentWord currentWord_;
    AnswerCase::Case letterCase_ = AnswerCase::Case::AsTyped;
    QVector<qint32> shadedCells_; // of the current word, as last shaded
    // Read while the widgets are built.
    Picture::ReadAhead background_, gridPicture_;
};

extern TForm3* Form3;
