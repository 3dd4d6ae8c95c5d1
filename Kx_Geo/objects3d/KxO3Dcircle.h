#pragma once
// KxO3Dcircle: a circle in space (type 3): the origin is the centre, w the unit normal, u and v span the circle's
// plane (u horizontal, v not down); the circle is origin + r·cos φ·u + r·sin φ·v. In plan it is an ellipse with
// the semi-axis r along azimuth + 100 and |r·w.z| across. Record field 8 is the radius.

#include "api/KxGeoObject3D.h"

class KxPoint;

class KxO3Dcircle : public KxObject3D
{
public:
    KxO3Dcircle(const QString& record, KxFeedback* feedback);
    /// Copy: name, centre, angles, radius, axes mode; no accuracy.
    KxO3Dcircle(const KxO3Dcircle& other);
    /// Best fit in a best-fit plane through the points; a radius of 1e-6 or more stays fixed. Named "BestFit".
    KxO3Dcircle(const double* x, const double* y, const double* z, const double* weights, std::int64_t count,
                double radius);
    /// The circle of the radius around the position (u, v) of the object's plane, in that plane.
    KxO3Dcircle(const KxObject3D& plane, const KxPoint& position, double radius);

    void Draw(kxw::DC& dc, const KxO3DView& view, std::uint32_t colour, const KxRect* clip, double axisSize,
              std::int64_t index) const override;
    int Draw(KxDrawBase& sheet, const QString* layer) const override;
    int Report(KxReports& reports, std::uint64_t number, int withHeader) const override;
    QString Format(const KxO3DPrecision& precision) const override;
    int GetMinMaxBox(KxRect* box) const override;
    QString GetInfo(unsigned item, const KxO3DPrecision& precision) const override;
    QString GetToolTip() const override;
    int IsEqual(const KxObject3D& other, const KxO3DPrecision& precision) const override;
    double GetNearestPos(double x, double y, double* nx, double* ny) const override;
    /// With withScale the radius follows the scale along the normal. Answers 0.
    double Transform(const KxTransformation& transformation, int withScale) override;

    double GetRadius() const { return m_radius; }
    void SetRadius(double radius) { m_radius = radius; }
    void GetAccuracy(double accuracy[4]) const;
    void SetAccuracy(const double accuracy[4]);

private:
    int CalcBestFit(const double* x, const double* y, const double* z, const double* weights, std::int64_t count,
                    double radius);

    double m_radius = 0.0;
    double m_accuracy[4] = {0.0, 0.0, 0.0, 0.0};
};
