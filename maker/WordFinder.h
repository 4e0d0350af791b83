#pragma once

#include "WordSlot.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QTimer;
class WordBook;

// What «Подбор слова» asks of the grid beside it, given by the window that
// opens it: the finder sees numbered cells, never the window's controls.
struct WordFinderGrid
{
    // The grid's columns and rows; cells are numbered column by column.
    std::function<qint32()> countX;
    std::function<qint32()> countY;
    // The cell the run of the pattern goes through.
    std::function<qint32()> cellForWords;
    // The letter of a cell (empty for an empty cell), or nothing where no
    // cell stands.
    std::function<std::optional<QString>(qint32 tag)> letter;
    std::function<void(qint32 tag, const QString& letter)> writeLetter;
    // Whether the words go into the grid (stage 1); otherwise the list only
    // informs.
    std::function<bool()> takesWords;
};

// «Подбор слова»: the words that fit the run of cells through the maker's
// focused cell, beside the maker (its parent) and not modal. The pattern comes from the
// grid (its letters, "?" for empty cells) and can be edited; the list
// follows every change. In stage 1 Enter or a double click on a word writes
// it into the run from its first cell, into empty cells or over the same
// letter only; in stage 2 the list only informs.
class WordFinder : public QDialog
{
    Q_OBJECT
public:
    WordFinder(QWidget* maker, WordFinderGrid grid);
    ~WordFinder() override;

    // Fills the pattern from the grid around the maker's focused cell, shows
    // the window beside the maker and puts the focus on the pattern.
    void openForFocusedCell();

    // Writes a word of the list into the run (stage 1).
    void writeWord(const QString& word);

    QLineEdit* patternBox = nullptr;
    QRadioButton* acrossButton = nullptr;
    QRadioButton* downButton = nullptr;
    QLabel* countLabel = nullptr;
    QListView* wordList = nullptr;
    QLabel* noteLabel = nullptr;
    QPushButton* writeButton = nullptr;
    QPushButton* closeButton = nullptr;

    // The words the list shows.
    QStringList words() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillPattern();
    void search();
    void writeCurrent();
    void sayCurrentWord();
    bool wordsGoIntoTheGrid() const;
    void placeBesideMaker();

    WordFinderGrid grid_;
    QStringListModel* model_ = nullptr;
    QTimer* speakTimer_ = nullptr;
    std::vector<qint32> run_; // the cells the pattern was filled from
};

// The words of the dictionary and of the data folder's own list, read on
// first use and again when the own list changes.
const WordBook& currentWordBook();
