#pragma once
// KxO3Dline: a straight 3D line object from a start point along a bearing and a zenith angle (gon; zenith
// 100 horizontal, 200 straight down). Its frame: origin the start point, W the unit vector along the line,
// U the horizontal cross axis to the right of the bearing (cos t, -sin t, 0) and V = W x U, so that U, V, W
// form a right-handed frame; a point at local (0, 0, s) lies s metres along the line.

#include "pipes/KxObject3D.h"

#include <QString>

class KxO3Dline : public KxObject3D
{
public:
    /// Start point (m), bearing and zenith (gon), length (m), name (may be empty) and a flag without effect
    /// here.
    KxO3Dline(double x, double y, double z, double bearing, double zenith, double length, const QString& name,
              int flag);

    double GetLength() const { return m_length; }
    const QString& GetName() const { return m_name; }

private:
    double m_length;
    QString m_name;
};
