/*
 * Builds the program's modal boxes: a one-line text prompt, a message, a yes/no question and a
 * choice from a list. Each one runs with exec() over the owner's window or the active window. The
 * validator keeps line breaks out of a line edit. EscapeProofDialog drops the Escape key so that
 * it cannot close a dialog.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QValidator>

namespace Dialogs {
namespace {

    constexpr int InputBoxMaxLength = 255;

    class SingleLineValidator : public QValidator
    {
    public:
        using QValidator::QValidator;
        // Each run of CR and LF becomes one space, and the cursor moves by the same amount. For
        // example, "ab\r\ncd" with pos 4: the part before the cursor, "ab\r\n", becomes "ab " (3
        // characters), so the text is "ab cd" and pos is 3. The result is always Acceptable, so
        // input is only changed, never refused.
        State validate(QString& input, int& pos) const override
        {
            if (input.contains(QLatin1Char('\n')) || input.contains(QLatin1Char('\r'))) {
                const QString before = singleLine(input.left(pos));
                input = singleLine(input);
                pos = int(qMin(before.size(), input.size()));
            }
            return Acceptable;
        }
    };

} // namespace

QString singleLine(const QString& text)
{
    // The static expression is built once and reused by every call.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    QString result = text;
    result.replace(breaks, QStringLiteral(" "));
    return result;
}

void keepSingleLine(QLineEdit* edit)
{
    edit->setValidator(new SingleLineValidator(edit));
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText, QWidget* owner)
{
    // The parent is the owner's top-level window, or the active window when no owner is given; it
    // may be null.
    QDialog dialog(owner ? owner->window() : QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint);
    dialog.setObjectName(QStringLiteral("InputBox"));

    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(prompt, &dialog);
    label->setObjectName(QStringLiteral("InputBoxPrompt"));
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("InputBoxEdit"));
    edit->setMaxLength(InputBoxMaxLength);
    keepSingleLine(edit);
    // The default text is cut to the same 255 characters that the edit accepts from the user.
    edit->setText(defaultText.left(InputBoxMaxLength));
    edit->setMinimumWidth(300);
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    edit->selectAll();
    edit->setFocus();
    // Cancel or the close button hands back defaultText itself, which the caller cannot tell from
    // accepting it unchanged.
    if (dialog.exec() == QDialog::Accepted)
        return edit->text();
    return defaultText;
}

void ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Grivlo"), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool Ask(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Grivlo"), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("questionBox"));
    // No is both the default and the Escape answer, so Enter or Escape declines.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<int> ChooseItem(const QString& caption, const QString& prompt, const QStringList& items)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setObjectName(QStringLiteral("chooseBox"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(prompt, &dialog);
    label->setWordWrap(true);
    auto* list = new QComboBox(&dialog);
    list->setObjectName(QStringLiteral("chooseList"));
    list->addItems(items);
    label->setBuddy(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(buttons);
    list->setFocus();
    // The result is an index into items. An empty list leaves the index at -1, so it gives nullopt
    // just as Cancel does.
    if (dialog.exec() != QDialog::Accepted || list->currentIndex() < 0)
        return std::nullopt;
    return list->currentIndex();
}

} // namespace Dialogs

void EscapeProofDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is accepted and dropped here, so QDialog never rejects the dialog on it; every other
    // key is handled as usual.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
