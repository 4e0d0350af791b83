#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class LetterCell;
class QAbstractButton;
class QWidget;

// What the widget tests share; kept apart from TestSupport so that the tests
// of the Qt Core libraries link no widgets.

// A button's caption as the user reads it: "&&" shows as "&".
QString shownText(const QAbstractButton* button);

// The error reports that would have been shown, collected in place of
// message boxes for as long as it lives.
class CollectedReports : public QStringList
{
public:
    CollectedReports();
    ~CollectedReports();
    CollectedReports(const CollectedReports&) = delete;
    CollectedReports& operator=(const CollectedReports&) = delete;
};

// Answers the modal dialogs that the code under test opens, as a user
// would: each dialog, once it is shown and active, gets the next answer.
// Only dialogs of the given object name are answered (an empty name takes
// any), so that a slot window, itself a modal dialog, is left to the test.
// With `keepAnswering` the last answer goes on answering every later dialog.
// A dialog shown again once it was hidden (one box shown twice) is a new one.
class ModalAnswerer : public QObject
{
public:
    using Answer = std::function<void(QDialog* dialog)>;

    ModalAnswerer(const QString& dialogName, QList<Answer> answers, bool keepAnswering = false);

    // How many dialogs have been answered.
    qsizetype answered() const { return answered_; }

    // An input box (Dialogs::InputBox): `text` typed over its own and OK, or
    // Cancel when there is no text.
    static Answer inputBox(std::optional<QString> text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void poll();

    QString dialogName_;
    QList<Answer> answers_;
    bool keepAnswering_;
    qsizetype answered_ = 0;
    bool answering_ = false;
    QPointer<QDialog> last_;
    QTimer timer_;
};

// The layout tables: a row per control, with the name of its parent and its
// geometry, checked against a window built for the row.
void addLayoutColumns();
void addLayoutRow(const char* name, const char* parentName, const QRect& geometry);
void checkLayoutRow(const QWidget& window);

// Types as the keyboard does, key by key, letters outside ASCII included
// (QTest's own typing knows only ASCII).
void typeText(QWidget* widget, const QString& text);
// The same into a cell: into the edit box over it, which the cell must hold.
void typeText(const LetterCell* cell, const QString& text);
