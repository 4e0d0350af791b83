#pragma once

#include "Crossword.h"
#include "WordListReader.h"

#include <QDialog>

#include <optional>

class ListPreview;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

// «Кроссворд из списка слов»: a list typed, pasted or opened from a file,
// laid out and previewed; «В конструктор» accepts the window with the
// crossword for the maker, which stores nothing until the author saves.
class ListComposeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ListComposeDialog(QWidget* parent = nullptr);

    // The crossword laid out last, once the window was accepted.
    const std::optional<Crossword>& crossword() const { return crossword_; }

    QPlainTextEdit* listBox() const { return listBox_; }
    QPushButton* openButton() const { return openButton_; }
    QPushButton* composeButton() const { return composeButton_; }
    QPushButton* variantButton() const { return variantButton_; }
    QPushButton* makerButton() const { return makerButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QLabel* summaryLabel() const { return summary_; }
    ListPreview* preview() const { return preview_; }

    // Lays out the list in the box; `variant` picks another layout of it.
    void compose(quint32 variant = 0);
    // Loads a list file into the box; its name becomes the title.
    void loadFile(const QString& path);

private:
    void openFileClick();
    void tell(const QString& text);
    void forget();

    QPlainTextEdit* listBox_;
    QPushButton* openButton_;
    QPushButton* composeButton_;
    QPushButton* variantButton_;
    QPushButton* makerButton_;
    QPushButton* cancelButton_;
    QLabel* summary_;
    QScrollArea* previewArea_;
    ListPreview* preview_;

    QString fileTitle_; // the base name of the file loaded, if any
    QString composedText_; // the box's text that the preview shows
    quint32 variant_ = 0;
    std::optional<Crossword> crossword_;
};
