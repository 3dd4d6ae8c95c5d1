#pragma once
// KxDXFfile: helpers of the DXF format shared by the DXF readers, the writer, the drawing resources and the
// pass-through transformer: names made valid for DXF tables, the names of polylines read from DXF coordinate
// files, and the extrusion transform of one point.

#include <QString>

#include <cstdint>

class KxDXFfile
{
public:
    /// A valid table name for DXF 2004 and later: the characters " * , / : ; < = > ? \ ` | dropped (blanks,
    /// umlauts and accented letters kept), at most 255 kept, trimmed. A name without a character above the
    /// blank gives `defaultName` ("L" when null). `caret` (may be null): a position (from 1) in the name; when
    /// the character there is kept, it becomes the number of characters kept up to it.
    static QString ConvertName(const QString& name, const QString* defaultName, int* caret);
    /// ConvertName without default name and caret.
    static QString MakeDxfName(const QString& name);
    /// ConvertName with the empty default name: a blank name stays empty.
    static QString MakeDxfNameSup(const QString& name);
    /// A valid name for R12: upper case, A-Z, 0-9, "$" and "-" kept, blank and "_" as "_", umlauts spelt out,
    /// everything else dropped, at most 31 characters, "L" when nothing is left.
    static QString ConvertNameToR12(const QString& name);
    /// The 16-character name of the DXF polyline `number` (0 and above): eight blanks and "DXF-" with four digits
    /// ("        DXF-0007"); five digits take the place of the "-" ("        DXF12345"), and further digits
    /// take leading blanks ("       DXF123456"), so that every line keeps a name of its own.
    static QString MakeLineName(std::int64_t number);

    /// Converts the point (x, y, z in/out) by the arbitrary-axis rule of the DXF format for the extrusion
    /// direction (ex, ey, ez): direction 0 object to world coordinates, 1 world to object coordinates. An
    /// extrusion of length 0 leaves the point as it is.
    static void CalcExtruTransform(double ex, double ey, double ez, double* x, double* y, double* z, int direction);
};
