/*
 * Checks the shared dialogs and picture loading: the full-stop rule for error text, guarded()
 * turning a thrown GrivloError into a critical message box, Dialogs::InputBox under each way of
 * closing it, and Picture::ReadAhead matching Picture::load. Each modal window is handled by a
 * ModalAnswerer callback, which inspects the dialog and closes it. The picture tests each run in a
 * TempWorkspace whose DATA/Images/1.jpg they replace, remove or leave as shipped.
 */
#include "Dialogs.h"
#include "ErrorReport.h"
#include "GrivloError.h"
#include "Picture.h"
#include "Startup.h"
#include "TestSupport.h"
#include "TestSupportUi.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Prepares the application once, before any dialog is built.
    void initTestCase() { Startup::prepare(*qApp); }

    // A full stop is added after a letter, a digit or "/", but not after ".", ")", a blank or a
    // comma. An empty message stays empty.
    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Range check error" << "Range check error.";
        QTest::newRow("digit") << "I/O error 5" << "I/O error 5.";
        QTest::newRow("cyrillic") << "Ошибка" << "Ошибка.";
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("closing parenthesis") << "List index out of bounds (6)" << "List index out of bounds (6)";
        QTest::newRow("blank") << "End " << "End ";
        QTest::newRow("comma") << "a," << "a,";
        QTest::newRow("slash is above the full stop") << "a/" << "a/.";
        QTest::newRow("empty") << "" << "";
    }
    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorReport::displayText(message), shown);
    }

    void guardShowsTheDefaultReport()
    {
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        // The callback records what the box shows and accepts it, so guarded() can return.
        ModalAnswerer answerer({}, {[&](QDialog* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->accept();
        }});
        bool after = false;
        guarded([&] {
            throw GrivloError(QStringLiteral("Invalid numeric input"));
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(caption, QStringLiteral("Grivlo"));
        // The message gains its full stop under the same rule that fullStopRule checks.
        QCOMPARE(text, QStringLiteral("Invalid numeric input."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void inputBox_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("result");
        // Only OK keeps an edit; Cancel, Escape and the close box all return the default "14", not
        // an empty string.
        QTest::newRow("OK as given") << "ok" << "14";
        QTest::newRow("typed then OK") << "type-ok" << "25";
        QTest::newRow("typed then Cancel") << "type-cancel" << "14";
        QTest::newRow("typed then Escape") << "type-escape" << "14";
        QTest::newRow("typed then close box") << "type-close" << "14";
        QTest::newRow("emptied then OK") << "empty-ok" << "";
        // Pasting "a\r\nb\nc" gives "a b c": each line break, CR LF counted as one, becomes a
        // single space.
        QTest::newRow("pasted line breaks") << "paste-ok" << "a b c";
    }
    void inputBox()
    {
        QFETCH(QString, action);
        QFETCH(QString, result);
        QString promptText, caption, cancelText;
        bool selectedInFull = false;
        ModalAnswerer answerer({}, {[&](QDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("InputBoxEdit"));
            QVERIFY(edit);
            caption = dialog->windowTitle();
            promptText = dialog->findChild<QLabel*>(QStringLiteral("InputBoxPrompt"))->text();
            // The default text must arrive fully selected in the focused edit, so that typing
            // replaces it.
            selectedInFull = edit->selectedText() == edit->text() && edit->hasFocus();
            for (auto* b : dialog->findChildren<QPushButton*>()) {
                // The cancel button is the one button that is not the default.
                if (!b->isDefault())
                    cancelText = b->text();
            }
            if (action.startsWith(QLatin1String("type")))
                QTest::keyClicks(edit, QStringLiteral("25"));
            if (action == QLatin1String("empty-ok"))
                edit->clear();
            if (action == QLatin1String("paste-ok")) {
                edit->clear();
                QApplication::clipboard()->setText(QStringLiteral("a\r\nb\nc"));
                edit->paste();
            }
            // The suffix "ok" covers ok, type-ok, empty-ok and paste-ok; Return presses the
            // default button.
            if (action.endsWith(QLatin1String("ok")))
                QTest::keyClick(edit, Qt::Key_Return);
            else if (action.endsWith(QLatin1String("cancel")))
                dialog->reject();
            else if (action.endsWith(QLatin1String("escape")))
                QTest::keyClick(edit, Qt::Key_Escape);
            else
                dialog->close();
        }});
        const QString got = Dialogs::InputBox(QStringLiteral("Подготовка рабочего пространства"),
                                              QStringLiteral("Введите количество клеток по оси OX"), QStringLiteral("14"));
        QCOMPARE(got, result);
        QCOMPARE(caption, QStringLiteral("Подготовка рабочего пространства"));
        QCOMPARE(promptText, QStringLiteral("Введите количество клеток по оси OX"));
        QVERIFY(selectedInFull);
        QCOMPARE(cancelText, QStringLiteral("Отмена")); // Russian standard buttons
    }

    void inputBoxTakesAtMost255Characters()
    {
        ModalAnswerer answerer({}, {[](QDialog* w) {
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("InputBoxEdit"));
            edit->clear();
            QTest::keyClicks(edit, QString(300, QLatin1Char('x')));
            QTest::keyClick(edit, Qt::Key_Return);
        }});
        // 300 characters typed, 255 returned: the edit caps the input length.
        QCOMPARE(Dialogs::InputBox(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("d")).size(), 255);
    }

    // A picture decoded on its own thread while a window is built is the
    // picture, or the error, that reading it then and there gives.
    void picturePrefetchedAsRead_data()
    {
        // A null array means no file is written; "not a picture" is a non-null 9-byte file.
        QTest::addColumn<QByteArray>("bytes"); // null: no file at all
        QTest::addColumn<QSize>("scaledTo");
        // Read from the source tree, so the row has real JPEG bytes to write.
        const QByteArray background = readBytes(QStringLiteral(GRIVLO_SOURCE_DIR "/DATA/Images/1.jpg"));
        QTest::newRow("the shipped background") << background << QSize();
        QTest::newRow("the background scaled to the menu") << background << QSize(689, 395);
        QTest::newRow("not a picture") << QByteArray("picture 1") << QSize(689, 395);
        QTest::newRow("missing") << QByteArray() << QSize();
    }
    // A picture read ahead on a thread comes as a load on the GUI thread
    // would give it: whole, or scaled to a label's area as the label
    // stretching it would show it.
    void picturePrefetchedAsRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, scaledTo);
        TempWorkspace ws;
        // The path given uses backslashes while the test writes with forward slashes; loading must
        // still reach the same file.
        const QString path = QStringLiteral("DATA\\Images\\1.jpg");
        QFile::remove(QStringLiteral("DATA/Images/1.jpg"));
        // For the missing row the file stays deleted.
        if (!bytes.isNull())
            writeBytes(QStringLiteral("DATA/Images/1.jpg"), bytes);
        const auto outcome = [&](const std::function<QPixmap()>& load) {
            try {
                // Both outcomes become comparable images: a success becomes RGB32 pixels.
                return load().toImage().convertToFormat(QImage::Format_RGB32);
            } catch (const GrivloError& error) {
                QImage failed;
                // A failure becomes a null image carrying the error message, so two failures match
                // only if their messages match.
                failed.setText(QStringLiteral("error"), error.message());
                return failed;
            }
        };
        const QImage direct = outcome([&] { return Picture::load(path, scaledTo); });
        Picture::ReadAhead ahead;
        ahead.start(path, scaledTo);
        const QImage prefetched = outcome([&] { return ahead.take(path, scaledTo); });
        // The two short rows fail: 9 bytes ("not a picture") and 0 bytes (missing); the real JPEG
        // is larger.
        QCOMPARE(prefetched.isNull(), bytes.size() < 100); // the two that fail
        QVERIFY(prefetched.isNull() || prefetched.width() > 100);
        QCOMPARE(prefetched.text(QStringLiteral("error")), direct.text(QStringLiteral("error")));
        QCOMPARE(prefetched, direct);
        if (!direct.isNull() && scaledTo.isValid()) {
            QCOMPARE(direct.size(), scaledTo);
            // The scaled result equals the whole picture stretched to the area with smooth
            // scaling, aspect ratio ignored.
            QCOMPARE(direct, outcome([&] { return Picture::load(path); })
                                 .scaled(scaledTo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        // Taken once: the next take reads the file again.
        QFile::remove(QStringLiteral("DATA/Images/1.jpg"));
        // Once a prefetched picture has been taken it is gone, so with the file deleted the next
        // take has to read it and throws.
        QVERIFY_THROWS_EXCEPTION(GrivloError, ahead.take(path, scaledTo));
    }

    // A picture read ahead for one area is taken for that area only.
    void picturePrefetchedForAnotherSizeIsNotTaken()
    {
        TempWorkspace ws;
        const QString path = QStringLiteral("DATA\\Images\\1.jpg");
        Picture::ReadAhead ahead;
        ahead.start(path, QSize(685, 430));
        // A take for another area gets the picture scaled to that area, not the prefetched 685 x
        // 430.
        QCOMPARE(ahead.take(path, QSize(689, 395)).size(), QSize(689, 395));
        // Without an area, the workspace's picture comes whole at 800 x 500.
        QCOMPARE(ahead.take(path).size(), QSize(800, 500));
        // The earlier takes for other sizes still leave a take for 685 x 430 at that size.
        QCOMPARE(ahead.take(path, QSize(685, 430)).size(), QSize(685, 430));
    }

    // A picture read ahead and never taken (its window failed before it)
    // goes with its window: a later window reads the file as it is then,
    // not what the first one left behind.
    void picturePrefetchedAndNotTakenGoesWithItsOwner()
    {
        TempWorkspace ws;
        const QString path = QStringLiteral("DATA\\Images\\1.jpg");
        const QSize area(685, 430);
        const QImage first = Picture::load(path, area).toImage();
        {
            Picture::ReadAhead ahead;
            ahead.start(path, area);
        }
        QImage other(40, 30, QImage::Format_RGB32);
        other.fill(Qt::red);
        // A small red JPEG replaces the picture after the abandoned read ahead.
        QVERIFY(other.save(QStringLiteral("DATA/Images/1.jpg"), "JPG"));
        const QImage later = Picture::load(path, area).toImage();
        QVERIFY(later != first);
        const QColor middle = later.pixelColor(area.width() / 2, area.height() / 2);
        // The middle of the stretched red picture must be red. The thresholds are loose enough for
        // JPEG colour shifts.
        QVERIFY2(middle.red() > 200 && middle.green() < 60, qPrintable(middle.name()));
    }
};

// QTEST_MAIN creates the QApplication that the dialogs need.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
