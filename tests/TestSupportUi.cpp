/*
 * Helpers for the widget tests: a button's caption as it is shown, error reports collected in
 * place of message boxes, modal dialogs answered from a timer, layout data tables and typing key
 * by key. ModalAnswerer polls every 5 ms for the active modal dialog and gives it the next answer.
 * It also puts an event filter on that dialog, so that once the dialog is hidden, a later showing
 * of it counts as a new dialog. The layout helpers go in order: addLayoutColumns and then
 * addLayoutRow in a _data slot, and checkLayoutRow in the test itself.
 */
#include "TestSupportUi.h"

#include "ErrorReportTesting.h"
#include "LetterGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

QString shownText(const QAbstractButton* button)
{
    // Only doubled ampersands are turned back, so a single "&" mnemonic marker stays in the
    // result.
    return button->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
}

CollectedReports::CollectedReports()
{
    // Reports go into this list while it lives; the destructor sets the sink back to null, so no
    // report reaches a destroyed list.
    ErrorReport::setTestSink([this](const QString& message) { append(message); });
}

CollectedReports::~CollectedReports()
{
    ErrorReport::setTestSink(nullptr);
}

ModalAnswerer::ModalAnswerer(const QString& dialogName, QList<Answer> answers, bool keepAnswering)
    : dialogName_(dialogName)
    , answers_(std::move(answers))
    , keepAnswering_(keepAnswering)
{
    connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    timer_.start(5);
}

void ModalAnswerer::poll()
{
    // answering_ stops a second answer from starting while one is still running, since the timer
    // could call poll again meanwhile.
    if (answering_ || answers_.isEmpty())
        return;
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow())
        return;
    if (!dialogName_.isEmpty() && dialog->objectName() != dialogName_)
        return;
    // last_ is a QPointer, so it becomes null if the answered dialog is destroyed.
    if (dialog == last_) // answered, and still closing
        return;
    last_ = dialog;
    dialog->installEventFilter(this);
    // With keepAnswering_ the last answer stays in the list and is reused; otherwise each answer
    // is removed once used, and polling does nothing once the list is empty.
    const Answer answer = keepAnswering_ && answers_.size() == 1 ? answers_.first() : answers_.takeFirst();
    ++answered_;
    answering_ = true;
    answer(dialog);
    answering_ = false;
}

bool ModalAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    // The answered dialog is told apart from its next showing by its hiding,
    // which a poll may never see between two showings.
    if (event->type() == QEvent::Hide && watched == last_) {
        last_->removeEventFilter(this);
        last_ = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

ModalAnswerer::Answer ModalAnswerer::inputBox(std::optional<QString> text)
{
    return [text](QDialog* dialog) {
        if (!text) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("InputBoxEdit"))->setText(*text);
        dialog->accept();
    };
}

void addLayoutColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
}

void addLayoutRow(const char* name, const char* parentName, const QRect& geometry)
{
    // The row tag is the control's name, so a failing row is reported by that name.
    QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parentName) << geometry;
}

void checkLayoutRow(const QWidget& window)
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    const auto* widget = window.findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->geometry(), geometry);
}

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        // The key code comes from the upper-cased character, so 'a' gives Qt::Key_A (0x41). The
        // event text carries the character itself, so letters outside ASCII arrive as typed.
        const auto key = Qt::Key(ch.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(ch), Qt::NoModifier);
    }
}

void typeText(const LetterCell* cell, const QString& text)
{
    // QVERIFY returns from this function when it fails, so nothing is typed unless the cell has
    // the focus.
    QVERIFY(cell->hasFocus());
    typeText(cell->grid()->editor(), text);
}
