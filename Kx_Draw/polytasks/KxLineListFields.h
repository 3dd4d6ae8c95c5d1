#pragma once
// LineListFields: the texts of a line's row in the lists of the line-set tasks (dividing lines, taking part of a
// line, adding points, exploding lines): name, object-type code, the object type's meaning, vertex count, arc
// count, the first vertex's point name, the 2D length and, only for a line with heights, the 3D length. Lengths
// in metres with the application's full number of distance decimals.

#include <QStringList>

class KxCoorBase;
class KxCoorLine;

/// The row texts of the line; with reduce the 2D length is reduced into the observation horizon through the
/// project's reference system (unreduced when it has none).
QStringList LineListFields(KxCoorBase& project, KxCoorLine& line, bool reduce);
