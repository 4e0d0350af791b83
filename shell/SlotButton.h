#pragma once

#include "Skin.h"

// A slot button of the main menu. Its caption is a crossword's title, which
// may be far wider than the button: it is painted cut at its end ("…"), so
// that the start of the title stays visible instead of its middle. The text
// of the button stays the whole caption ("&" doubled, so that a title shows
// it literally).
class SlotButton : public SkinButton
{
    Q_OBJECT
public:
    SlotButton(const QString& caption, QWidget* parent);

    // The caption as the button paints it, "&" shown as itself.
    QString shownCaption() const;
    bool isCaptionCut() const;

signals:
    // The slot's context menu is asked for: by the right button at the
    // mouse, or from the keyboard (the Menu key, Shift+F10) below the button.
    void menuRequested(const QPoint& globalPos, bool byKeyboard);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int captionRoom() const;
};
