#pragma once

class QString;
class QWidget;

// The main menu's ways in and out of Grivlo through the system's file
// dialogs: each starts in the user's documents folder and then does what the
// command line does.
namespace ExchangeDialogs {

// «Импорт из ipuz…»: asks for an .ipuz file and stores its crossword into the
// empty slot, then shows it in the menu.
void importSlot(QWidget* parent, int slot);

// «Сохранить как …» of a full slot: the save dialog, with the title as the
// proposed name, writes the slot in the format of `extension` (added when the
// name is given without it).
void exportSlot(QWidget* parent, int slot, const QString& title, const QString& caption, const QString& extension);

// «Открыть файл…» of a list of words: the chosen file's path, or empty.
QString askWordList(QWidget* parent);

} // namespace ExchangeDialogs
