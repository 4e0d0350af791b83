/*
 * Creates the maker window's widgets at fixed pixel positions and gives each its name, caption,
 * font and colours. The three build methods fill the window in turn: the title strip and the word
 * tools, then the stage, help and word-list panels, then the scroll box with the letter grid.
 * buildSidePanels raises sLabelFX7 and sLabelFX8, which buildLayout creates, so buildLayout must
 * run first.
 */
#include "CrosswordMakerUnit.h"

#include "Dialogs.h"
#include "LetterGrid.h"
#include "Product.h"
#include "Skin.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

// The maker window's designed layout: where each control sits, its caption
// and its font. What the controls do is the window's own file.

namespace {

using Skin::timesFont;

// Each panel gets a parent; the parent deletes it along with itself.
SkinPanel* panel(const QString& name, QWidget* parent, const QRect& geometry)
{
    auto* p = new SkinPanel(parent);
    p->setObjectName(name);
    p->setGeometry(geometry);
    return p;
}

SkinButton* button(const QString& name, const QString& caption, QWidget* parent, const QRect& geometry)
{
    auto* b = new SkinButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    // In a dialog Enter belongs to the focused control, not to some button.
    b->setAutoDefault(false);
    return b;
}

// The font and the Text role of the palette are changed; every other colour stays as the widget
// already had it.
void blackText(QWidget* widget)
{
    widget->setFont(timesFont(19, false));
    // palette() gives a copy, so the changed copy has to be set back.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Text, Qt::black);
    widget->setPalette(pal);
}

} // namespace

void TForm2::buildLayout()
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(Product::windowTitle());
    // The window stays 685 by 463, and every geometry below assumes it; the title strip, for
    // example, spans the whole 685 width.
    Skin::fixedWindow(this, Qt::Dialog, {685, 463});
    // Children that set no font of their own inherit this 11-pixel Tahoma from the dialog.
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    // The picture starts at y 33, just under the 33-pixel title strip, and is stretched to fill
    // BackgroundArea.
    Image2->setGeometry(QRect(QPoint(0, 33), BackgroundArea));
    Image2->setScaledContents(true);

    sPanel12 = panel(QStringLiteral("sPanel12"), this, {0, 0, 685, 33});
    sLabelFX3 = new SkinLabel(QStringLiteral("Вы используете режим разработки кроссвордов"), sPanel12);
    sLabelFX3->setObjectName(QStringLiteral("sLabelFX3"));
    // Inside the 685 by 33 strip, this leaves a one-pixel margin on each side.
    sLabelFX3->setGeometry(1, 1, 683, 31);
    sLabelFX3->setAlignment(Qt::AlignCenter);
    sLabelFX3->setFont(timesFont(24, false));

    sPanel13 = panel(QStringLiteral("sPanel13"), this, {8, 384, 497, 73});
    // Placed at x 455, just right of the clue box, which ends at 143 + 306 = 449.
    sButton17 = button(QStringLiteral("sButton17"), QStringLiteral(">>"), sPanel13, {455, 23, 33, 25});
    sEdit1 = new QLineEdit(WordPlaceholder, sPanel13);
    sEdit1->setObjectName(QStringLiteral("sEdit1"));
    sEdit1->setGeometry(8, 22, 129, 29);
    // The word box is read-only because its text comes from the marked cells, not from typing.
    sEdit1->setReadOnly(true);
    blackText(sEdit1);
    sEdit2 = new QLineEdit(CluePlaceholder, sPanel13);
    sEdit2->setObjectName(QStringLiteral("sEdit2"));
    sEdit2->setGeometry(143, 22, 306, 29);
    Dialogs::keepSingleLine(sEdit2);
    blackText(sEdit2);
    // At y -4 the label sticks out above the panel's top edge; buildSidePanels raises it so later
    // widgets do not cover it.
    sLabelFX7 = SkinLabel::section(QStringLiteral("sLabelFX7"), QStringLiteral("Добавление нового слова в кроссворд"),
                                   sPanel13, {8, -4, 296, 23});
    sLabelFX8 = SkinLabel::section(QStringLiteral("sLabelFX8"),
                                   QStringLiteral("Совет: Читайте раздел Помощь, он создан неспроста!"), sPanel13,
                                   {14, 50, 456, 23});
}

