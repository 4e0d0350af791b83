#include "About.h"
#include "AnsiCodec.h"
#include "CrosswordMainUnit.h"
#include "CrosswordMakerUnit.h"
#include "CrosswordPlayerUnit.h"
#include "ErrorReport.h"
#include "SlotButton.h"
#include "Startup.h"
#include "TestSupport.h"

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
        QObject* object;
        QAccessible::Event type;
    };

    EventLog()
    {
        current = this;
        // As when a screen reader listens: Qt sends no event otherwise.
        platformAccessibility()->setActive(true);
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            current->events.append({event->object(), event->type()});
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
        const QList<Event> events = of(object);
        return std::any_of(events.cbegin(), events.cend(), [type](const Event& e) { return e.type == type; });
    }
    qsizetype count(QAccessible::Event type) const
    {
        return std::count_if(events.cbegin(), events.cend(), [type](const Event& e) { return e.type == type; });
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
// accessibility tree shows them (the letter cells left out: they are no
// control of their own).
void collectFocusable(QAccessibleInterface* iface, QList<QAccessibleInterface*>& found)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child || qobject_cast<LetterCell*>(child->object()))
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

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

    QStringList reports;

private slots:
    void initTestCase()
    {
        Startup::prepare(*qApp);
        ErrorReport::setTestSink([this](const QString& message) { reports << message; });
    }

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
                const QString caption = button->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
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
        menu.setSlotCaption(2, title);
        auto* button = qobject_cast<SlotButton*>(menu.slotButton(2));
        QVERIFY(button);
        QCOMPARE(menu.slotCaption(2), title);
        QCOMPARE(nameOf(button), QStringLiteral("Слот 2: ") + title);
        const QString shown = button->shownCaption();
        QCOMPARE(button->isCaptionCut(), cut);
        if (cut) {
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            QVERIFY2(title.startsWith(shown.chopped(1)), qPrintable(shown));
            QVERIFY(shown.size() > 20); // the room is used, not given up
            QCOMPARE(button->toolTip(), title);
        } else {
            QCOMPARE(shown, title);
            QVERIFY(button->toolTip().isEmpty());
        }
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
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
