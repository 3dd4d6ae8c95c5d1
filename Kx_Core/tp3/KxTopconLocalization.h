#pragma once
// KxTopconLocalization: the control points of a project's localisation as the TP3 kit takes them
// (KxTopcon3DProject::SetLocalization): local north, east and height with their WGS 84 latitude, longitude (radians)
// and ellipsoidal height, and whether the point fixes the position and the height. UI thread only.

#include <QString>

#include <vector>

/// One control point of a localisation.
struct KxTopconControlPoint
{
    QString name;
    QString code;
    double north = 0.0;
    double east = 0.0;
    double height = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
    double ellipsoidalHeight = 0.0;
    bool horizontal = false;
    bool vertical = false;
};

class KxTopconLocalization
{
public:
    void AddControlPoint(const KxTopconControlPoint& point) { m_points.push_back(point); }
    const std::vector<KxTopconControlPoint>& ControlPoints() const { return m_points; }

private:
    std::vector<KxTopconControlPoint> m_points;
};