void TForm2::buildSidePanels()
{
    sPanel14 = panel(QStringLiteral("sPanel14"), this, {510, 40, 169, 110});
    sLabelFX4
        = SkinLabel::section(QStringLiteral("sLabelFX4"), QStringLiteral("Этапы р-ки"), sPanel14, {8, -4, 101, 23});
    sButton11 = button(QStringLiteral("sButton11"), QStringLiteral("Создать основу"), sPanel14, {24, 18, 141, 25});
    sButton12 = button(QStringLiteral("sButton12"), QStringLiteral("Заполнить основу"), sPanel14, {24, 49, 141, 25});
    sButton13 = button(QStringLiteral("sButton13"), QStringLiteral("Готово! (Выход)"), sPanel14, {24, 80, 141, 25});
    // Each marker sits at the same y as its stage button (18, 49, 80), 31 pixels apart.
    sButton14 = button(QStringLiteral("sButton14"), QStringLiteral(">"), sPanel14, {4, 18, 17, 25});
    sButton15 = button(QStringLiteral("sButton15"), QStringLiteral(">"), sPanel14, {4, 49, 17, 25});
    sButton16 = button(QStringLiteral("sButton16"), QStringLiteral(">"), sPanel14, {4, 80, 17, 25});
    // Only the stage buttons get the bold 17 font; the markers keep the dialog font.
    for (SkinButton* stageButton : {sButton11, sButton12, sButton13}) {
        stageButton->setFont(timesFont(17, true));
    }

    sPanel15 = panel(QStringLiteral("sPanel15"), this, {511, 156, 169, 222});
    sLabelFX5 = SkinLabel::section(QStringLiteral("sLabelFX5"), QStringLiteral("Помощь"), sPanel15, {8, -4, 68, 23});
    sMemo1 = new QPlainTextEdit(sPanel15);
    sMemo1->setObjectName(QStringLiteral("sMemo1"));
    sMemo1->setGeometry(8, 16, 153, 197);
    sMemo1->setReadOnly(true);
    sMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTextOption centred(Qt::AlignHCenter);
    // Long words in the help text can break anywhere, so none sticks out past the narrow 153-pixel
    // box.
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    sMemo1->document()->setDefaultTextOption(centred);
    blackText(sMemo1);

    sPanel16 = panel(QStringLiteral("sPanel16"), this, {511, 384, 169, 73});
    sLabelFX6 = SkinLabel::section(QStringLiteral("sLabelFX6"), QStringLiteral("Добавленные слова"), sPanel16,
                                   {8, -4, 153, 23});
    sListBox1 = new QListWidget(sPanel16);
    sListBox1->setObjectName(QStringLiteral("sListBox1"));
    // At 50 pixels high, with items sized 21 pixels where they are added, about two words show at
    // once.
    sListBox1->setGeometry(8, 18, 153, 50);
    blackText(sListBox1);
    // Every item is one line of the same height: the list need not measure
    // each of a large crossword's words.
    sListBox1->setUniformItemSizes(true);

    // Section labels sit on their panel's top edge, over what follows.
    for (SkinLabel* label : {sLabelFX7, sLabelFX8, sLabelFX4, sLabelFX5, sLabelFX6})
        label->raise();
}

void TForm2::buildGridArea()
{
    sScrollBox1 = new SkinScrollBox(this);
    sScrollBox1->setObjectName(QStringLiteral("sScrollBox1"));
    sScrollBox1->setGeometry(8, 40, 497, 338);
    // The grid reads the letters through a pointer, so letters must outlive it, which is why the
    // destructor deletes the scroll box first.
    grid = new LetterGrid;
    grid->setLetters(&letters);
    sScrollBox1->setWidget(grid);
}
