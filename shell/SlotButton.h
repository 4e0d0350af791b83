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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int captionRoom() const;
};
