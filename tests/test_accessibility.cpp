#include "About.h"
#include "AnsiCodec.h"
#include "Crossword.h"
#include "CrosswordMainUnit.h"
#include "CrosswordMakerUnit.h"
#include "CrosswordPlayerUnit.h"
#include "LetterGrid.h"
#include "Skin.h"
#include "SlotButton.h"
#include "SlotFile.h"
#include "SpokenMessage.h"
#include "Startup.h"
#include "TestSupport.h"
#include "TestSupportUi.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <functional>
#include <memory>

using namespace CrosswordPlayerUnit;

namespace {

// What a screen reader reads of a control, through Qt's accessibility
// interfaces.
QString accessibleText(QObject* object, QAccessible::Text what)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(what) : QStringLiteral("<no accessible interface>");
}

QString nameOf(QObject* object)
{
    return accessibleText(object, QAccessible::Name);
}

QString descriptionOf(QObject* object)
{
    return accessibleText(object, QAccessible::Description);
}

// The accessibility events the program sends while it lives.
class EventLog
{
public:
    struct Event
    {
        QObject* object; // null for a letter cell that is not the edit box
        QAccessible::Event type;
        QString name; // of what the event is about, when it came
        QAccessible::Role role;
    };

    EventLog()
    {
        current = this;
        // As when a screen reader listens: Qt sends no event otherwise.
        platformAccessibility()->setActive(true);
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            QAccessibleInterface* iface = event->accessibleInterface();
            const QString name = iface ? iface->text(QAccessible::Name) : QString();
            current->events.append({event->object(), event->type(), name, iface ? iface->role() : QAccessible::NoRole});
        });
    }
    ~EventLog()
    {
        QAccessible::installUpdateHandler(nullptr);
        platformAccessibility()->setActive(false);
        current = nullptr;
    }

    QList<Event> of(QObject* object) const
    {
        QList<Event> result;
        for (const Event& event : events) {
            if (event.object == object)
                result.append(event);
        }
        return result;
    }
    bool has(QObject* object, QAccessible::Event type) const
    {
        const QList<Event> ofObject = of(object);
        return std::any_of(ofObject.cbegin(), ofObject.cend(), [type](const Event& e) { return e.type == type; });
    }
    qsizetype count(QAccessible::Event type) const
    {
        return std::count_if(events.cbegin(), events.cend(), [type](const Event& e) { return e.type == type; });
    }
    // The names of what events of one type were about, other than `except`.
    QStringList namesOf(QAccessible::Event type, QObject* except = nullptr) const
    {
        QStringList names;
        for (const Event& event : events) {
            if (event.type == type && (!except || event.object != except))
                names << event.name;
        }
        names.sort();
        return names;
    }

    QList<QAccessible::Role> rolesOf(QAccessible::Event type) const
    {
        QList<QAccessible::Role> roles;
        for (const Event& event : events) {
            if (event.type == type)
                roles << event.role;
        }
        return roles;
    }

    QList<Event> events;

private:
    static QPlatformAccessibility* platformAccessibility()
    {
        QPlatformAccessibility* accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (!accessibility)
            qFatal("The platform offers no accessibility");
        return accessibility;
    }
    static inline EventLog* current = nullptr;
};

enum class Window { Menu, About, Maker, Player };

std::unique_ptr<QWidget> makeWindow(Window window)
{
    switch (window) {
    case Window::Menu:
        return std::make_unique<TForm1>();
    case Window::About:
        return std::make_unique<TAboutBox>();
    case Window::Maker:
        return std::make_unique<TForm2>();
    case Window::Player:
        return std::make_unique<TForm3>();
    }
    return nullptr;
}

// Every control of a window that the Tab key can reach, as the
// accessibility tree shows them (the letter grid left out: its cells are
// edit boxes of their own, named by the grid).
void collectFocusable(QAccessibleInterface* iface, QList<QAccessibleInterface*>& found)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child || qobject_cast<LetterGrid*>(child->object()))
            continue;
        const QWidget* widget = qobject_cast<QWidget*>(child->object());
        if (widget && (widget->focusPolicy() & Qt::TabFocus))
            found.append(child);
        collectFocusable(child, found);
    }
}

