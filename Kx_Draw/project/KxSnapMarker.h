#pragma once
// DrawSnapMarker: the symbol that shows where the cursor snaps to, drawn in project views (kind 1, a project
// point, with its name), in drawing views (kinds 2 to 7) and as previews in the snap settings.
//
// Kinds: 1 project point, 2 symbol, 3 vertex, 4 middle of a line, 5 centre of a circle or arc, 6 perpendicular
// foot, 7 intersection of lines; any other kind draws no symbol (only the label).

#include <QColor>
#include <QPoint>
#include <QString>

namespace kxw
{
class DC;
}

/// Draws the marker of the kind around centre with the pen selected in dc (outlines only; kind 7 fills its dot
/// with colour). size / 3 (integer division) is the unit of the shapes. anchored 1 puts the perpendicular foot's
/// base line through the point, 0 centres that symbol on it. A non-empty label is written in colour to the right
/// of the marker (12 points, "Arial"); dc's text colour, background mode, font and brush are kept.
void DrawSnapMarker(kxw::DC& dc, QPoint centre, int size, int kind, const QColor& colour, int anchored,
                    const QString* label);
