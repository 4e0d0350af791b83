#pragma once

#include "Crossword.h"
#include "CrosswordDraft.h"
#include "Dialogs.h"
#include "LetterGrid.h"
#include "MakerStage.h"
#include "Picture.h"
#include "SlotIdentity.h"

#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTimer;
class SkinButton;
class SkinLabel;
class SkinPanel;
class SkinScrollBox;
class WordFinder;

// The number of the letter cell that last had the focus. It alone outlives
// a maker window: the next window starts with the number the last one left,
// and its arrows move from cell 0 until one of its own cells has the focus.
namespace CrosswordMakerUnit {
extern qint32 FocusedCell;
} // namespace CrosswordMakerUnit

// The maker window, opened by the main menu on an empty slot, or on a full
// one to change its crossword. Its stage is its MakerStage's: the stage
// buttons, the word tools, the grid and the keyboard poll show it.
class TForm2 : public EscapeProofDialog
{
    Q_OBJECT
public:
    // Sets Form2 to the new window, then runs FormCreate.
    TForm2();
    ~TForm2() override;

    // The slot file this window saves into; set by the menu before showing.
    QString FileToOpen;
    // The crossword to change, read from FileToOpen by the menu before
    // showing; without one the window makes a new crossword.
    std::optional<Crossword> CrosswordToChange;
    // What the slot held when the author chose it (the menu sets it: no file
    // for an empty slot, the file read for a crossword to change); when left
    // unset, what it holds as the window opens. A save asks before it
    // replaces anything else.
    std::optional<SlotIdentity> OpenedSlot;
    // The crossword being made: the sizes, the committed words and the word
    // in progress. Empty until the size prompts are answered.
    CrosswordDraft draft;
    // The grid's letters and which of its cells stand; the grid shows them.
    GridLetters letters;
    // Base, words or saved, and what each lets the author do.
    MakerStage stage;
    // The letter cells in creation order; a cell's position is its number.
    ::CompList CompList;

    void FormCreate();
    void FormActivate();
    // What the answers to the size prompts set up: the sizes, the word in
    // progress, the grid, and the keyboard poll.
    void PrepareWorkspace(const QString& answerX, const QString& answerY);
    // A saved crossword set up as the base of its words had just been made:
    // its cells with their letters, its words committed, stage 2.
    void ReopenWorkspace(const Crossword& crossword);
    void EditEnter(LetterCell* sender);
    void Timer1Timer();
    void sButton11Click();
    void EditMouseDown(LetterCell* sender, Qt::MouseButton button);
    // A letter changed in a cell by the author: the committed words through
    // the cell read their answers from their cells again; a cell of a
    // committed word that was emptied gets its letter back, and the author
    // is told which word holds it. (ChangingWords.cpp)
    void EditLetterEdited(LetterCell* sender, const QString& before);
    // A word chosen in the list in stage 2: the boxes show its answer and
    // clue, its cells are shaded, and «>>» or Enter changes its clue in
    // place. A row of no committed word leaves the word chosen before.
    void SelectWord(int row);
    // Back to the word in progress: the boxes as they were before a word was
    // chosen, the chosen word's cells unshaded, the word left unchanged.
    void LeaveWord();
    int selectedWord() const { return selectedWord_; }
    // A left click in stage 2 on a spot of the grid where no cell stands:
    // inside the crossword's columns and rows a new empty cell stands there.
    void EmptySpotPressed(QPoint pos, Qt::MouseButton button);
    // The new empty cell at a column and row in stage 2, or null where it
    // cannot be (outside the grid, a cell stands there, not stage 2).
    LetterCell* addCellAt(qint64 column, qint64 row);
    // An arrow key in a cell in stage 2: the focus to the next spot that
    // way, with a new cell if none stands there. False when it leads nowhere.
    bool stageTwoArrow(Qt::Key key);
    // The new cells left without a letter go again.
    void dropNewCellIfLeft();
    void sEdit1Click();
    void sEdit2Click();
    void sButton17Click();
    // Ctrl+Z: the last marked cell of the word in progress leaves it.
    void TakeBackMark();
    // Delete on the word list, or «Удалить слово» in its context menu: the
    // committed word in that row leaves the crossword.
    void sListBox1DeleteWord(int row);
    // The word list's context menu for `row`, at `globalPos`. It deletes
    // itself when closed.
    QMenu* showWordMenu(int row, const QPoint& globalPos);
    // Ctrl+F in stage 1 or 2: «Подбор слова» for the run of cells through
    // the focused cell.
    void OpenWordFinder();
    // The cell whose run the words are sought for: the focused one, or cell
    // 0 before any cell of this grid had the focus.
    qint32 cellForWords() const;
    void sButton12Click();
    void sButton13Click();
    void FormClose();

