#include "CrosswordPlayerUnit.h"

#include "LetterGrid.h"
#include "Product.h"
#include "Skin.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

// The player window's designed layout: where each control sits, its caption
// and its font. What the controls do is the window's own file.

using CrosswordPlayerUnit::rightWordColor;
using CrosswordPlayerUnit::wrongWordColor;

namespace {

using Skin::timesFont;

template <typename W> W* named(W* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

QPlainTextEdit* memo(const char* name, QWidget* parent, const QRect& geometry)
{
    auto* box = named(new QPlainTextEdit(parent), name, geometry);
    box->setReadOnly(true);
    // Nothing typed here to take back: an undo record of every clue line
    // cost a large crossword's load a good part of filling the memo.
    box->setUndoRedoEnabled(false);
    // Read by the keyboard too, as a read-only memo is: the arrows move a
    // caret through the lines, and a screen reader follows it.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    box->setFont(timesFont(19, false));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    box->setPalette(palette);
    return box;
}

// The legend's picture: a capital A in one of the check's colours on white,
// 19 x 22 pixels, scaled in proportion into its box. Drawn without smoothing,
// so that it holds exactly the two colours.
QPixmap legendLetter(const QColor& color, const QSize& box)
{
    QPixmap letter(19, 22);
    letter.fill(Qt::white);
    QPainter painter(&letter);
    QFont font = timesFont(22, false);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(letter.rect(), Qt::AlignCenter, QStringLiteral("A"));
    painter.end();
    return letter.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation);
}

QLabel* legendImage(const char* name, const QColor& color, QWidget* parent, const QRect& geometry)
{
    auto* image = named(new QLabel(parent), name, geometry);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(legendLetter(color, geometry.size()));
    return image;
}

} // namespace

void TForm3::buildLayout()
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(Product::windowTitle());
    Skin::fixedWindow(this, Qt::Dialog, {685, 463});
    setFont(timesFont(21, true));

    Image5 = named(new QLabel(this), "Image5", QRect(QPoint(0, 33), BackgroundArea));
    Image5->setScaledContents(true);

    sPanel17 = named(new SkinPanel(this), "sPanel17", QRect(0, 0, 685, 33));
    sLabelFX9 = named(new SkinLabel(QStringLiteral("Вы используете режим проведения кроссвордов"), sPanel17),
                      "sLabelFX9", QRect(1, 1, 683, 31));
    sLabelFX9->setAlignment(Qt::AlignCenter);
    sLabelFX9->setFont(timesFont(24, false));

    sPanel18 = named(new SkinPanel(this), "sPanel18", QRect(9, 380, 496, 77));
    sLabelFX11
        = SkinLabel::section(QStringLiteral("sLabelFX11"), QStringLiteral("Вопросы"), sPanel18, QRect(8, -4, 73, 23));
    sMemo3 = memo("sMemo3", sPanel18, QRect(4, 15, 488, 58));

    sPanel19 = named(new SkinPanel(this), "sPanel19", QRect(507, 40, 177, 141));
    sLabelFX10 = SkinLabel::section(QStringLiteral("sLabelFX10"), QStringLiteral("Инструменты"), sPanel19,
                                    QRect(8, -4, 121, 23));
    const QString arrow = QStringLiteral(">");
    sButton18 = named(new SkinButton(QStringLiteral("Проверить"), sPanel19), "sButton18", QRect(24, 18, 151, 25));
    sButton19 = named(new SkinButton(arrow, sPanel19), "sButton19", QRect(4, 18, 17, 25));
    sButton20 = named(new SkinButton(arrow, sPanel19), "sButton20", QRect(4, 46, 17, 25));
    sButton21 = named(new SkinButton(QStringLiteral("Очистить"), sPanel19), "sButton21", QRect(24, 46, 151, 25));
    sButton22 = named(new SkinButton(QStringLiteral("В главное меню"), sPanel19), "sButton22", QRect(24, 108, 151, 25));
    sButton23 = named(new SkinButton(arrow, sPanel19), "sButton23", QRect(4, 108, 17, 25));
    sButton1 = named(new SkinButton(arrow, sPanel19), "sButton1", QRect(4, 77, 17, 25));
    sButton2 = named(new SkinButton(QStringLiteral("Убрать цвета"), sPanel19), "sButton2", QRect(24, 77, 151, 25));

    sPanel20 = named(new SkinPanel(this), "sPanel20", QRect(507, 187, 177, 71));
    sLabelFX12 = SkinLabel::section(QStringLiteral("sLabelFX12"), QStringLiteral("Выделения цветом"), sPanel20,
                                    QRect(8, -4, 154, 23));
    Image1 = legendImage("Image1", rightWordColor(), sPanel20, QRect(7, 17, 22, 23));
    sLabelFX15 = SkinLabel::section(QStringLiteral("sLabelFX15"), QStringLiteral("- верное слово"), sPanel20,
                                    QRect(35, 17, 112, 23));
    Image2 = legendImage("Image2", wrongWordColor(), sPanel20, QRect(7, 42, 22, 23));
    sLabelFX16 = SkinLabel::section(QStringLiteral("sLabelFX16"), QStringLiteral("- неверное слово"), sPanel20,
                                    QRect(35, 42, 129, 23));

    sPanel21 = named(new SkinPanel(this), "sPanel21", QRect(507, 264, 177, 193));
    sLabelFX17
        = SkinLabel::section(QStringLiteral("sLabelFX17"), QStringLiteral("Помощь"), sPanel21, QRect(8, -4, 68, 23));
    sMemo2 = memo("sMemo2", sPanel21, QRect(4, 19, 171, 170));
    QTextOption centred = sMemo2->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    sMemo2->document()->setDefaultTextOption(centred);
}

void TForm3::buildGridArea()
{
    sScrollBox2 = named(new SkinScrollBox(this), "sScrollBox2", QRect(8, 40, 497, 338));
    sScrollBox2->setFocusPolicy(Qt::NoFocus); // the cells take the focus, not the box
    // The grid starts as large as the box's inside, so that its picture
    // fills the box; the cells grow it when they reach beyond.
    gridCanvas_ = new LetterGrid;
    gridCanvas_->resize(493, 334);
    QFont numberFont = gridCanvas_->font();
    numberFont.setPointSize(9);
    gridCanvas_->setFont(numberFont);
    QPalette numberPalette = gridCanvas_->palette();
    numberPalette.setColor(QPalette::WindowText, Qt::white);
    gridCanvas_->setPalette(numberPalette);
    gridCanvas_->setLetters(&letters);
    sScrollBox2->setWidget(gridCanvas_);
    Image4 = named(new QLabel(gridCanvas_), "Image4", QRect(QPoint(0, 0), GridPictureArea));
    Image4->setScaledContents(true);
    Image4->lower(); // under the cells
}
