#pragma once

#include <QString>

// A crossword leaving its slot: into the trash, or, where no trash takes it,
// gone for good only when the user says so.
namespace TrashDialog {

// Moves the file to the trash (Trash::moveToTrash). Where no trash takes it,
// asks «Корзина недоступна. Удалить кроссворд «TITLE» навсегда?» («Нет» the
// default) and removes it only on «Да». True when the file is gone.
bool discard(const QString& path, const QString& title);

} // namespace TrashDialog
