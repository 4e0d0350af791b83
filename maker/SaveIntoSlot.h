#pragma once

#include "SlotIdentity.h"

#include <QByteArray>
#include <QString>

// The maker's save into its slot, which must never replace a crossword the
// author has not seen: the slot may have been filled (an import, another copy
// of Grivlo on a shared folder) or its file changed since the maker opened.
namespace SaveIntoSlot {

// Stores the plain text of a crossword into the slot at `path`, which held
// `opened` when the maker opened. When the slot holds something else now, the
// author is asked whether to replace it (the old file going to the trash
// first) and, on «Нет», offered the empty slots. False when the author chose
// to go back to the maker: nothing was written. After a save `path` and
// `opened` name the slot saved into and what it holds now. Throws what the
// writing met.
bool store(QString& path, SlotIdentity& opened, const QByteArray& plainText);

} // namespace SaveIntoSlot
