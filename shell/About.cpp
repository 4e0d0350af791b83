/*
 * Builds the About box: a fixed 502×229 dialog whose skinned panel holds the program icon and
 * white-text labels, with a back button below it that ends the dialog with result 1, while the
 * close box ends it with result 2. A local helper makes and places each label, and the global
 * AboutBox pointer starts null.
 */
#include "About.h"

#include "Product.h"
#include "Skin.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

TAboutBox* AboutBox = nullptr;

namespace {

// Places a bold Times label with white text at (left, top), sizes it to its text, then widens it
// to at least `width` but never narrows it: a text 180 wide with width 235 gets 235, while a text
// 300 wide keeps 300.
QLabel* whiteLabel(const QString& name, const QString& text, QWidget* parent, int left, int top, int width)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(Skin::timesFont(19, true));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    label->move(left, top);
    label->adjustSize(); // labels size themselves to their text
    label->setMinimumWidth(0);
    if (label->width() < width)
        label->resize(width, label->height());
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : EscapeProofDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе..."));
    Skin::fixedWindow(this, Qt::Dialog, {502, 229});
    setFont(Skin::timesFont(19, true));

    OKButton = new QPushButton(QStringLiteral("Назад"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(8, 199, 489, 26);
    OKButton->setDefault(true);
    OKButton->setAccessibleDescription(QStringLiteral("Закрыть окно «О программе...»"));
    connect(OKButton, &QPushButton::clicked, this, [this] { done(1); });

    sPanel1 = new SkinPanel(this);
    sPanel1->setObjectName(QStringLiteral("sPanel1"));
    sPanel1->setGeometry(8, 8, 489, 185);
    sPanel1->setFocusPolicy(Qt::NoFocus);

    ProgramIcon = new QLabel(sPanel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(1, 11, 137, 134);
    ProgramIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProgramIcon->setAttribute(Qt::WA_TranslucentBackground);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/grivlo.png")));
    ProgramIcon->setAccessibleName(QStringLiteral("Значок программы: лист бумаги и синее перо"));

    ProductName = whiteLabel(QStringLiteral("ProductName"), QStringLiteral("Grivlo"), sPanel1, 146, 4, 235);
    Version = whiteLabel(QStringLiteral("Version"), QStringLiteral("Версия программы " GRIVLO_VERSION), sPanel1, 146,
                         27, 235);
    Developer = whiteLabel(QStringLiteral("Developer"), QStringLiteral("Разработчик Тарвелов"), sPanel1, 146, 51, 245);
    Label1 = whiteLabel(QStringLiteral("Label1"), QStringLiteral("Обратная связь ") + Product::contactAddress(),
                        sPanel1, 146, 76, 333);
    Comments = whiteLabel(QStringLiteral("Comments"),
                          QStringLiteral("Данная программа поможет вам быстро и удобно разрабатывать электронные "
                                         "кроссворды с возможностью проверки введеных ответов."),
                          sPanel1, 146, 96, 341);
    // The helper sized this label to one line before wrapping was on, so the width is fixed at 341
    // and the height is taken from heightForWidth, which gives the text as many lines as it needs.
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Comments->setFixedWidth(341);
    Comments->resize(341, Comments->heightForWidth(341));

    OKButton->setFocus();
}

// done() hides the box, so a close that follows done(1) finds it hidden and leaves result 1 in
// place; only a close of the shown box sets 2. The event is accepted either way.
void TAboutBox::closeEvent(QCloseEvent* event)
{
    // The close box is the box's cancel: modal result 2.
    if (isVisible())
        done(2);
    event->accept();
}
