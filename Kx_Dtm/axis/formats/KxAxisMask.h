#pragma once
// KxAxisMask: the number masks of the fixed-layout alignment writers (Sinning, Toporail 2): a value set right-aligned
// into the "#" places of a mask with as many decimals as the mask has places after its point (SetDouble), and the
// note of a number that does not fit, which fails the save.

#include <QString>
#include <QStringList>

#include <array>

class KxAxis;
class KxFeedback;

class KxAxisMask
{
public:
    /// The mask filled with the value; fits becomes false (and stays so) when the value does not fit even with
    /// fewer decimals.
    static QString Field(double value, const QString& mask, bool& fits);
    /// The note (module "Axis") of a number too wide for its mask in the alignment's file at the station (m).
    static void NoteOverflow(const QString& axisName, const QString& fileName, double station, KxFeedback& feedback);

    /// The masks of an element line: start station (empty: not written), x, y, start direction (gon), length,
    /// R1, R2 (radius 1/curvature, 0 for |curvature| <= 1e-9).
    using ElementMasks = std::array<QString, 7>;
    /// Appends one line per horizontal element: its letter (by display kind), the prefix, then each field in its
    /// mask followed by the separator; false after a note (naming the file) for each element with a number too
    /// wide for its mask.
    static bool AppendElementLines(const KxAxis& axis, QChar (*letter)(int kind), const QString& prefix,
                                   const ElementMasks& masks, const QString& separator, const QString& fileName,
                                   KxFeedback& feedback, QStringList& lines);
};
