#pragma once
// KxCtrlWeight: the weight of a control-point pair as the task lists show it and take it back: "%.2f" for an
// active weight (above 1e-6), "?" for one switched off (below -1e-6, its magnitude kept), empty for an
// unusable one (0).

#include <QString>

class KxCtrlWeight
{
public:
    static QString Format(double weight);
    /// False when the trimmed text begins with "?" (a switched-off weight is not taken back as typed).
    static bool IsWeightText(const QString& text);
    /// The weight switched on (positive magnitude) or off (negative magnitude); 0 stays 0.
    static double Switched(double weight, bool on);
};
