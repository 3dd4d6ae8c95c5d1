#pragma once
// KxObsPainter: the screen pictures of one observation in device pixels (x right, y down), with the painter's
// current pen and brush - a line from station to target with a mark at the middle for the kind (distance tick,
// direction arrow, height-difference hook), and GNSS baselines with a stroke at the middle. The view paints
// twice: the far halves with a dotted pen (mode + 32), then the near halves and marks with a solid one.

#include <QPoint>

class QPainter;

class KxObsPainter
{
public:
    /// Mode bits: 1 distances, 2 directions, 4 height differences, 8 zenith angles; 32 added: the second pass.
    static constexpr int kSecondPass = 32;

    /// One terrestrial observation; `flags` are the target's value flags, `size` the text size (marks of about
    /// twice it in pixels; none below 0.5 or on segments shorter than 32 pixels).
    static void DrawObsSymbol(QPainter& painter, QPoint from, QPoint to, double size, int mode, unsigned flags,
                              bool levelled);
    /// One GNSS baseline.
    static void DrawObsLine(QPainter& painter, QPoint from, QPoint to, double size);
};
