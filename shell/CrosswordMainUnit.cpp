#include "CrosswordMainUnit.h"

#include "About.h"
#include "ClickGuard.h"
#include "CrosswordExport.h"
#include "Crossword.h"
#include "CrosswordMakerUnit.h"
#include "CrosswordPlayerUnit.h"
#include "ErrorReport.h"
#include "ExchangeDialogs.h"
#include "ListComposeDialog.h"
#include "Picture.h"
#include "PrintDialogs.h"
#include "Product.h"
#include "Skin.h"
#include "SlotButton.h"
#include "SlotFile.h"
#include "SlotIdentity.h"
#include "TrashDialog.h"
#include "WinPath.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <functional>
#include <iterator>
#include <memory>

TForm1* Form1 = nullptr;

namespace {

const QString EmptySlotCaption = QStringLiteral("Пустой слот");
// Long enough to take a burst of changes (a save is a write and a rename) as
// one, short enough that the user sees it at once.
constexpr int RefreshDelayMs = 150;
// The area the background is stretched over.
constexpr QSize BackgroundArea(689, 395);
constexpr int RowTops[TForm1::SlotCount] = {39, 78, 117, 156, 194, 233, 272, 311, 349, 388};

QIcon redCross()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(214, 38, 38), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    return QIcon(pixmap);
}

template <typename Window>
void runSlotWindow(Window*& global, const QString& path, const std::function<void(Window&)>& prepare = {})
{
    // The window's constructor sets the global and runs its FormCreate.
    std::unique_ptr<Window> window(new Window);
    Form1->hide();
    window->FileToOpen = path;
    if (prepare)
        prepare(*window);
    window->exec();
    window.reset();
    global = nullptr;
    if (Form1->isClosing())
        return;
    Form1->show();
    Form1->clickGuard()->arm();
    RefreshSlots();
}

} // namespace

TForm1::TForm1()
{
    // The background decodes, and is scaled to its place, while the menu's
    // widgets are built.
    background_.start(QStringLiteral("DATA\\Images\\1.jpg"), BackgroundArea * devicePixelRatio());
    Form1 = this;
    buildLayout();
    nameForScreenReader();
    orderTabs();
    connectButtons();
    clickGuard_ = new ClickGuard(this);
    watchSlotFolder();

    guarded([this] { FormCreate(); });
}

void TForm1::buildLayout()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Product::windowTitle());
    Skin::fixedWindow(this, Qt::Window, {689, 453});
    setFont(Skin::timesFont(21, true));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(0, 33), BackgroundArea));
    Image1->setScaledContents(true);

    sPanel1 = new SkinPanel(this);
    sPanel1->setObjectName(QStringLiteral("sPanel1"));
    sPanel1->setGeometry(0, 0, 689, 33);
    sLabelFX1 = new SkinLabel(
        QStringLiteral("Выберите пустой слот для создания кроссворда или полный для его проведения"), sPanel1);
    sLabelFX1->setObjectName(QStringLiteral("sLabelFX1"));
    sLabelFX1->setGeometry(1, 1, 687, 31);
    sLabelFX1->setAlignment(Qt::AlignCenter);
    sLabelFX1->setFont(Skin::timesFont(20, false));

    const QIcon cross = redCross();
    for (int slot = 1; slot <= SlotCount; ++slot) {
        auto* row = new SkinPanel(this);
        row->setObjectName(QStringLiteral("sPanel%1").arg(slot + 1));
        row->setGeometry(6, RowTops[slot - 1], 673, 33);
        rowPanels_[slot - 1] = row;

        auto* slotButton = new SlotButton(EmptySlotCaption, row);
        slotButton->setObjectName(QStringLiteral("sButton%1").arg(slot));
        slotButton->setGeometry(1, 1, 526, 31);
        slotButtons_[slot - 1] = slotButton;

        auto* deleteButton = new SkinButton(QStringLiteral("Удалить"), row);
        deleteButton->setObjectName(QStringLiteral("sBitBtn%1").arg(slot));
        deleteButton->setGeometry(528, 1, 144, 31);
        deleteButton->setIcon(cross);
        deleteButtons_[slot - 1] = deleteButton;
    }

    sButton11 = new SkinButton(QStringLiteral("О программе..."), this);
    sButton11->setObjectName(QStringLiteral("sButton11"));
    sButton11->setGeometry(0, 428, 689, 25);
}

