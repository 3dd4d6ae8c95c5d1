#pragma once
// KxStationNameMask: point names from a name mask as the alignment model writes them. A mask with "*" puts a text
// (the point's present name) at its first "*" and drops the other "*"; a mask with "#" puts a number at its "#"
// (a run of "#" as a field filled from the right); a mask with a run of "S" (integer places) and "s" (decimal
// places), such as "SSSSS.sss" or "PSS+SSS", writes a station into the run, leading zeros shown when text stands
// before the run or the run holds a "+"; any other mask stays as it is, or is counted up by one on request.

#include <QString>

class KxStationNameMask
{
public:
    enum Kind : int
    {
        kPlain = 0,
        kText = 1,
        kNumber = 2,
        kStation = 3,
    };

    static Kind GetKind(const QString& mask);
    /// The name from the mask: kText puts `text` in, kNumber `number`, kStation the station (m; 1e100: the mask
    /// itself) keeping the rightmost `maxLength` characters; kPlain the mask, counted up with `increment`.
    static QString Convert(const QString& mask, const QString& text, double station, long long number, bool increment,
                           int maxLength);
};
