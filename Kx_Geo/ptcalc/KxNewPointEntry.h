#pragma once
// KxNewPointEntry: the coordinate texts of a point a computation hands to the user ("Neuer Punkt"): the given
// coordinates shown short, a position that is not valid shown in parentheses, and the validity that the texts the
// user leaves or types give (1 and 2 position, 4 height).

#include <QString>

class KxNewPointEntry
{
public:
    /// The coordinate as the point store formats it for the validity (a position without bits 1 and 2 in
    /// parentheses with one decimal, empty for 0; a height empty without bit 4), without the zeros that carry no
    /// figure: "7.250" becomes "7.25", "0.500" ".5", "100.000" "100" (the zeros of the whole part stay).
    static QString CoordinateText(double value, unsigned validity, bool height);
    /// The validity of the texts: 3, or 0 when east and north each hold "(" and do not begin with ")"; plus 4 with
    /// a height text. Empty east and north texts without parentheses count as a valid position.
    static unsigned Validity(const QString& east, const QString& north, const QString& height);
    /// Marks a position valid (removes "(" at the start and ")" at the end of both texts) or not valid (encloses
    /// both in parentheses).
    static void MarkPosition(QString& east, QString& north, bool valid);
};