void TForm1::nameForScreenReader()
{
    const QString hint = QStringLiteral("Вы можете удалять уже ненужные кроссворды нажатием кнопки \"  Удалить\"");
    for (int slot = 1; slot <= SlotCount; ++slot) {
        QPushButton* deleteButton = deleteButtons_[slot - 1];
        deleteButton->setToolTip(hint);
        // Ten buttons all read "Удалить": the name says whose crossword goes.
        deleteButton->setAccessibleName(QStringLiteral("Удалить кроссворд из слота %1").arg(slot));
        deleteButton->setAccessibleDescription(hint);
        showSlot(slot);
    }
    sButton11->setAccessibleDescription(QStringLiteral("Версия программы и её разработчик"));
}

void TForm1::orderTabs()
{
    // The rows' tab order is that of their panels: slots 9 and 10 first, then
    // 1 to 8, then "О программе...". Within a row, slot button before delete.
    QList<QWidget*> order;
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 8})
        order << slotButtons_[slot - 1] << deleteButtons_[slot - 1];
    order << sButton11;
    for (int slot : {9, 10})
        order << slotButtons_[slot - 1] << deleteButtons_[slot - 1];
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TForm1::connectButtons()
{
    // Each button runs its own designed handler.
    using Handler = void (TForm1::*)();
    static constexpr Handler SlotClicks[]
        = {&TForm1::sButton1Click, &TForm1::sButton2Click, &TForm1::sButton3Click, &TForm1::sButton4Click,
           &TForm1::sButton5Click, &TForm1::sButton6Click, &TForm1::sButton7Click, &TForm1::sButton8Click,
           &TForm1::sButton9Click, &TForm1::sButton10Click};
    static constexpr Handler DeleteClicks[]
        = {&TForm1::sBitBtn1Click, &TForm1::sBitBtn2Click, &TForm1::sBitBtn3Click, &TForm1::sBitBtn4Click,
           &TForm1::sBitBtn5Click, &TForm1::sBitBtn6Click, &TForm1::sBitBtn7Click, &TForm1::sBitBtn8Click,
           &TForm1::sBitBtn9Click, &TForm1::sBitBtn10Click};
    static_assert(std::size(SlotClicks) == SlotCount && std::size(DeleteClicks) == SlotCount);

    for (int slot = 1; slot <= SlotCount; ++slot) {
        auto* slotButton = static_cast<SlotButton*>(slotButtons_[slot - 1]);
        const Handler slotClick = SlotClicks[slot - 1];
        connect(slotButton, &QPushButton::clicked, this, [this, slotClick] { guarded([&] { (this->*slotClick)(); }); });
        connect(slotButton, &SlotButton::menuRequested, this,
                [this, slot](const QPoint& globalPos, bool byKeyboard) { showSlotMenu(slot, globalPos, byKeyboard); });

        const Handler deleteClick = DeleteClicks[slot - 1];
        connect(deleteButtons_[slot - 1], &QPushButton::clicked, this,
                [this, deleteClick] { guarded([&] { (this->*deleteClick)(); }); });
    }
    connect(&slotList_, &SlotList::slotChanged, this, [this](int slot) { guarded([&] { showSlot(slot); }); });
    connect(sButton11, &QPushButton::clicked, this, [this] { guarded([&] { sButton11Click(); }); });
}

