// The maker's changes to words already added: their answers follow the
// letters of their cells.
#include "CrosswordMakerUnit.h"

#include "Dialogs.h"
#include "ErrorReport.h"

#include <QListWidget>
#include <QTimer>

void TForm2::EditLetterEdited(LetterCell* sender, const QString& before)
{
    const CrosswordDraft::LetterChange change = draft.letterChanged(sender->tag(), [this](qint32 tag) {
        const LetterCell* cell = CompList.cellOrNull(tag);
        return cell ? cell->text() : QString();
    });
    if (change.refusedBy) {
        // A word with a cell of no letter could be neither shown nor solved.
        sender->setText(before);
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
    }
}
