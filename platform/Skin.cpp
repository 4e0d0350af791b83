#include "Skin.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCursor>
#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

const QColor Ink(18, 22, 30);
const QColor Edge(74, 86, 104);
const QColor Glow(86, 156, 230);
const QColor LowPanel(18, 21, 28);

void drawGlossy(QPainter* p, const QRectF& r, bool pressed, bool hover, bool enabled, bool focused)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);

    QLinearGradient body(r.topLeft(), r.bottomLeft());
    if (!enabled) {
        body.setColorAt(0, QColor(58, 62, 70));
        body.setColorAt(1, QColor(34, 37, 43));
    } else if (pressed) {
        body.setColorAt(0, QColor(14, 28, 48));
        body.setColorAt(1, QColor(30, 74, 124));
    } else {
        body.setColorAt(0, hover ? QColor(78, 96, 122) : QColor(64, 72, 86));
        body.setColorAt(0.49, hover ? QColor(40, 54, 74) : QColor(32, 37, 46));
        body.setColorAt(0.5, hover ? QColor(16, 28, 44) : QColor(10, 12, 16));
        body.setColorAt(1, hover ? QColor(30, 70, 118) : QColor(22, 28, 38));
    }
    p->fillPath(shape, body);

    if (enabled && !pressed) { // the gloss on the upper half
        QLinearGradient gloss(r.topLeft(), QPointF(r.left(), r.center().y()));
        gloss.setColorAt(0, QColor(255, 255, 255, 70));
        gloss.setColorAt(1, QColor(255, 255, 255, 8));
        QPainterPath upper;
        upper.addRoundedRect(QRectF(r.left() + 1.5, r.top() + 1.5, r.width() - 3, r.height() / 2 - 1.5), 2, 2);
        p->fillPath(upper, gloss);
    }
    p->setPen(QPen(focused && enabled ? Glow : Edge, 1));
    p->drawPath(shape);
    p->restore();
}

// What a screen reader sees of the skin's widgets. A QFrame is a frame to
// AT-SPI, and a screen reader takes a frame for a window: a panel inside one
// of ours would be a second window, never active, whose controls it ignores.
// So a panel groups controls, a scroll box too (Qt's own role for it, a
// filler, is never spoken), and a plain window of ours (not a dialog) is the
// one frame, with its title.
QAccessibleInterface* skinAccessibleFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("SkinPanel") || className == QLatin1String("SkinScrollBox"))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (className == QLatin1String(object->metaObject()->className()) && widget->isWindow()
        && widget->property("skinWindow").toBool())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(skinAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

class GrivloStyle : public QProxyStyle
{
public:
    GrivloStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelButtonCommand) {
            const bool enabled = option->state & State_Enabled;
            drawGlossy(painter, option->rect, option->state & (State_Sunken | State_On),
                       (option->state & State_MouseOver) && pointerOver(widget), enabled,
                       option->state & State_HasFocus);
            return;
        }
        if (element == PE_FrameFocusRect && qobject_cast<const QPushButton*>(widget))
            return; // the glow of the edge marks the focus
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_PushButtonLabel) {
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QStyleOptionButton copy(*button);
                const bool enabled = option->state & State_Enabled;
                copy.palette.setColor(QPalette::ButtonText, enabled ? QColor(236, 240, 248) : QColor(128, 134, 144));
                QProxyStyle::drawControl(element, &copy, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (qobject_cast<QPushButton*>(widget))
            widget->setAttribute(Qt::WA_Hover);
    }
    using QProxyStyle::polish;

private:
    // Qt's mark of a widget under the mouse can outlive the pointer: a
    // window hidden while the pointer rests on one of its buttons (a slot
    // button opening its window) may never hear that the pointer left, and
    // the button would glow again whenever it is repainted after the window
    // comes back. The pointer itself is asked, only where the mark is set.
    static bool pointerOver(const QWidget* widget)
    {
        if (!widget)
            return true;
        return widget->rect().contains(widget->mapFromGlobal(QCursor::pos(widget->screen())));
    }
};

} // namespace

