#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace Dialogs {

// A modal prompt: the prompt text, a field holding `defaultText` selected in
// full (at most 255 characters), OK and Cancel. OK yields the field's text;
// Cancel, Escape and the close box yield `defaultText` as it was given.
// It belongs to `owner`, or else to the active window: a window that asks as
// soon as it shows is not active yet, and names itself, so that the prompt
// stands over it and the window manager hands the focus back to it.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                 QWidget* owner = nullptr);

// A plain message with an OK button, captioned with the application's title.
void ShowMessage(const QString& text);

// A question with «Да» and «Нет», «Нет» the default, so that Enter pressed
// in haste keeps what the question is about. The box is named "questionBox".
// True on «Да»; «Нет», Escape and the close box give false.
bool Ask(const QString& text);

// A choice among `items` in a list box named "chooseBox", the first item
// chosen, with OK and Cancel. The index chosen, or none on Cancel.
std::optional<int> ChooseItem(const QString& caption, const QString& prompt, const QStringList& items);

// Qt's line edit accepts a line break from a paste; our texts are single lines
// of a line-oriented file, so a pasted break becomes a blank.
void keepSingleLine(QLineEdit* edit);

// The text with every run of line breaks replaced by one blank.
QString singleLine(const QString& text);

} // namespace Dialogs

// A window that Escape does not end: QDialog would reject it without its
// close handler, which releases what the window built. It closes by its own
// buttons and its close box only.
class EscapeProofDialog : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
