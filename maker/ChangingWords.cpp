// The maker's changes to words already added: a clue changed in place, and
// answers that follow the letters of their cells, new cells where none stand.
#include "CrosswordMakerUnit.h"

#include "Dialogs.h"
#include "ErrorReport.h"
#include "GridGeometry.h"
#include "SpokenMessage.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace {

const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);
// A word chosen in the list: neither the white of a cell nor the yellow of
// the word in progress.
const QColor Chosen(190, 220, 255);

} // namespace

void TForm2::EditLetterEdited(LetterCell* sender, const QString& before)
{
    const CrosswordDraft::LetterChange change = draft.letterChanged(sender->tag(), letters);
    if (change.refusedBy) {
        // A word with a cell of no letter could be neither shown nor solved.
        letters.setLetter(sender->tag(), before);
        const QString word = draft.words()[*change.refusedBy].Word;
        // The box waits until the key that emptied the cell is done with.
        QTimer::singleShot(0, this, [word] {
            guarded([&] {
                Dialogs::ShowMessage(QStringLiteral("Клетка входит в слово «%1» и не может остаться пустой. "
                                                    "Впишите в неё другую букву или удалите слово из списка.")
                                         .arg(word));
            });
        });
        return;
    }
    for (const qsizetype index : change.changed) {
        if (QListWidgetItem* item = sListBox1->item(int(index)))
            item->setText(draft.words()[index].Word);
        if (index == selectedWord_)
            sEdit1->setText(draft.words()[index].Word);
    }
}

void TForm2::SelectWord(int row)
{
    if (!stage.markingWords() || row < 0 || row >= draft.committedCount()) {
        LeaveWord();
        return;
    }
    if (row == selectedWord_)
        return;
    if (selectedWord_ < 0) {
        heldWordBox_ = sEdit1->text();
        heldClueBox_ = sEdit2->text();
    } else {
        shadeWord(selectedWord_, false);
    }
    selectedWord_ = row;
    const CW& word = draft.words()[row];
    sEdit1->setText(word.Word);
    sEdit2->setText(word.Help);
    shadeWord(row, true);
}

void TForm2::LeaveWord()
{
    if (selectedWord_ < 0)
        return;
    putWordDown();
    // A click on the same word chooses it again.
    const QSignalBlocker quiet(sListBox1);
    sListBox1->setCurrentRow(-1);
}

void TForm2::putWordDown()
{
    if (selectedWord_ < 0)
        return;
    shadeWord(selectedWord_, false);
    selectedWord_ = -1;
    sEdit1->setText(heldWordBox_);
    sEdit2->setText(heldClueBox_);
}

void TForm2::shadeWord(qsizetype index, bool shaded)
{
    const WordList& words = draft.words();
    const QList<XY>& inProgress = words.last().Cells;
    for (const XY& ref : words[index].Cells) {
        LetterCell* cell = CompList.cellOrNull(ref.tag);
        if (!cell)
            continue;
        const bool marked = std::any_of(inProgress.cbegin(), inProgress.cend(),
                                        [&](const XY& xy) { return xy.tag == ref.tag; });
        cell->setBackgroundColor(shaded ? Chosen : marked ? Yellow : White);
    }
}

void TForm2::changeSelectedClue()
{
    const int index = selectedWord_;
    if (!draft.setClue(index, sEdit2->text()))
        return;
    describeWordItem(index);
    const QString word = draft.words()[index].Word;
    LeaveWord();
    SpokenMessage::say(this, QStringLiteral("Подсказка слова %1 изменена").arg(word));
}

void TForm2::describeWordItem(int row)
{
    if (QListWidgetItem* item = sListBox1->item(row))
        item->setData(Qt::AccessibleDescriptionRole,
                      QStringLiteral("%1. %2").arg(row + 1).arg(draft.words()[row].Help));
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    // Escape puts a chosen word down unchanged; the window itself stays.
    if (event->key() == Qt::Key_Escape && selectedWord_ >= 0)
        guarded([this] { LeaveWord(); });
    EscapeProofDialog::keyPressEvent(event);
}

void TForm2::EmptySpotPressed(QPoint pos, Qt::MouseButton button)
{
    if (button == Qt::LeftButton && pos.x() >= 0 && pos.y() >= 0)
        addCellAt(pos.x() / GridGeometry::CellSize, pos.y() / GridGeometry::CellSize);
}

LetterCell* TForm2::addCellAt(qint64 column, qint64 row)
{
    // Words are marked in stage 2 only, and a saved grid takes nothing more.
    if (!grid || !stage.markingWords() || !stage.gridTakesInput())
        return nullptr;
    if (column < 0 || row < 0 || column >= draft.countX() || row >= draft.countY())
        return nullptr;
    // Every spot of the grid had its cell, under the number the file uses.
    const qint64 tag = column * draft.countY() + row;
    if (tag >= letters.count() || letters.stands(tag))
        return nullptr;
    letters.setStanding(tag, true);
    LetterCell* cell = CompList.cellOrNull(tag);
    if (!cell)
        return nullptr;
    cell->setBackgroundColor(White);
    cell->setMouseDownHandler(true);
    newCells_.append(qint32(tag));
    return cell;
}

bool TForm2::stageTwoArrow(Qt::Key key)
{
    if (!stage.markingWords() || !grid || !grid->currentCell())
        return false;
    qint64 column = grid->currentCell()->gridPos().x() / GridGeometry::CellSize;
    qint64 row = grid->currentCell()->gridPos().y() / GridGeometry::CellSize;
    switch (key) {
    case Qt::Key_Left:
        --column;
        break;
    case Qt::Key_Right:
        ++column;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    default:
        return false;
    }
    if (column < 0 || row < 0 || column >= draft.countX() || row >= draft.countY())
        return true; // the edge of the crossword: the focus stays
    LetterCell* target = CompList.cellOrNull(column * draft.countY() + row);
    if (!target)
        target = addCellAt(column, row);
    if (target)
        target->focusByProgram();
    return true;
}

void TForm2::dropNewCellIfLeft()
{
    QList<qint32> stillIn;
    for (const qint32 tag : std::as_const(newCells_)) {
        LetterCell* cell = CompList.cellOrNull(tag);
        const QList<XY>& marked = draft.words().isEmpty() ? QList<XY>() : draft.words().last().Cells;
        const bool inWord = std::any_of(marked.cbegin(), marked.cend(), [tag](const XY& xy) { return xy.tag == tag; });
        if (cell && (cell->hasFocus() || inWord))
            stillIn.append(tag); // still being filled in, or marked already
        else if (cell && !letters.hasLetter(tag))
            letters.setStanding(tag, false);
    }
    newCells_ = stillIn;
}