void TForm1::watchSlotFolder()
{
    // Another program may fill, change or empty a slot while the menu shows
    // it (an import from a terminal, another copy of Grivlo on a shared
    // folder): the rows follow the folder, so that no row shown empty opens
    // the maker over a crossword.
    slotWatcher_ = new QFileSystemWatcher(this);
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(RefreshDelayMs);
    const auto changed = [this] { refreshTimer_->start(); };
    connect(slotWatcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(slotWatcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(refreshTimer_, &QTimer::timeout, this, [this] { guarded([this] { refreshFromDisk(); }); });
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
    if (AboutBox == aboutBox_.get())
        AboutBox = nullptr;
}

QString TForm1::slotCaption(int slot) const
{
    return slotList_.isFull(slot) ? slotList_.title(slot) : EmptySlotCaption;
}

void TForm1::showSlot(int slot)
{
    const bool full = slotList_.isFull(slot);
    deleteButtons_[slot - 1]->setEnabled(full);
    const QString title = slotCaption(slot);
    QString text = title;
    text.replace(QLatin1Char('&'), QStringLiteral("&&")); // a title is no mnemonic
    auto* button = static_cast<SlotButton*>(slotButton(slot));
    // The name tells the ten rows apart and carries the whole title, also
    // when the button shows only its start; so does the tooltip then. Qt
    // tells a screen reader of every name it is given, so a refresh that
    // finds the same title gives none.
    const QString name
        = QStringLiteral("Слот %1: ").arg(slot) + (title.trimmed().isEmpty() ? QStringLiteral("без названия") : title);
    if (button->accessibleName() != name)
        button->setAccessibleName(name);
    button->setText(text);
    // What else the slot offers lives in its context menu, which nothing on
    // screen shows: the hint says where, for the mouse and for the keys.
    const QString more = full
        ? QStringLiteral("Печать, PDF, веб-страница, ipuz и «Изменить в конструкторе» — в контекстном меню слота")
        : QStringLiteral("Импорт из ipuz — в контекстном меню слота");
    const QString keys = QStringLiteral(": правый щелчок, клавиша Menu или Shift+F10");
    if (button->accessibleDescription() != more + keys)
        button->setAccessibleDescription(more + keys);
    button->setToolTip((button->isCaptionCut() ? title + u'\n' : QString()) + more + keys);
}

void TForm1::FormCreate()
{
    Image1->setPixmap(background_.take(QStringLiteral("DATA\\Images\\1.jpg"), BackgroundArea * devicePixelRatio()));
    RefreshSlots();
}

void TForm1::FormActivate()
{
    slotButtons_[0]->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // At start-up the focus goes to the first slot; when a window over the
    // menu closes, it returns to the button that had it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        guarded([this] { FormActivate(); });
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Back from another window (a file manager, a terminal, another
        // Grivlo): a change the watch could not see (a network folder) shows
        // now. Not inside the activation itself: a report is a modal box.
        if (refreshTimer_)
            refreshTimer_->start(0);
    }
}

void TForm1::watchSlots(const QStringList& slotFiles)
{
    // The folder tells of files that come, go or are renamed over; each
    // slot file of a change in place.
    QStringList paths;
    const QStringList folders
        = WinPath::resolveAll({QStringLiteral("DATA\\CROSSWORDS"), QStringLiteral("DATA")});
    const QFileInfo folder(folders.at(0));
    const QFileInfo data(folders.at(1));
    if (folder.isDir())
        paths << folder.absoluteFilePath();
    else if (data.isDir()) // CROSSWORDS/ may yet be made
        paths << data.absoluteFilePath();
    for (const QString& slotFile : slotFiles) {
        const QFileInfo file(slotFile);
        if (file.isFile())
            paths << file.absoluteFilePath();
    }
    const QStringList watched = slotWatcher_->files() + slotWatcher_->directories();
    if (QSet<QString>(watched.begin(), watched.end()) == QSet<QString>(paths.begin(), paths.end()))
        return;
    if (!watched.isEmpty())
        slotWatcher_->removePaths(watched);
    if (!paths.isEmpty())
        slotWatcher_->addPaths(paths);
}

void TForm1::refreshFromDisk()
{
    refreshTimer_->setInterval(RefreshDelayMs);
    // Hidden behind a slot window, or under a dialog or a menu of its own:
    // the refresh that follows them reads the slots; until then nothing
    // moves under the user's hand.
    if (!isVisible() || closing_)
        return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        refreshTimer_->start();
        return;
    }
    const QString reportedBefore = lastUnreadReport_;
    try {
        RefreshSlots();
    } catch (const GrivloError& error) {
        // A slot that cannot be read is told of once, not at every change
        // of its folder.
        if (error.message() != reportedBefore)
            throw;
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    closing_ = true;
    event->accept();
    QCoreApplication::quit();
}

QMenu* TForm1::showSlotMenu(int slot, const QPoint& globalPos, bool byKeyboard)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("slotMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // An action opens windows and dialogs of its own: it runs once the menu
    // has closed, not inside the menu's handling of the click.
    const auto add = [this, menu](const QString& text, const QString& name, std::function<void()> handler) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        connect(
            action, &QAction::triggered, this, [handler = std::move(handler)] { guarded(handler); },
            Qt::QueuedConnection);
        return action;
    };
    if (isSlotFull(slot)) {
        menu->setDefaultAction(
            add(QStringLiteral("Открыть"), QStringLiteral("openAction"), [this, slot] { slotButtonClick(slot); }));
        add(QStringLiteral("Печать…"), QStringLiteral("printAction"),
            [this, slot] { PrintDialogs::printCrossword(this, SlotFile::readCrossword(SlotFile::slotPath(slot))); });
        // The answer key is an item of its own, beside the puzzle's, where a
        // user looks for it.
        for (const bool answers : {false, true}) {
            add(answers ? QStringLiteral("Сохранить ответы как PDF…") : QStringLiteral("Сохранить как PDF…"),
                answers ? QStringLiteral("saveAnswersPdfAction") : QStringLiteral("savePdfAction"), [this, slot, answers] {
                    const Crossword crossword
                        = SlotFile::readCrossword(SlotFile::slotPath(slot)); // a damaged file asks nothing
                    if (const auto choice = PrintDialogs::askPdfFile(this, crossword.title, answers))
                        CrosswordExport::exportCrossword(crossword, choice->path, {choice->answers});
                });
        }
        add(QStringLiteral("Сохранить как веб-страницу…"), QStringLiteral("webPageAction"), [this, slot] {
            ExchangeDialogs::exportSlot(this, slot, slotCaption(slot), QStringLiteral("Сохранить как веб-страницу"),
                                    QStringLiteral("html"));
        });
        add(QStringLiteral("Экспорт в ipuz…"), QStringLiteral("ipuzExportAction"), [this, slot] {
            ExchangeDialogs::exportSlot(this, slot, slotCaption(slot), QStringLiteral("Экспорт в ipuz"),
                                    QStringLiteral("ipuz"));
        });
        add(QStringLiteral("Изменить в конструкторе"), QStringLiteral("changeAction"),
            [slot] { OpenMakerToChange(SlotFile::slotPath(slot)); });
    } else {
        menu->setDefaultAction(
            add(QStringLiteral("Создать"), QStringLiteral("createAction"), [this, slot] { slotButtonClick(slot); }));
        add(QStringLiteral("Импорт из ipuz…"), QStringLiteral("ipuzImportAction"),
            [this, slot] { ExchangeDialogs::importSlot(this, slot); });
        add(QStringLiteral("Составить из списка слов…"), QStringLiteral("composeListAction"),
            [slot] { OpenListComposer(SlotFile::slotPath(slot)); });
    }
    menu->popup(globalPos);
    if (byKeyboard)
        menu->setActiveAction(menu->actions().constFirst());
    return menu;
}

void TForm1::slotButtonClick(int slot)
{
    const QString path = SlotFile::slotPath(slot);
    if (slotList_.opens(slot) == SlotList::Opens::Player)
        OpenPlayer(path);
    else
        OpenMaker(path);
}

void TForm1::deleteButtonClick(int slot)
{
    // To the desktop's trash, so that a mistaken delete can be undone; where
    // there is none, gone for good only when the user says so. A file that
    // stays (kept on «Нет», or one that cannot be removed) keeps its row
    // full: its slot must not open the maker over it.
    if (!TrashDialog::discard(WinPath::resolve(SlotFile::slotPath(slot)), slotCaption(slot))
        && WinPath::fileExists(SlotFile::slotPath(slot)))
        return;
    slotList_.setEmpty(slot);
}

void TForm1::sButton11Click()
{
    if (!AboutBox) {
        aboutBox_ = std::make_unique<TAboutBox>();
        AboutBox = aboutBox_.get();
    }
    AboutBox->exec();
}

void RefreshSlots()
{
    // Each empty slot would list the folder in search of its file in
    // another letter case: one listing serves all ten.
    QStringList slotPaths;
    for (int slot = 1; slot <= TForm1::SlotCount; ++slot)
        slotPaths << SlotFile::slotPath(slot);
    const QStringList slotFiles = WinPath::resolveAll(slotPaths);
    Form1->watchSlots(slotFiles);
    SlotList::Look look;
    for (int slot = 1; slot <= TForm1::SlotCount; ++slot) {
        SlotList::Found& found = look[size_t(slot - 1)];
        const QFileInfo file(slotFiles.at(slot - 1));
        // A folder of the slot's name is no crossword.
        found.exists = file.exists() && !file.isDir();
        if (!found.exists)
            continue;
        try {
            found.title = SlotFile::readSlotTitle(slotPaths.at(slot - 1));
        } catch (const GrivloError& error) {
            found.unreadBecause = ErrorReport::displayText(error.message());
        }
    }
    Form1->lastUnreadReport_ = Form1->slotList().refresh(look);
    if (!Form1->lastUnreadReport_.isEmpty())
        throw GrivloError(Form1->lastUnreadReport_);
}

void OpenMaker(const QString& path)
{
    // The author chose a slot shown empty: whatever is found there at the
    // save came meanwhile and is not replaced unasked.
    runSlotWindow<TForm2>(Form2, path, [](TForm2& maker) { maker.OpenedSlot = SlotIdentity(); });
}

void OpenMakerToChange(const QString& path)
{
    // What the slot holds is taken before it is read, so that a change made
    // between the two is seen at the save.
    const SlotIdentity opened = SlotIdentity::of(path);
    // Read whole before any window opens: a file the player could not load
    // gets the player's message and opens nothing.
    Crossword crossword = SlotFile::readCrossword(path);
    runSlotWindow<TForm2>(Form2, path, [&crossword, &opened](TForm2& maker) {
        maker.CrosswordToChange = std::move(crossword);
        maker.OpenedSlot = opened;
    });
}

void OpenListComposer(const QString& path)
{
    ListComposeDialog composer(Form1);
    if (composer.exec() != QDialog::Accepted || !composer.crossword())
        return;
    // The slot was chosen empty: should another Grivlo fill it meanwhile, the
    // maker's save asks before replacing it and offers an empty slot, so the
    // laid-out crossword is not lost here.
    Crossword crossword = *composer.crossword();
    runSlotWindow<TForm2>(Form2, path, [&crossword](TForm2& maker) {
        maker.CrosswordToChange = std::move(crossword);
        maker.OpenedSlot = SlotIdentity();
    });
}

void OpenPlayer(const QString& path)
{
    runSlotWindow(Form3, path);
}
