#pragma once

#include "Crossword.h"

#include <QString>

#include <optional>

class QWidget;

// Where a user asks for a crossword on paper: the system's print dialog,
// reached through a preview of the pages that offers the answer key, and a
// file dialog for a PDF.
namespace PrintDialogs {

// The caption of the one option of ours.
inline constexpr char16_t AnswersCaption[] = u"Печатать ответы";

// Shows the pages in a preview (object name "printPreviewDialog") with
// «Печатать ответы» (a check box named "printAnswers", off) in its tool bar;
// its print button opens the system's print dialog ("printDialog"), which
// has the same check box on a tab of its options. Returns when the preview
// has closed, printed or not.
void printCrossword(QWidget* parent, const Crossword& crossword);

struct PdfChoice
{
    QString path; // ends in ".pdf"
    bool answers = false;
};

// The file name proposed for a crossword's PDF: its title (without the
// characters a file name cannot hold) in the user's documents folder.
QString proposedPdfPath(const QString& title);

// Asks where to save the PDF (a file dialog named "pdfFileDialog"), of the
// puzzle alone or, with `answers`, followed by its answer key: the menu item
// chosen decides, where a user looks for it, not a kind of file in the
// dialog. Null on Cancel.
std::optional<PdfChoice> askPdfFile(QWidget* parent, const QString& title, bool answers);

} // namespace PrintDialogs
