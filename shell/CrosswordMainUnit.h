#pragma once

#include "Picture.h"
#include "SlotList.h"

#include <QWidget>

#include <array>
#include <memory>

class ClickGuard;
class QFileSystemWatcher;
class QLabel;
class QTimer;
class QMenu;
class QPushButton;
class SkinButton;
class SkinLabel;
class SkinPanel;

class TAboutBox;

// The main menu: ten slot rows, each a slot button and a delete button. Which
// slots are full is its SlotList's; a row shows its slot (the title, the
// delete button enabled on a full one) and never holds it.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // Sets Form1 to the new window before FormCreate runs, as the program's
    // module routines expect.
    TForm1();
    ~TForm1() override;

    static constexpr int SlotCount = SlotList::Count;

    QPushButton* slotButton(int slot) const { return slotButtons_.at(slot - 1); }
    QPushButton* deleteButton(int slot) const { return deleteButtons_.at(slot - 1); }

    // Which slots are full and their titles; the rows follow it.
    SlotList& slotList() { return slotList_; }
    const SlotList& slotList() const { return slotList_; }

    // What the slot's row shows: its title, or «Пустой слот» for an empty one.
    QString slotCaption(int slot) const;

    void FormCreate();
    void FormActivate();

    // The slot's context menu, shown at `globalPos`: on a full slot what can
    // be done with its crossword, on an empty one «Создать». It closes itself
    // and is deleted when closed; the actions run after it has gone. Opened
    // from the keyboard, its first item is active at once, as in GTK and
    // Windows menus, so that a screen reader says where the user is.
    QMenu* showSlotMenu(int slot, const QPoint& globalPos, bool byKeyboard = false);
    // Whether `slot` holds a crossword, as the menu knows it.
    bool isSlotFull(int slot) const { return slotList_.isFull(slot); }
    void slotButtonClick(int slot);
    void deleteButtonClick(int slot);
    void sButton11Click();

    void sButton1Click() { slotButtonClick(1); }
    void sButton2Click() { slotButtonClick(2); }
    void sButton3Click() { slotButtonClick(3); }
    void sButton4Click() { slotButtonClick(4); }
    void sButton5Click() { slotButtonClick(5); }
    void sButton6Click() { slotButtonClick(6); }
    void sButton7Click() { slotButtonClick(7); }
    void sButton8Click() { slotButtonClick(8); }
    void sButton9Click() { slotButtonClick(9); }
    void sButton10Click() { slotButtonClick(10); }
    void sBitBtn1Click() { deleteButtonClick(1); }
    void sBitBtn2Click() { deleteButtonClick(2); }
    void sBitBtn3Click() { deleteButtonClick(3); }
    void sBitBtn4Click() { deleteButtonClick(4); }
    void sBitBtn5Click() { deleteButtonClick(5); }
    void sBitBtn6Click() { deleteButtonClick(6); }
    void sBitBtn7Click() { deleteButtonClick(7); }
    void sBitBtn8Click() { deleteButtonClick(8); }
    void sBitBtn9Click() { deleteButtonClick(9); }
    void sBitBtn10Click() { deleteButtonClick(10); }

    // Set once the menu has been closed: nothing may show it again.
    bool isClosing() const { return closing_; }

    // Keeps the mouse off the menu for a moment after a window over it has
    // gone, so that no click aimed at that window lands on a slot row.
    ClickGuard* clickGuard() const { return clickGuard_; }

    // Watches the slot folder and each of `slotFiles` (paths as resolved)
    // that exists, so that RefreshSlots sees what another program does to
    // them.
    void watchSlots(const QStringList& slotFiles);
    // The refresh after a change on disk or a return to the menu. A slot
    // that cannot be read is reported only when that changes.
    void refreshFromDisk();

    QLabel* Image1 = nullptr;
    SkinPanel* sPanel1 = nullptr;
    SkinLabel* sLabelFX1 = nullptr;
    SkinButton* sButton11 = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The steps that build the window, in the order they run.
    void buildLayout();
    void nameForScreenReader();
    void orderTabs();
    void connectButtons();
    void watchSlotFolder();

    // The row of `slot` made to show what the slot list holds for it.
    void showSlot(int slot);

    SlotList slotList_;

    std::array<SkinPanel*, SlotCount> rowPanels_{};
    std::array<QPushButton*, SlotCount> slotButtons_{};
    std::array<QPushButton*, SlotCount> deleteButtons_{};
    ClickGuard* clickGuard_ = nullptr;
    QFileSystemWatcher* slotWatcher_ = nullptr;
    QTimer* refreshTimer_ = nullptr;
    QString lastUnreadReport_; // what the last refresh could not read
    friend void RefreshSlots();
    bool activated_ = false;
    bool closing_ = false;
    std::unique_ptr<TAboutBox> aboutBox_; // made the first time it is asked for
    Picture::ReadAhead background_; // read while the widgets are built
};

extern TForm1* Form1;

// Re-reads the ten slots into the slot list of Form1, which its rows show. A
// slot whose file exists is full, one whose file is gone empty; a title that
// cannot be read leaves its slot full with an empty title, and every other
// slot is still read. What could not be read is thrown afterwards as one
// error.
void RefreshSlots();

// The slot-window contract: create the window, hide the menu, hand it the
// path, run it modally, destroy it, show the menu and refresh.
void OpenMaker(const QString& path);
void OpenPlayer(const QString& path);
// The maker on a full slot, its crossword set up to be changed; a slot file
// that cannot be read whole is reported and opens nothing.
void OpenMakerToChange(const QString& path);
// «Кроссворд из списка слов» for an empty slot; «В конструктор» there opens
// the maker on its crossword as OpenMakerToChange does, and nothing is stored
// before the author saves.
void OpenListComposer(const QString& path);
