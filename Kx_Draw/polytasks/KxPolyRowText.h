#pragma once
// KxPolyRowText: the column layout and the cell texts of the point list of the polyline entry dialog.
//
// Columns by count: 1 name; 2 or 3 name and the columns of the subclass; 4 name, code, radius, arc type;
// 5 name, height, code, radius, arc type. With four or more columns the radius is the last column but one, the
// arc type the last and the code the one before the radius. A row's radius and type belong to the segment from
// its point to the next row's point: signed metres (positive clockwise), empty or at most 1e-4 in magnitude for
// a straight segment; any type text that is not blank marks the longer arc ("x").

#include <QString>

class KxPolyRowText
{
public:
    KxPolyRowText() = delete;

    /// The radius, type and code columns, -1 with fewer than four columns.
    static int RadiusColumn(int columnCount) { return columnCount >= 4 ? columnCount - 2 : -1; }
    static int TypeColumn(int columnCount) { return columnCount >= 4 ? columnCount - 1 : -1; }
    static int CodeColumn(int columnCount) { return columnCount >= 4 ? columnCount - 3 : -1; }
    /// 1 for a radius that makes an arc (magnitude above 1e-4).
    static int IsArc(double radius);
    /// A radius with six decimals ("%.6f").
    static QString FormatRadius(double radius);
    /// A radius of a tangential arc with five decimals ("%.5f").
    static QString FormatTangentRadius(double radius);
    /// The radius of a cell text (comma allowed as decimal separator); 0 for an empty or unreadable text.
    static double ReadRadius(const QString& text);
    /// 1 when the type text marks the longer arc (not blank).
    static int IsLongArc(const QString& type) { return type.trimmed().isEmpty() ? 0 : 1; }
    /// The type text as the list shows it: empty for blanks, the text itself for "x" in any case, else "x".
    static QString NormalType(const QString& type);
    /// The text of the long-arc flag: "x" or empty.
    static QString TypeText(bool longArc) { return longArc ? QStringLiteral("x") : QString(); }
};