bool hasLetters(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

QByteArray slotText(const QString& title, const QString& words)
{
    return scrambled(AnsiCodec::encode(title + QStringLiteral("\r\n") + words));
}

// Stores `words` (the sizes, then the word blocks) in slot 4 under the title
// "T" and loads it into `player` as its timer would.
void loadIntoPlayer(TForm3& player, const QString& words)
{
    writeBytes(slotFileOnDisk(4), slotText(QStringLiteral("T"), words));
    player.FileToOpen = QStringLiteral("DATA\\CROSSWORDS\\Crossword4.txt");
    player.Timer1Timer();
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

    CollectedReports reports;

private slots:
    void initTestCase() { Startup::prepare(*qApp); }

    void init() { reports.clear(); }

    void names_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description"); // empty: not checked

        const QString hint = QStringLiteral("Вы можете удалять уже ненужные кроссворды нажатием кнопки \"  Удалить\"");
        QTest::newRow("menu: empty slot 1") << Window::Menu << "sButton1" << "Слот 1: Пустой слот" << "";
        QTest::newRow("menu: empty slot 10") << Window::Menu << "sButton10" << "Слот 10: Пустой слот" << "";
        QTest::newRow("menu: delete 3") << Window::Menu << "sBitBtn3" << "Удалить кроссворд из слота 3" << hint;
        QTest::newRow("menu: delete 10") << Window::Menu << "sBitBtn10" << "Удалить кроссворд из слота 10" << hint;
        QTest::newRow("menu: about") << Window::Menu << "sButton11" << "О программе..." << "";
        QTest::newRow("about: back") << Window::About << "OKButton" << "Назад" << "";
        QTest::newRow("maker: word box") << Window::Maker << "sEdit1" << "Слово из отмеченных клеток" << "";
        QTest::newRow("maker: clue box") << Window::Maker << "sEdit2" << "Подсказка" << "";
        QTest::newRow("maker: >>") << Window::Maker << "sButton17" << "Добавить слово" << "";
        QTest::newRow("maker: stage 1") << Window::Maker << "sButton11" << "Создать основу" << "Этап 1 из 3";
        QTest::newRow("maker: stage 2") << Window::Maker << "sButton12" << "Заполнить основу" << "Этап 2 из 3";
        QTest::newRow("maker: stage 3") << Window::Maker << "sButton13" << "Готово! (Выход)" << "Этап 3 из 3";
        QTest::newRow("maker: marker 1") << Window::Maker << "sButton14" << "Этап 1 из 3" << "";
        QTest::newRow("maker: marker 3") << Window::Maker << "sButton16" << "Этап 3 из 3" << "";
        QTest::newRow("maker: help") << Window::Maker << "sMemo1" << "Помощь" << "";
        QTest::newRow("maker: word list") << Window::Maker << "sListBox1" << "Добавленные слова" << "";
        QTest::newRow("player: check") << Window::Player << "sButton18" << "Проверить" << "";
        QTest::newRow("player: clear") << Window::Player << "sButton21" << "Очистить" << "";
        QTest::newRow("player: colours") << Window::Player << "sButton2" << "Убрать цвета" << "";
        QTest::newRow("player: menu") << Window::Player << "sButton22" << "В главное меню" << "";
        QTest::newRow("player: marker of check") << Window::Player << "sButton19" << "Указатель кнопки «Проверить»" << "";
        QTest::newRow("player: marker of menu") << Window::Player << "sButton23" << "Указатель кнопки «В главное меню»"
                                                << "";
        QTest::newRow("player: clues") << Window::Player << "sMemo3" << "Вопросы" << "";
        QTest::newRow("player: help") << Window::Player << "sMemo2" << "Помощь" << "";
    }
    void names()
    {
        QFETCH(Window, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        TempWorkspace ws;
        const std::unique_ptr<QWidget> form = makeWindow(window);
        QWidget* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(nameOf(widget), name);
        if (!description.isEmpty())
            QCOMPARE(descriptionOf(widget), description);
    }

    // Whatever Tab reaches has a name made of words, and a button's name
    // holds what the button shows, unless it shows a mere symbol.
    void everyControlHasAName_data()
    {
        QTest::addColumn<Window>("window");
        QTest::newRow("main menu") << Window::Menu;
        QTest::newRow("About box") << Window::About;
        QTest::newRow("maker") << Window::Maker;
        QTest::newRow("player") << Window::Player;
    }
    void everyControlHasAName()
    {
        QFETCH(Window, window);
        TempWorkspace ws;
        const std::unique_ptr<QWidget> form = makeWindow(window);
        QList<QAccessibleInterface*> controls;
        collectFocusable(QAccessible::queryAccessibleInterface(form.get()), controls);
        QVERIFY(!controls.isEmpty());
        for (QAccessibleInterface* control : controls) {
            const QString name = control->text(QAccessible::Name);
            const QString what = control->object()->objectName() + QStringLiteral(": «") + name + QStringLiteral("»");
            QVERIFY2(hasLetters(name), qPrintable(what));
            if (const auto* button = qobject_cast<QAbstractButton*>(control->object())) {
                const QString caption = shownText(button);
                if (hasLetters(caption))
                    QVERIFY2(name.contains(caption), qPrintable(what));
            }
        }
    }

    void slotNamesFollowTheCaption()
    {
        TempWorkspace ws;
        writeBytes(slotFileOnDisk(3), slotText(QStringLiteral("Кошки & мышки"), QStringLiteral("3 2\r\n0\r\n")));
        writeBytes(slotFileOnDisk(5), slotText(QString(), QStringLiteral("3 2\r\n0\r\n")));
        TForm1 menu;
        QCOMPARE(nameOf(menu.slotButton(3)), QStringLiteral("Слот 3: Кошки & мышки"));
        QCOMPARE(nameOf(menu.slotButton(5)), QStringLiteral("Слот 5: без названия"));
        QCOMPARE(nameOf(menu.slotButton(4)), QStringLiteral("Слот 4: Пустой слот"));

        EventLog log;
        menu.deleteButtonClick(3);
        QCOMPARE(nameOf(menu.slotButton(3)), QStringLiteral("Слот 3: Пустой слот"));
        QVERIFY(log.has(menu.slotButton(3), QAccessible::NameChanged));

        writeBytes(slotFileOnDisk(3), slotText(QStringLiteral("Новый"), QStringLiteral("3 2\r\n0\r\n")));
        log.events.clear();
        RefreshSlots();
        QCOMPARE(nameOf(menu.slotButton(3)), QStringLiteral("Слот 3: Новый"));
        QVERIFY(log.has(menu.slotButton(3), QAccessible::NameChanged));
        // A refresh that finds the same titles tells no one of a change.
        QVERIFY(log.of(menu.slotButton(5)).isEmpty());
        QVERIFY(reports.isEmpty());
    }

    // A title wider than its button shows its start, cut with "…"; the whole
    // title is the tooltip and in the name. A title that fits is shown whole,
    // "&" as itself, with no tooltip.
    void longTitlesShowTheirStart_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << "Кошки & мышки" << false;
        QTest::newRow("long") << QStringLiteral("Очень длинное название кроссворда про всё на свете и ещё немного о разном")
                              << true;
        QTest::newRow("long, with &") << QStringLiteral("Том & Джерри: длинное название кроссворда про кошек, мышей и сыр")
                                      << true;
    }
    void longTitlesShowTheirStart()
    {
        QFETCH(QString, title);
        QFETCH(bool, cut);
        TempWorkspace ws;
        TForm1 menu;
        menu.slotList().setFull(2, title);
        auto* button = qobject_cast<SlotButton*>(menu.slotButton(2));
        QVERIFY(button);
        QCOMPARE(shownText(menu.slotButton(2)), title);
        QCOMPARE(nameOf(button), QStringLiteral("Слот 2: ") + title);
        const QString shown = button->shownCaption();
        QCOMPARE(button->isCaptionCut(), cut);
        if (cut) {
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            QVERIFY2(title.startsWith(shown.chopped(1)), qPrintable(shown));
            QVERIFY(shown.size() > 20); // the room is used, not given up
            // The whole title first, then where the slot's other actions are.
            QVERIFY2(button->toolTip().startsWith(title + u'\n'), qPrintable(button->toolTip()));
        } else {
            QCOMPARE(shown, title);
            QVERIFY2(!button->toolTip().contains(title), qPrintable(button->toolTip()));
        }
        QVERIFY2(button->toolTip().endsWith(QStringLiteral("в контекстном меню слота: правый щелчок, клавиша Menu или Shift+F10")),
                 qPrintable(button->toolTip()));
        QVERIFY(button->fontMetrics().horizontalAdvance(shown) < button->width());

        // What is painted is what shownCaption says: the start of the title.
        button->show();
        const QImage painted = button->grab().toImage();
        SlotButton reference(QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&")), button->parentWidget());
        reference.setGeometry(button->geometry());
        QVERIFY(!reference.isCaptionCut());
        QCOMPARE(painted, reference.grab().toImage());
    }

    // Every label of the About box is whole on its panel; the e-mail address
    // was cut at its end.
    void aboutLabelsAreWhole()
    {
        TAboutBox about;
        for (QLabel* label : {about.ProductName, about.Version, about.Developer, about.Label1}) {
            const QString what = label->objectName() + QStringLiteral(": ") + label->text();
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(what));
            QVERIFY2(label->geometry().right() < about.sPanel1->width(), qPrintable(what));
        }
        QCOMPARE(about.Label1->pos(), QPoint(146, 76));
        QVERIFY(about.Label1->width() >= 333);
    }

    void checkSummaryCountsInRussian_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("summary");
        QTest::newRow("0") << 0 << 8 << "Верно 0 слов из 8";
        QTest::newRow("1") << 1 << 1 << "Верно 1 слово из 1";
        QTest::newRow("2") << 2 << 8 << "Верно 2 слова из 8";
        QTest::newRow("4") << 4 << 8 << "Верно 4 слова из 8";
        QTest::newRow("5") << 5 << 8 << "Верно 5 слов из 8";
        QTest::newRow("11") << 11 << 30 << "Верно 11 слов из 30";
        QTest::newRow("12") << 12 << 30 << "Верно 12 слов из 30";
        QTest::newRow("14") << 14 << 30 << "Верно 14 слов из 30";
        QTest::newRow("21") << 21 << 30 << "Верно 21 слово из 30";
        QTest::newRow("22") << 22 << 30 << "Верно 22 слова из 30";
        QTest::newRow("25") << 25 << 30 << "Верно 25 слов из 30";
        QTest::newRow("101") << 101 << 200 << "Верно 101 слово из 200";
        QTest::newRow("111") << 111 << 200 << "Верно 111 слов из 200";
        QTest::newRow("112") << 112 << 200 << "Верно 112 слов из 200";
        QTest::newRow("1001") << 1001 << 2000 << "Верно 1001 слово из 2000";
    }
    void checkSummaryCountsInRussian()
    {
        QFETCH(int, right);
        QFETCH(int, total);
        QFETCH(QString, summary);
        QCOMPARE(checkSummary(right, total), summary);
    }

    // The count follows the check's own judgement, without a window.
    void rightWordCountJudgesAsTheColours_data()
    {
        QTest::addColumn<QStringList>("typed"); // the text of cells 0, 1, 2
        QTest::addColumn<int>("right");
        // Words: 0 1 = "КО"; 1 2 = "ОТ"; no cells = ""; 0 and a cell that does
        // not exist (7) = "К".
        QTest::newRow("all right") << QStringList{"К", "О", "Т"} << 4;
        QTest::newRow("one letter wrong spoils both crossing words") << QStringList{"К", "А", "Т"} << 2;
        QTest::newRow("letter case counts") << QStringList{"к", "О", "Т"} << 2;
        QTest::newRow("all empty") << QStringList{"", "", ""} << 1;
    }
    void rightWordCountJudgesAsTheColours()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, right);
        WordList words(4);
        words[0].Cells = {XY{0}, XY{1}};
        words[0].Word = QStringLiteral("КО");
        words[1].Cells = {XY{1}, XY{2}};
        words[1].Word = QStringLiteral("ОТ");
        words[3].Cells = {XY{0}, XY{7}};
        words[3].Word = QStringLiteral("К");
        GridLetters cells;
        for (const QString& letter : typed)
            cells.setLetter(cells.append(true), letter);
        QCOMPARE(rightWordCount(words, cells), qsizetype(right));
        // The count and the colours are one judgement.
        const std::map<qint32, bool> verdicts = AnswerCheck::cellVerdicts(words, cells);
        QCOMPARE(verdicts.at(0), isWordRight(words[3], cells));
        QCOMPARE(verdicts.at(2), isWordRight(words[1], cells));
    }

    // Entering a word, a screen reader hears its clue once, as a
    // notification: the clue box's selection changes no text selection,
    // which Orca would read out again («1) … выделен», «… не выделен»).
    void enteringAWordSaysItsClueOnce()
    {
        TempWorkspace ws;
        TForm3 player;
        loadIntoPlayer(player, QStringLiteral("2 1\r\n"
                                              "2\r\n"
                                              "1\r\n0\r\nA\r\nпервый\r\n"
                                              "1\r\n1\r\nB\r\nвторой\r\n"));
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));
        player.show();
        QVERIFY(QTest::qWaitForWindowActive(&player));
        EventLog log;
        player.CompList.cellOrNull(0)->focusByProgram();
        player.CompList.cellOrNull(1)->focusByProgram();
        QCOMPARE(log.namesOf(QAccessible::ObjectShow), (QStringList{QStringLiteral("1) первый"), QStringLiteral("2) второй")}));
        QCOMPARE(log.rolesOf(QAccessible::ObjectShow),
                 (QList<QAccessible::Role>{QAccessible::Notification, QAccessible::Notification}));
        QVERIFY(!log.has(player.sMemo3, QAccessible::TextSelectionChanged));
        QVERIFY(player.sMemo3->textCursor().selectedText().isEmpty());
    }

    // After «Проверить» a screen reader hears how many words are right, from
    // one event, and nothing on screen but the letters' colours changes.
    void checkIsAnnounced()
    {
        TempWorkspace ws;
        // Two words on a 2 x 1 grid: the first with an empty answer is right
        // while its cell is empty, the second wants "A".
        TForm3 player;
        loadIntoPlayer(player, QStringLiteral("2 1\r\n"
                                              "2\r\n"
                                              "1\r\n0\r\n\r\nпервый\r\n"
                                              "1\r\n1\r\nA\r\nвторой\r\n"));
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));
        QCOMPARE(player.Words.size(), 2);

        const QString caption = player.sButton18->text();
        const QString toolTip = player.sButton18->toolTip();
        EventLog log;
        player.sButton18Click();
        // One event outside the grid, whose cells each tell their new verdict,
        // and the count spoken as a notification coming into view.
        QCOMPARE(log.namesOf(QAccessible::DescriptionChanged, player.sButton18),
                 (QStringList{QStringLiteral("Клетка: столбец 1, ряд 1; начало слова 1"),
                              QStringLiteral("Клетка: столбец 2, ряд 1; начало слова 2")}));
        QCOMPARE(log.of(player.sButton18).size(), 1);
        QCOMPARE(log.of(player.sButton18).first().type, QAccessible::DescriptionChanged);
        QCOMPARE(descriptionOf(player.sButton18), QStringLiteral("Верно 1 слово из 2"));
        QCOMPARE(log.namesOf(QAccessible::ObjectShow), QStringList{QStringLiteral("Верно 1 слово из 2")});
        QCOMPARE(log.rolesOf(QAccessible::ObjectShow), QList<QAccessible::Role>{QAccessible::Notification});
        QCOMPARE(SpokenMessage::last(&player), QStringLiteral("Верно 1 слово из 2"));
        QCOMPARE(nameOf(player.sButton18), QStringLiteral("Проверить"));
        QCOMPARE(player.sButton18->text(), caption);
        QCOMPARE(player.sButton18->toolTip(), toolTip);

        // Each press is spoken anew, even with the same count.
        log.events.clear();
        player.sButton18Click();
        QCOMPARE(log.count(QAccessible::DescriptionChanged), 1);
        QCOMPARE(log.namesOf(QAccessible::ObjectShow), QStringList{QStringLiteral("Верно 1 слово из 2")});
        QCOMPARE(descriptionOf(player.sButton18), QStringLiteral("Верно 1 слово из 2"));

        player.letters.setLetter(1, QStringLiteral("A"));
        player.sButton18Click();
        QCOMPARE(descriptionOf(player.sButton18), QStringLiteral("Верно 2 слова из 2"));
    }

    // What a screen reader finds in the player's grid, and how the check is
    // told cell by cell: each word cell says the verdict of the word that
    // colours it, and «Очистить» and «Убрать цвета» take the verdicts and the
    // count away with the colours.
    void checkIsSpokenPerCell_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::newRow("Очистить") << "sButton21";
        QTest::newRow("Убрать цвета") << "sButton2";
    }
    void checkIsSpokenPerCell()
    {
        QFETCH(QString, tool);
        TempWorkspace ws;
        // Four cells in a row, the last of no word; КО across cells 0 and 1,
        // ОТ across 1 and 2.
        TForm3 player;
        loadIntoPlayer(player, QStringLiteral("4 1\r\n"
                                              "2\r\n"
                                              "2\r\n0\r\n1\r\nКО\r\nпервый\r\n"
                                              "2\r\n1\r\n2\r\nОТ\r\nвторой\r\n"));
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));

        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(player.gridCanvas()->cellLayer());
        QVERIFY(grid);
        const auto children = [grid](QAccessible::Role role, QAccessible::Text what) {
            QStringList texts;
            for (int i = 0; i < grid->childCount(); ++i) {
                if (grid->child(i)->role() == role)
                    texts << grid->child(i)->text(what);
            }
            return texts;
        };
        // Each number just before its cell; the hidden cell is not there.
        QStringList names;
        for (int i = 0; i < grid->childCount(); ++i)
            names << grid->child(i)->text(QAccessible::Name);
        const QString first = QStringLiteral("Клетка: столбец 1, ряд 1; начало слова 1");
        const QString second = QStringLiteral("Клетка: столбец 2, ряд 1; начало слова 2");
        const QString third = QStringLiteral("Клетка: столбец 3, ряд 1");
        QCOMPARE(names, (QStringList{QStringLiteral("Слово 1"), first, QStringLiteral("Слово 2"), second, third}));
        for (int i : {0, 2}) {
            QCOMPARE(grid->child(i)->role(), QAccessible::StaticText);
            QVERIFY(!grid->child(i)->state().focusable);
        }
        QCOMPARE(children(QAccessible::EditableText, QAccessible::Description), (QStringList{"", "", ""}));

        const QString hint = descriptionOf(player.sButton18);
        player.letters.setLetter(0, QStringLiteral("К"));
        player.letters.setLetter(1, QStringLiteral("О"));
        player.letters.setLetter(2, QStringLiteral("Ж"));
        EventLog log;
        player.sButton18->click();
        // The shared cell is red with the later word, and says so.
        QCOMPARE(children(QAccessible::EditableText, QAccessible::Description),
                 (QStringList{"верно", "неверно", "неверно"}));
        QCOMPARE(descriptionOf(player.sButton18), QStringLiteral("Верно 1 слово из 2"));
        QCOMPARE(log.namesOf(QAccessible::DescriptionChanged, player.sButton18), (QStringList{first, second, third}));

        log.events.clear();
        player.findChild<QPushButton*>(tool)->click();
        QCOMPARE(children(QAccessible::EditableText, QAccessible::Description), (QStringList{"", "", ""}));
        QCOMPARE(descriptionOf(player.sButton18), hint);
        QCOMPARE(log.namesOf(QAccessible::DescriptionChanged),
                 (QStringList{first, second, third, QStringLiteral("Проверить")}));
        QVERIFY(reports.isEmpty());
    }

    // A screen reader takes a frame for a window and ignores the focus in a
    // window that is not active: each window is the one frame or dialog,
    // with its title, and its panels are panels (groupings), never frames.
    void windowsAreTheOnlyFrames_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::newRow("menu") << Window::Menu << QAccessible::Window;
        QTest::newRow("about") << Window::About << QAccessible::Dialog;
        QTest::newRow("maker") << Window::Maker << QAccessible::Dialog;
        QTest::newRow("player") << Window::Player << QAccessible::Dialog;
    }
    void windowsAreTheOnlyFrames()
    {
        QFETCH(Window, window);
        QFETCH(QAccessible::Role, role);
        TempWorkspace ws;
        const std::unique_ptr<QWidget> form = makeWindow(window);
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(form.get());
        QCOMPARE(top->role(), role);
        QCOMPARE(top->text(QAccessible::Name), form->windowTitle());
        QStringList frames;
        int panels = 0;
        const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface* child = node->child(i);
                if (!child)
                    continue;
                const QAccessible::Role r = child->role();
                if (r == QAccessible::Border || r == QAccessible::Window || r == QAccessible::Dialog)
                    frames << (child->object() ? child->object()->objectName() : child->text(QAccessible::Name));
                if (qobject_cast<SkinPanel*>(child->object())) {
                    QCOMPARE(r, QAccessible::Grouping);
                    ++panels;
                }
                walk(child);
            }
        };
        walk(top);
        QVERIFY2(frames.isEmpty(), qPrintable(frames.join(QStringLiteral(", "))));
        if (window != Window::About)
            QVERIFY(panels > 0);
    }

    // The focus moves from cell to cell as from control to control: each cell
    // is an object of its own that takes the focus, told after whatever Qt
    // says of the edit box, and moving on tells of no text of a cell removed
    // or inserted.
    void cellsTakeTheFocusThemselves()
    {
        QWidget window;
        auto* before = new QPushButton(QStringLiteral("До"), &window);
        auto* grid = new LetterGrid(&window);
        grid->move(0, 40);
        for (int column = 0; column < 3; ++column)
            grid->addCell(QPoint(column * 35, 0), true);
        grid->letters()->setLetter(0, QStringLiteral("К"));
        grid->letters()->setLetter(1, QStringLiteral("О"));
        grid->setArrowsMoveBetweenCells(true);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::OtherFocusReason);
        QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(grid->cellLayer());
        QCOMPARE(cells->childCount(), 3);

        EventLog log;
        const auto lastFocus = [&log] {
            for (qsizetype i = log.events.size() - 1; i >= 0; --i) {
                if (log.events.at(i).type == QAccessible::Focus)
                    return log.events.at(i);
            }
            return EventLog::Event{nullptr, QAccessible::Focus, QStringLiteral("<none>"), QAccessible::NoRole};
        };
        const auto cellTextEvents = [&log] {
            return std::count_if(log.events.cbegin(), log.events.cend(), [](const EventLog::Event& e) {
                return !e.object
                    && (e.type == QAccessible::TextRemoved || e.type == QAccessible::TextInserted
                        || e.type == QAccessible::TextUpdated);
            });
        };
        QTest::keyClick(before, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(lastFocus().name, QStringLiteral("Клетка: столбец 1, ряд 1"));
        QCOMPARE(lastFocus().object, nullptr);
        QCOMPARE(lastFocus().role, QAccessible::EditableText);
        QCOMPARE(cells->focusChild(), cells->child(0));
        QCOMPARE(cells->child(0)->text(QAccessible::Value), QStringLiteral("К"));
        // The edit box that moves from cell to cell does not pass for one: no
        // name, no focus, no selection of the letter it shows to tell of.
        QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(grid->editor());
        QVERIFY(grid->editor()->hasFocus());
        QVERIFY(grid->editor()->hasSelectedText());
        QCOMPARE(editor->text(QAccessible::Name), QString());
        QVERIFY(!editor->state().focused);
        QCOMPARE(editor->textInterface()->selectionCount(), 0);

        QTest::keyClick(grid->editor(), Qt::Key_Right);
        QCOMPARE(lastFocus().name, QStringLiteral("Клетка: столбец 2, ряд 1"));
        QCOMPARE(lastFocus().object, nullptr);
        QVERIFY(cells->child(1)->state().focused);
        QVERIFY(!cells->child(0)->state().focused);
        QTest::keyClick(grid->editor(), Qt::Key_Tab);
        QCOMPARE(lastFocus().name, QStringLiteral("Клетка: столбец 3, ряд 1"));
        QCOMPARE(cellTextEvents(), 0);
        QCOMPARE(cells->child(0)->text(QAccessible::Value), QStringLiteral("К"));
        QCOMPARE(cells->child(1)->text(QAccessible::Value), QStringLiteral("О"));

        // A letter typed is the cell's own change.
        QTest::keyClick(grid->editor(), Qt::Key_A);
        QCOMPARE(cells->child(2)->text(QAccessible::Value), QStringLiteral("a"));
        QCOMPARE(cellTextEvents(), 1);
    }

    // What a change in the maker tells a screen reader: the word box's new
    // text when a mark is taken back, the list's rows when a word leaves it,
    // and the word that then has the list's focus.
    void changesInTheMakerAreHeard()
    {
        TempWorkspace ws;
        writeBytes(slotFileOnDisk(3), slotText(QStringLiteral("T"), QStringLiteral("2 1\r\n"
                                                                                  "2\r\n"
                                                                                  "1\r\n0\r\nД\r\nпервый\r\n"
                                                                                  "1\r\n1\r\nА\r\nвторой\r\n")));
        TForm2 maker;
        maker.FileToOpen = QStringLiteral("DATA\\CROSSWORDS\\Crossword3.txt");
        maker.CrosswordToChange = SlotFile::readCrossword(maker.FileToOpen);
        maker.show();
        QTRY_VERIFY(maker.sButton12->isEnabled());
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));
        maker.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&maker));

        maker.CompList.cellOrNull(0)->focusByProgram();
        QTest::keyClick(maker.windowHandle(), Qt::Key_Menu); // marks the cell
        QTest::keyClick(maker.windowHandle(), Qt::Key_Menu);
        QCOMPARE(maker.sEdit1->text(), QStringLiteral("ДД"));
        EventLog log;
        QTest::keyClick(maker.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(log.has(maker.sEdit1, QAccessible::TextUpdated));
        QCOMPARE(accessibleText(maker.sEdit1, QAccessible::Value), QStringLiteral("Д"));

        log.events.clear();
        maker.sListBox1->setFocus();
        maker.sListBox1->setCurrentRow(0);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(maker.sListBox1);
        QCOMPARE(list->childCount(), 2);
        QTest::keyClick(maker.windowHandle(), Qt::Key_Delete);
        QVERIFY(log.has(maker.sListBox1, QAccessible::TableModelChanged));
        QCOMPARE(list->childCount(), 1);
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("А"));
        QVERIFY(list->child(0)->state().focused);
        QVERIFY(reports.isEmpty());
        maker.close();
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
