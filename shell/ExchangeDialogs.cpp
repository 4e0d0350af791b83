#include "ExchangeDialogs.h"

#include "CrosswordExport.h"
#include "CrosswordMainUnit.h"
#include "FileNames.h"

#include <QFileDialog>
#include <QMessageBox>

namespace ExchangeDialogs {
namespace {

    // Opens `dialog` for one existing file: its path, or empty.
    QString chosenFile(QFileDialog& dialog)
    {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

} // namespace

void importSlot(QWidget* parent, int slot)
{
    QFileDialog dialog(parent, QStringLiteral("Импорт из ipuz"), FileNames::documentsFolder(),
                       QStringLiteral("Кроссворд ipuz (*.ipuz)"));
    dialog.setObjectName(QStringLiteral("ipuzFileDialog"));
    const QString path = chosenFile(dialog);
    if (path.isEmpty())
        return;
    const QStringList notes = CrosswordExport::importSlot(path, slot);
    RefreshSlots();
    if (!notes.isEmpty())
        QMessageBox::information(parent, QStringLiteral("Grivlo"), notes.join(QLatin1Char('\n')) + QLatin1Char('.'));
}

void exportSlot(QWidget* parent, int slot, const QString& title, const QString& caption, const QString& extension)
{
    const CrosswordExport::Format* format = CrosswordExport::formatFor(QStringLiteral("x.") + extension);
    QFileDialog dialog(parent, caption, FileNames::proposedPath(title, extension),
                       QStringLiteral("%1 (*.%2)").arg(format ? format->description : extension, extension));
    dialog.setObjectName(QStringLiteral("exportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(extension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    CrosswordExport::exportSlot(slot, CrosswordExport::withExtension(dialog.selectedFiles().first(), extension), {});
}

QString askWordList(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Открыть список слов"), FileNames::documentsFolder(),
                       QStringLiteral("Список слов (*.txt);;Все файлы (*)"));
    dialog.setObjectName(QStringLiteral("listFileDialog"));
    return chosenFile(dialog);
}

} // namespace ExchangeDialogs
