/*
 * Tries the trash first and deletes the file outright only after the user agrees; a file that is
 * already gone counts as discarded.
 */
#include "TrashDialog.h"

#include "Dialogs.h"
#include "Trash.h"

#include <QFile>
#include <QFileInfo>

namespace TrashDialog {

bool discard(const QString& path, const QString& title)
{
    if (Trash::moveToTrash(path))
        return true;
    if (!QFileInfo::exists(path))
        return true; // gone meanwhile: nothing left to ask about
    if (!Dialogs::Ask(QStringLiteral("Корзина недоступна. Удалить кроссворд «%1» навсегда?").arg(title)))
        return false;
    // A failed remove still counts when the file has vanished anyway.
    return QFile::remove(path) || !QFileInfo::exists(path);
}

} // namespace TrashDialog
