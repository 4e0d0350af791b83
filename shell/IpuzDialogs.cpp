#include "IpuzDialogs.h"

#include "CrosswordExport.h"
#include "CrosswordMainUnit.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace IpuzDialogs {
namespace {

    QString nameFilter()
    {
        return QStringLiteral("Кроссворд ipuz (*.ipuz)");
    }

    QString documentsFolder()
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
    }

} // namespace

void importSlot(QWidget* parent, int slot)
{
    QFileDialog dialog(parent, QStringLiteral("Импорт из ipuz"), documentsFolder(), nameFilter());
    dialog.setObjectName(QStringLiteral("ipuzFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QStringList notes = CrosswordExport::importSlot(dialog.selectedFiles().first(), slot);
    RefreshSlots();
    if (!notes.isEmpty())
        QMessageBox::information(parent, QStringLiteral("Grivlo"), notes.join(QLatin1Char('\n')) + QLatin1Char('.'));
}

} // namespace IpuzDialogs
