#pragma once
// KxO3Dcylinder: a finite circular cylinder (type 4): the origin is the centre of its start end, w the unit axis,
// the other end's centre lies at origin + length·w. u is horizontal across the axis and v = u × w points up; a
// surface point is origin + r·sin θ·u + r·cos θ·v + t·w (θ from v towards u). Record fields 8 radius, 9 length.

#include "api/KxGeoObject3D.h"

class KxO3Dcylinder : public KxObject3D
{
public:
    KxO3Dcylinder(const QString& record, KxFeedback* feedback);
    /// Copy: name, origin, angles, radius, length, axes mode; no accuracy.
    KxO3Dcylinder(const KxO3Dcylinder& other);
    /// Best fit through the points of weight 1e-6 or more, each moved towards the axis by its offset (m) first;
    /// the initial values are decided through the feedback; tolerance (m) ends the offset iteration. Named
    /// "BestFit"; invalid when fewer than six points, cancelled or not converged.
    KxO3Dcylinder(const double* x, const double* y, const double* z, const double* offsets, const double* weights,
                  std::int64_t count, double tolerance, KxFeedback& feedback);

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
    /// With withScale radius and length follow the scale along the axis. Answers 0.
    double Transform(const KxTransformation& transformation, int withScale) override;

    /// The surface line at the angle θ (gon, from v towards u) from end to end in a solid pen of width 1 in the
    /// contrast colour.
    void DrawGenerator(kxw::DC& dc, const KxO3DView& view, std::uint32_t colour, double theta,
                       std::int64_t index) const;
    /// The distance of the point from the axis line minus the radius (positive outside); its station along the
    /// axis into t when given.
    double GetRadialDeviation(double x, double y, double z, double* t) const;
    /// The point at station t, angle θ (gon) and offset d outside the surface.
    void GetPointOnSurface(double t, double theta, double d, double* x, double* y, double* z) const;
    double GetRadius() const { return m_radius; }
    void SetRadius(double radius) { m_radius = radius; }
    double GetLength() const { return m_length; }
    void SetLength(double length) { m_length = length; }
    void GetStartingPoint(double xyz[3]) const;
    void GetEndPoint(double xyz[3]) const;
    void GetAccuracy(double accuracy[7]) const;
    /// Swaps the ends: azimuth + 200, zenith 200 − zenith.
    void Reverse();
    /// The number of fits of the last best fit.
    int GetFitCount() const { return m_fits; }

private:
    int CalcBestFit(const double* x, const double* y, const double* z, const double* offsets, const double* weights,
                    std::int64_t count, double tolerance, KxFeedback& feedback);

    double m_radius = 0.0;
    double m_length = 0.0;
    double m_accuracy[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    int m_fits = 0;
};
