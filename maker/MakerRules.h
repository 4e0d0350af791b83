#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The maker's rules that need no window: reading the size answers, where an
// arrow key leads, the default title, and which controls each stage enables.
namespace MakerRules {

// The number of cells along an axis from the author's answer: a number in
// the user's regional format (sign, decimal separator, exponent; blanks
// around it ignored), rounded to the nearest integer, halves to the even
// one. A non-number or a size past the bound throws with a message.
qint32 gridSize(const QString& answer, const QLocale& locale = QLocale::system());

// The cell an arrow leads to from `from`, or -1 when it leads off the grid.
enum class Arrow { Right, Left, Up, Down };
qint64 arrowTarget(Arrow arrow, qint64 from, qint32 countY, qint32 totalCells);

// "Кроссворд " + the short date + the long time (without a time zone),
// nothing between date and time.
QString defaultTitle(const QDateTime& now, const QLocale& locale = QLocale::system());

// The enabled state of the stage controls.
enum class Stage { Base = 1, Words = 2, Saved = 3 };
struct StageControls
{
    bool createBase;  // sButton11, and its marker sButton14
    bool fillBase;    // sButton12, and its marker sButton15
    bool done;        // sButton13, and its marker sButton16
    bool wordTools;   // sPanel13
};
StageControls controlsFor(Stage stage);

} // namespace MakerRules
