#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

class QApplication;
class QPainter;

// The program's look: one application-wide style, dark and glossy in the
// manner of a media player, drawn by code (no style sheet, which would cost
// every one of thousands of letter cells its own polish). Each control takes
// its look from one section of the skin.
namespace Skin {

enum class Section { Panel, PanelLow, Button };

// The section's name in the skin ("PANEL", "PANEL_LOW", "BUTTON"), which a
// control also carries as its "skinSection" property.
QString sectionName(Section section);

// The colour of the skin's labels: RGB 206, 214, 235.
QColor labelColor();

// Installs the style and the palette for the whole application.
void apply(QApplication& app);

// A window with a fixed dialog frame (close box only) and a client area of
// `clientSize`, centred on the screen. `kind` is Qt::Window or Qt::Dialog.
void fixedWindow(QWidget* window, Qt::WindowType kind, QSize clientSize);

// The windows' face, Times New Roman (Liberation Serif here, which has its
// metrics), at a character height in pixels.
QFont timesFont(int pixelSize, bool italic);

} // namespace Skin

// A skinned panel (raised, or the sunken PanelLow).
class SkinPanel : public QFrame
{
    Q_OBJECT
public:
    explicit SkinPanel(QWidget* parent, Skin::Section section = Skin::Section::Panel);
    Skin::Section skinSection() const { return section_; }
    QString section() const { return Skin::sectionName(section_); }

    // Paints a panel of `section` into `rect`: what a panel shows, for a
    // widget that paints panels of its own.
    static void paintSection(QPainter& painter, const QRectF& rect, Skin::Section section, bool enabled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Skin::Section section_;
};

// A skinned push button (section Button).
class SkinButton : public QPushButton
{
    Q_OBJECT
public:
    SkinButton(const QString& caption, QWidget* parent);
};

// A skinned label: the skin's label colour over the panels, with a soft
// shadow that keeps it readable on the glossy gradient.
class SkinLabel : public QLabel
{
    Q_OBJECT
public:
    SkinLabel(const QString& text, QWidget* parent);

    // A section label (19 px italic) at its place on a panel's top edge. It
    // grows wider where its text needs it, so that no caption is cut off.
    static SkinLabel* section(const QString& name, const QString& text, QWidget* parent, const QRect& geometry);
};

// A skinned scroll box (section PanelLow). It holds no content of its
// own: its owner sets the widget that scrolls (setWidget), and until then
// the view shows the sunken panel's colour.
class SkinScrollBox : public QScrollArea
{
    Q_OBJECT
public:
    explicit SkinScrollBox(QWidget* parent);
};
