#pragma once
// KxObjectTypeRow: one row of the object-type table dialog, built from an object type and applied back to it after
// the user edited cells in place. Fifteen cells: code, meaning, symbol, symbol size (mm), symbol rotation (degrees),
// line type ("Von Layer" without own), spline ("x" or a blank), pattern (empty without), pattern factor, pattern
// rotation (degrees), colour (own: the pen's colour with its flag bit 30, else the layer's RGB), weight label, short
// text, layer name, temporary mark ("x" in scope 4).

#include <QString>
#include <QStringList>

class KxCoreServices;
class KxObjectType;

class KxObjectTypeRow
{
public:
    static constexpr int kCells = 15;

    /// The row text, cells separated by "|"; `scope` is the type's data set scope.
    static QString Format(const KxObjectType& type, int scope);
    /// Applies edited cells 1 to 13 to the type: each value replaces the type's when it differs (sizes by more than
    /// 0.01 cm, factors by 0.01, rotations by 0.001 degrees); names are looked up in the tables of `core` (the running
    /// core application's; null: none, names that need a table are left alone) by best match. True when anything
    /// changed.
    static bool Apply(const QStringList& cells, KxObjectType& type, KxCoreServices* core);
};
