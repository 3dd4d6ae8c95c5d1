#pragma once
// KxO3Dline: a straight segment in space (type 1): the origin is the start point, w the unit direction along
// the line (azimuth, zenith in gon), the length (m) runs from the start point to the end point. Its frame: u
// horizontal, 100 gon to the right of the azimuth, v = u × w pointing up; a point's local coordinates are its
// offsets across the line (u, v) and its station along it (w). Record field 8 is the length.
//
// The best fit keeps its six accuracy values (rms of the distances; sx, sy, sz of the position; s of azimuth
// and zenith) in memory only; copies and records carry zeros.

#include "api/KxGeoObject3D.h"

class KxO3Dline : public KxObject3D
{
public:
    /// Reads a record; the line stays invalid when the base fields are rejected.
    KxO3Dline(const QString& record, KxFeedback* feedback);
    /// Copy: name, origin, angles, length and axes mode; frame recomputed, no accuracy, not selected.
    KxO3Dline(const KxO3Dline& other);
    /// From x, y, z, azimuth, zenith and the length; the name (null: none) through CheckName.
    KxO3Dline(const double params[5], double length, const QString* name, int axesMode, KxFeedback* feedback);
    /// From the start point to the end point.
    KxO3Dline(double x1, double y1, double z1, double x2, double y2, double z2, const QString* name, int axesMode,
              KxFeedback* feedback);
    /// Best fit through the points of weight 1e-6 or more, named "BestFit"; invalid when the fit fails.
    KxO3Dline(const double* x, const double* y, const double* z, const double* weights, std::int64_t count);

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
    /// Moves the line; with withScale its length follows the scale along the line. Answers 0.
    double Transform(const KxTransformation& transformation, int withScale) override;

    /// The filled arrow head at the end point in the view: at most 5·size pixels long, none for a line within 3
    /// pixels.
    void DrawArrow(kxw::DC& dc, const KxO3DView& view, std::uint32_t colour, double size) const;
    void GetStartingPoint(double xyz[3]) const;
    void GetEndPoint(double xyz[3]) const;
    double GetLength() const { return m_length; }
    void SetLength(double length) { m_length = length; }
    void GetAccuracy(double accuracy[6]) const;
    /// Offsets the line by du along u and dv along v.
    void SetParallel(double du, double dv);
    /// Swaps start and end point: azimuth + 200, zenith 200 − zenith.
    void Reverse();
    /// Moves the start (atEnd 0) or end point to the point of the line given by x (given 1), y (2), z (3) or its
    /// plan position (other); 0 and nothing changed when the point is undetermined, too near the other end or
    /// beyond it.
    int MovePoint(double x, double y, double z, int given, int atEnd);

private:
    int CalcBestFit(const double* x, const double* y, const double* z, const double* weights, std::int64_t count);

    double m_length = 0.0;
    double m_accuracy[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};
