#pragma once
// KxNivCheckPicture: the picture of the check of a level: ground and sky, the back staff at the left edge and the
// fore staff about 50 m away, the level in the middle (states 1 and 2, with the two distances of about 25 m) or at the
// back staff (states 3 and 4), and the sight being typed as a red arrow with its letter ("R" back, "V" fore). State 5
// (the verdict shown) draws the ground and sky only. Positions are picture units, 363 across and 163 down the area.
//
// UI thread only.

#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

class KxNivCheckPicture
{
public:
    static constexpr int kUnitsAcross = 363;
    static constexpr int kUnitsDown = 163;

    /// Draws state 1 to 5 into an area of `size` pixels; `dpiScale` is the screen's dots per inch / 96; `letters`
    /// the letters of back and fore sights, `distance` the text of each half distance.
    static void Draw(QPainter& painter, const QSize& size, int state, double dpiScale, const QString& letters,
                     const QString& distance);

    /// The pixel of a position in picture units.
    static QPoint GridToPixel(const QSize& size, double across, double down);
};
