#pragma once
// KxProfPlanPass: what one drawing of a profile plan shares between its steps - the sheet's element store, the
// transformation and size of the plan, the window's left end and the TS station of the preparation, the caller's
// layer (every element on it, no layer switching), and the drawn extent of the horizon lines for the water line.

#include <QString>

class KxDrawBase;

struct KxProfPlanPass
{
    KxDrawBase& sheet;
    double trans[8];
    double width = 0.0;
    double height = 0.0;
    double foot = 0.0;
    double windowLeft = 0.0;
    double tsStation = 0.0;
    bool fixedLayer = false;
    QString layerName;
    double horizonLeft = 1e100;
    double horizonRight = -1e100;

    /// The sheet position of a plan value and of an elevation.
    double X(double value) const;
    double Y(double elevation) const;
    /// Makes the layer of the name current, unless every element goes to the caller's layer.
    void Layer(const QString& name) const;
    /// Makes the invisible layer current, unless every element goes to the caller's layer.
    void Invisible() const;
};