    void CreateCell(::CompList& list, int left, int top);

    QLabel* Image2 = nullptr;
    SkinPanel* sPanel12 = nullptr;
    SkinLabel* sLabelFX3 = nullptr;
    QPointer<SkinScrollBox> sScrollBox1; // null once the window has closed
    QPointer<LetterGrid> grid; // the content of sScrollBox1, so likewise
    SkinPanel* sPanel13 = nullptr;
    SkinLabel* sLabelFX7 = nullptr;
    QLineEdit* sEdit1 = nullptr;
    QLineEdit* sEdit2 = nullptr;
    SkinButton* sButton17 = nullptr;
    SkinLabel* sLabelFX8 = nullptr;
    SkinPanel* sPanel14 = nullptr;
    SkinLabel* sLabelFX4 = nullptr;
    SkinButton* sButton14 = nullptr;
    SkinButton* sButton11 = nullptr;
    SkinButton* sButton15 = nullptr;
    SkinButton* sButton12 = nullptr;
    SkinButton* sButton16 = nullptr;
    SkinButton* sButton13 = nullptr;
    SkinPanel* sPanel15 = nullptr;
    SkinLabel* sLabelFX5 = nullptr;
    QPlainTextEdit* sMemo1 = nullptr;
    SkinPanel* sPanel16 = nullptr;
    SkinLabel* sLabelFX6 = nullptr;
    QListWidget* sListBox1 = nullptr;
    QTimer* Timer1 = nullptr;
    QPointer<WordFinder> wordFinder; // made on the first Ctrl+F

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The area the background is stretched over.
    static constexpr QSize BackgroundArea{685, 430};
    // What the word box and the clue box hold while they wait for a word.
    static const QString WordPlaceholder;
    static const QString CluePlaceholder;

    // The steps that build the window, in the order they run; the first
    // three are in CrosswordMakerLayout.cpp.
    void buildLayout();
    void buildSidePanels();
    void buildGridArea();
    void nameForScreenReader();
    void connectControls();
    void setUpKeys();
    void filterWidgetEvents();

    // What the watched widgets get before they do: eventFilter hands each
    // its own. True when the event goes no further.
    bool takeBackKey(QEvent* event);
    bool cellEditorEvent(QEvent* event);
    bool wordBoxEvent(QEvent* event);
    bool clueBoxEvent(QEvent* event);
    bool wordListEvent(QEvent* event);
    bool wordListAreaEvent(QEvent* event);

    // The controls made to show the stage: the stage buttons and their
    // markers, the word tools, the grid, the keyboard poll.
    void showStage();
    void moveFocusTo(qint64 target);
    // One arrow or Delete of stage 1, acted on in the order pressed.
    void stageOneKey(Qt::Key key);
    void addWordItem(const QString& word);
    // The list item's description: the word's number and clue.
    void describeWordItem(int row);
    // «>>» or Enter while a word is chosen: its clue from the clue box.
    void changeSelectedClue();
    // Paints the cells of committed word `index` as chosen or not.
    void shadeWord(qsizetype index, bool shaded);
    // LeaveWord, but the list keeps its current row.
    void putWordDown();
    QList<qint32> newCells_; // new cells not yet left: kept with a letter, dropped without
    bool listFocusing_ = false; // the list is taking the focus
    int selectedWord_ = -1; // the committed word chosen in the list, or -1
    QString heldWordBox_, heldClueBox_; // the boxes of the word in progress meanwhile
    bool cellFocused_ = false; // a cell of this window's grid has had the focus
    bool closed_ = false; // the prompts queued at showing come to nothing then
    Picture::ReadAhead background_; // read while the widgets are built
};

extern TForm2* Form2;
