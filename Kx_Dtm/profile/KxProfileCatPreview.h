#pragma once
// KxProfileCatPreview: the picture of a standard profile in the catalogue's dialog, painted into a rectangle of
// any paint device (the dialog's face, an image in tests). The profile is scaled to fit (pixels per metre the
// smaller of width / (box width + 1 m) and (height - 30) / (box height + 1 m)) and centred; a ground line 4
// pixels above the bottom edge, a vertical line from the bottom edge to each point, the profile line, the slope
// of each segment above its middle, the offset difference on the bottom edge where it has room (more pixels per
// metre x difference than 8 per character) and a red dot of 7 x 7 pixels on the axis (offset 0).

#include <QPoint>
#include <QRect>

class KxProfile;
class QPainter;

class KxProfileCatPreview
{
public:
    /// Paints the sunken frame (black left and top edges, white right and bottom edges) and the profile; only the
    /// frame for a profile with fewer than two points or without a box. With `saving`
    /// the red dot sits on a point at offset 0 (within 1e-5 m) when there is one; otherwise it sits at offset 0 on
    /// the vertical centre of the box.
    static void Paint(QPainter& painter, const QRect& area, const KxProfile* profile, bool saving);
    /// The centre (pixels) of the red dot that Paint draws; (-1, -1) when it draws none.
    static QPoint AxisMark(const QRect& area, const KxProfile& profile, bool saving);
};
