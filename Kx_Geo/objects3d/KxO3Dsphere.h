#pragma once
// KxO3Dsphere: a sphere (type 5) of a centre (the origin) and a radius; azimuth and zenith only orient the frame
// and the equator (origin + r·cos φ·u + r·sin φ·v). Record field 8 is the radius.

#include "api/KxGeoObject3D.h"

class KxO3Dsphere : public KxObject3D
{
public:
    KxO3Dsphere(const QString& record, KxFeedback* feedback);
    /// Copy: name, centre, angles, radius, axes mode; no accuracy.
    KxO3Dsphere(const KxO3Dsphere& other);
    /// Best fit through the points of weight above 1e-6; a radius above 1e-6 stays fixed. Named "BestFit";
    /// azimuth and zenith 0.
    KxO3Dsphere(const double* x, const double* y, const double* z, const double* weights, int count, double radius);
    /// Centre and radius, azimuth and zenith 0, no name.
    KxO3Dsphere(double x, double y, double z, double radius);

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
    /// With withScale the radius follows the scale. Answers 0.
    double Transform(const KxTransformation& transformation, int withScale) override;

    double GetRadius() const { return m_radius; }
    void SetRadius(double radius) { m_radius = radius; }
    void GetCenter(double xyz[3]) const;
    void GetAccuracy(double accuracy[5]) const;
    void SetAccuracy(const double accuracy[5]);

private:
    double m_radius = 0.0;
    double m_accuracy[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
};
