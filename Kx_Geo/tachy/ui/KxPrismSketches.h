#pragma once
// KxPrismSketches: the sketches of the prism, hidden-point rod and subtense-bar editors, in the painter's pen, the
// highlighted dimension in red. Coordinates are design units from the picture's top-left corner, y downwards; the
// prism and rod sketches scale them by dpi / 96 (`scale`), the subtense bar takes them as pixels.
//  - Prism: the target plate and the prism on a holder above the reference mark; highlight 1, 2, 3 dimensions t1
//    (reference mark to target plate), t2 (to the prism pivot), t3 (prism offset from the pivot), labelled.
//  - Rod: a vertical rod with a pointed foot and `prisms` prism symbols spread over 100 units from its top;
//    highlight 1 is a double arrow above the rod (the addition correction), 2 the text "n=?" beside the prisms.
//  - Subtense bar: the instrument at the left sighting the two ends and the centre of the bar at the right, the
//    sight lines continued dashed; highlight 1 a vertical double arrow beside the bar (its length), 2 a short
//    horizontal one between bar and centre mark (the addition correction).
//
// UI thread only.

#include <QPointF>
#include <QString>

class QPainter;

class KxPrismSketches
{
public:
    /// `labels`: "t1|t2|t3".
    static void DrawPrism(QPainter& painter, double scale, int highlight, const QString& labels);
    static void DrawRod(QPainter& painter, double scale, int prisms, int highlight);
    static void DrawSubtenseBar(QPainter& painter, int highlight);
    /// The design position of prism `index` of `prisms` on the rod.
    static QPointF RodPrism(int index, int prisms);
};
