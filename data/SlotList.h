#pragma once

#include <QObject>
#include <QString>

#include <array>

// Which of the ten slots hold a crossword, and the title each shows. The
// main menu's rows show it and its buttons ask it; a button's enabled state
// is never the record. Slots are numbered 1 to 10.
class SlotList : public QObject
{
    Q_OBJECT
public:
    static constexpr int Count = 10;

    // What a look at one slot's file found.
    struct Found
    {
        bool exists = false; // a file, not a folder, stands at the slot's path
        QString title; // its first line, when it could be read
        QString unreadBecause; // why the title could not be read; empty when it was
    };
    using Look = std::array<Found, Count>;

    explicit SlotList(QObject* parent = nullptr);

    // False also for a number that is no slot.
    bool isFull(int slot) const;
    // The title of a full slot as read (it may be empty); empty for an empty slot.
    QString title(int slot) const;

    // What a slot's own button opens: a crossword to solve, or a new one to make.
    enum class Opens { Maker, Player };
    Opens opens(int slot) const { return isFull(slot) ? Opens::Player : Opens::Maker; }

    void setFull(int slot, const QString& title);
    void setEmpty(int slot);

    // Takes in a look at all ten files. A file makes its slot full whether
    // or not its title could be read (then with an empty title), so that its
    // button opens the player and never the maker over it; a file gone
    // leaves its slot empty. Returns what could not be read, a line a slot
    // ("Слот 3: why"), or nothing when all was read.
    QString refresh(const Look& look);

signals:
    // A slot turned full or empty, or shows another title. Nothing is told
    // of a slot that stays as it was.
    void slotChanged(int slot);

private:
    struct Slot
    {
        bool full = false;
        QString title;
    };
    static bool isSlot(int slot) { return slot >= 1 && slot <= Count; }
    void set(int slot, bool full, const QString& title);

    std::array<Slot, Count> slots_{};
};
