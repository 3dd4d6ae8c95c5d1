#pragma once
// KxAxisMask: the number masks of the fixed-layout alignment writers (Sinning, Toporail 2): a value set right-aligned
// into the "#" places of a mask with as many decimals as the mask has places after its point (SetDouble), and the
// note of a number that does not fit, which fails the save.

#include <QString>

class KxFeedback;

class KxAxisMask
{
public:
    /// The mask filled with the value; fits becomes false (and stays so) when the value does not fit even with
    /// fewer decimals.
    static QString Field(double value, const QString& mask, bool& fits);
    /// The note (module "Axis") of a number too wide for its mask in the alignment's file at the station (m).
    static void NoteOverflow(const QString& axisName, const QString& fileName, double station, KxFeedback& feedback);
};