namespace Skin {

QString sectionName(Section section)
{
    switch (section) {
    case Section::PanelLow:
        return QStringLiteral("PANEL_LOW");
    case Section::Button:
        return QStringLiteral("BUTTON");
    case Section::Panel:
        break;
    }
    return QStringLiteral("PANEL");
}

QFont timesFont(int pixelSize, bool italic)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    return font;
}

void fixedWindow(QWidget* window, Qt::WindowType kind, QSize clientSize)
{
    window->setWindowFlags(kind | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
    window->setFixedSize(clientSize);
    installAccessibleFactory();
    window->setProperty("skinWindow", kind == Qt::Window);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

QColor labelColor()
{
    return QColor(206, 214, 235);
}

void apply(QApplication& app)
{
    app.setStyle(new GrivloStyle);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(38, 43, 52));
    palette.setColor(QPalette::WindowText, labelColor());
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(236, 240, 246));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Button, QColor(40, 46, 56));
    palette.setColor(QPalette::ButtonText, QColor(236, 240, 248));
    palette.setColor(QPalette::Highlight, QColor(52, 112, 196));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(24, 28, 36));
    palette.setColor(QPalette::ToolTipText, labelColor());
    palette.setColor(QPalette::PlaceholderText, QColor(110, 116, 128));
    palette.setColor(QPalette::Light, QColor(90, 100, 116));
    palette.setColor(QPalette::Midlight, QColor(64, 72, 86));
    palette.setColor(QPalette::Mid, QColor(44, 50, 60));
    palette.setColor(QPalette::Dark, QColor(20, 24, 30));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 126, 138));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(110, 110, 110));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(228, 228, 228));
    app.setPalette(palette);
}

} // namespace Skin

SkinPanel::SkinPanel(QWidget* parent, Skin::Section section)
    : QFrame(parent)
    , section_(section)
{
    setProperty("skinSection", Skin::sectionName(section));
    installAccessibleFactory();
}

void SkinPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintSection(p, rect(), section_, isEnabled());
}

void SkinPanel::paintSection(QPainter& p, const QRectF& rect, Skin::Section section, bool enabled)
{
    const QRectF r = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    if (section == Skin::Section::PanelLow) {
        // Flat, so that a scroll box's content and the rest of its view
        // read as one surface.
        fill.setColorAt(0, LowPanel);
        fill.setColorAt(1, LowPanel);
    } else {
        fill.setColorAt(0, QColor(58, 66, 80, enabled ? 235 : 200));
        fill.setColorAt(0.45, QColor(28, 32, 40, enabled ? 235 : 200));
        fill.setColorAt(1, QColor(12, 14, 18, enabled ? 240 : 205));
    }
    p.save();
    p.fillRect(r, fill);
    p.setPen(QPen(section == Skin::Section::PanelLow ? Ink : Edge, 1));
    p.drawRect(r);
    if (section != Skin::Section::PanelLow) {
        // The same pixels as a line one below the top edge, filled as a
        // rectangle: a translucent line takes the raster engine's slow path,
        // which hands its spans to a pool of threads and made painting the
        // menu's eleven panels cost milliseconds.
        p.fillRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 1), QColor(255, 255, 255, 40));
    }
    p.restore();
}

SkinButton::SkinButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setProperty("skinSection", Skin::sectionName(Skin::Section::Button));
    // Enter presses the focused button, as the space bar does.
    setAutoDefault(true);
}

SkinLabel::SkinLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Skin::labelColor());
    setPalette(pal);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(4);
    shadow->setOffset(1, 1);
    shadow->setColor(QColor(0, 0, 0, 200));
    setGraphicsEffect(shadow);
}

SkinLabel* SkinLabel::section(const QString& name, const QString& text, QWidget* parent, const QRect& geometry)
{
    auto* label = new SkinLabel(text, parent);
    label->setObjectName(name);
    label->setFont(Skin::timesFont(19, true));
    label->setGeometry(geometry.x(), geometry.y(), qMax(geometry.width(), label->sizeHint().width()),
                       geometry.height());
    return label;
}

SkinScrollBox::SkinScrollBox(QWidget* parent)
    : QScrollArea(parent)
{
    setProperty("skinSection", Skin::sectionName(Skin::Section::PanelLow));
    installAccessibleFactory();
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setWidgetResizable(false);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, LowPanel);
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
}
