#include "SaveIntoSlot.h"

#include "Dialogs.h"
#include "GrivloError.h"
#include "SafeFile.h"
#include "SlotFile.h"
#include "TrashDialog.h"
#include "WinPath.h"

#include <QStringList>

namespace SaveIntoSlot {
namespace {

    QString titleOf(const QString& path)
    {
        try {
            return SlotFile::readSlotTitle(path);
        } catch (const GrivloError&) {
            return QString(); // a file that cannot be read is still a crossword not to lose
        }
    }

    // The author's choice of an empty slot, or none: no slot is empty, or
    // the author would rather go back to the maker.
    std::optional<QString> otherEmptySlot()
    {
        const QList<int> empty = SlotFile::emptySlots();
        if (empty.isEmpty()) {
            Dialogs::ShowMessage(QStringLiteral("Пустых слотов нет. Кроссворд не сохранён: удалите ненужный "
                                                "кроссворд в главном меню и сохраните этот снова."));
            return std::nullopt;
        }
        QStringList items;
        for (int slot : empty)
            items << QStringLiteral("Слот %1").arg(slot);
        const std::optional<int> choice = Dialogs::ChooseItem(
            QStringLiteral("Сохранение кроссворда"), QStringLiteral("Сохранить кроссворд в пустой слот:"), items);
        if (!choice)
            return std::nullopt;
        return SlotFile::slotPath(empty.at(*choice));
    }

} // namespace

bool store(QString& path, SlotIdentity& opened, const QByteArray& plainText)
{
    for (;;) {
        const SlotIdentity now = SlotIdentity::of(path);
        if (now.exists && now != opened) {
            const QString question = QStringLiteral("Слот %1 уже занят кроссвордом «%2». Заменить его?")
                                         .arg(QString::number(SlotFile::slotNumber(path)), titleOf(path));
            if (!Dialogs::Ask(question)) {
                const std::optional<QString> other = otherEmptySlot();
                if (!other)
                    return false;
                path = *other;
                opened = SlotIdentity();
                continue;
            }
            // Replaced like a delete: the crossword that was there can be
            // taken back from the trash, or goes for good only when the
            // author says so.
            if (!TrashDialog::discard(WinPath::resolve(path), titleOf(path)))
                return false;
            opened = SlotIdentity();
            continue;
        }
        if (now.exists) {
            SlotFile::storeSlot(path, plainText);
        } else {
            try {
                SlotFile::storeNewSlot(path, plainText);
            } catch (const SafeFile::AlreadyExists&) {
                continue; // filled this very moment: the question above
            }
        }
        opened = SlotIdentity::of(path);
        return true;
    }
}

} // namespace SaveIntoSlot
