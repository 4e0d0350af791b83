/*
 * Records whether each of the ten slots is full and what title it shows. Every change passes
 * through set, which signals only a real difference, and refresh applies a whole look at the files
 * in slot order.
 */
#include "SlotList.h"

#include <QStringList>

SlotList::SlotList(QObject* parent)
    : QObject(parent)
{ }

bool SlotList::isFull(int slot) const
{
    // Slot 1 is element 0; isSlot runs first so that no other number indexes the array.
    return isSlot(slot) && slots_[size_t(slot - 1)].full;
}

QString SlotList::title(int slot) const
{
    return isFull(slot) ? slots_[size_t(slot - 1)].title : QString();
}

void SlotList::setFull(int slot, const QString& title)
{
    set(slot, true, title);
}

void SlotList::setEmpty(int slot)
{
    set(slot, false, QString());
}

void SlotList::set(int slot, bool full, const QString& title)
{
    if (!isSlot(slot))
        return;
    Slot& s = slots_[size_t(slot - 1)];
    if (s.full == full && s.title == title)
        return;
    s.full = full;
    s.title = title;
    emit slotChanged(slot);
}

QString SlotList::refresh(const Look& look)
{
    QStringList unread;
    for (int slot = 1; slot <= Count; ++slot) {
        const Found& found = look[size_t(slot - 1)];
        if (!found.exists) {
            setEmpty(slot);
            continue;
        }
        if (!found.unreadBecause.isEmpty()) {
            setFull(slot, QString());
            unread << QStringLiteral("Слот %1: %2").arg(slot).arg(found.unreadBecause);
        } else {
            setFull(slot, found.title);
        }
    }
    // Two unreadable slots give two lines joined by one newline, with none after the last.
    return unread.join(QLatin1Char('\n'));
}
