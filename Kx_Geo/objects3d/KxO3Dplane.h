#pragma once
// KxO3Dplane: a bounded plane (type 2): the origin is its reference point (after a best fit the centre of the
// outline), w the unit normal; u and v lie in the plane, u horizontal and v up the slope. The outline is four
// corners in plane coordinates (u, v), closed 1-2-3-4-1; the optional horizontal track is the line v = trackV
// across the outline. Record fields 8 to 15 the corners, 16 showTrack, 17 trackV.

#include "api/KxGeoObject3D.h"
#include "geometry/KxPoint.h"

#include <memory>

class KxO3Dline;
class KxReports;
struct KxObsTarget;

class KxO3Dplane : public KxObject3D
{
public:
    KxO3Dplane(const QString& record, KxFeedback* feedback);
    /// Copy: name, origin, angles, corners, track and axes mode; frame and track recomputed, no accuracy.
    KxO3Dplane(const KxO3Dplane& other);
    /// A plane without outline (SetCorners completes it).
    KxO3Dplane(const double params[5], const QString* name, int axesMode, KxFeedback* feedback);
    /// Best fit through the points, the outline the box of the points centred on the origin, named "BestFit".
    KxO3Dplane(const double* x, const double* y, const double* z, const double* weights, std::int64_t count);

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
    /// The outline follows the transformation in every mode; the track is switched off. Answers 0.
    double Transform(const KxTransformation& transformation, int withScale) override;

    /// Moves the origin by d along the normal.
    void SetParallel(double d);
    /// The plane coordinates (u, v) where the unbounded main axis of the ray object meets the plane; an invalid
    /// point for a ray parallel to it.
    KxPoint IntersectLine(const KxObject3D& ray) const;
    /// The plane coordinates where the observed ray from the station (x, y, z; the orientation in gon) meets the
    /// plane: the target's direction, zenith angle (its third value), refraction coefficient and heights; with
    /// withCurvature the zenith is corrected for the earth's curvature and refraction (radius in m, none when not
    /// above 0). The row "O3D.IntersectPlaneObs3" is written when a report writer is given. An invalid point for
    /// a target without a direction or a ray parallel to the plane.
    KxPoint IntersectObservation(const KxObsTarget& target, double x, double y, double z, double orientation,
                                 int withCurvature, double earthRadius, KxReports* reports) const;
    /// New axes u, v (normalised; ignored when they are parallel); the outline keeps its global place.
    void SetAxes(double ux, double uy, double uz, double vx, double vy, double vz);
    /// 0 on the outline within the tolerance, 1 outside, 2 inside (the point's distance from the plane ignored).
    int GetPosToOutline(double x, double y, double z, double tolerance) const;
    /// The line in which this plane shifted by offset1 meets the other shifted by offset2, spanning both outlines'
    /// chords; the angle between them (gon) into angle. Null for parallel planes.
    std::unique_ptr<KxO3Dline> IntersectPlane(const KxO3Dplane& other, double offset1, double offset2,
                                              double* angle) const;
    /// The stations along the line where it crosses the outline; 0 for a line not parallel to the plane.
    int ClipLine(const KxO3Dline& line, double* tMin, double* tMax) const;
    /// The eight corner coordinates and trackV; answers showTrack.
    int GetCorners(double corners[9]) const;
    void SetCorners(const double corners[9], int showTrack);
    /// The plane coordinate v at which the plane has the height h (h itself on a horizontal plane).
    double HeightToTrack(double h) const;
    /// The track's extent along u from its crossings with the four edge lines.
    void CalcTrack();
    double GetTrackUMin() const { return m_trackUMin; }
    double GetTrackUMax() const { return m_trackUMax; }
    void GetAccuracy(double accuracy[3]) const;

private:
    int CalcBestFit(const double* x, const double* y, const double* z, const double* weights, std::int64_t count);
    /// The corners as global positions.
    void CornersToGlobal(double global[4][3]) const;
    /// The global positions as corners in the current frame.
    void CornersFromGlobal(const double global[4][3]);

    double m_corners[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    int m_showTrack = 0;
    double m_trackV = 0.0;
    double m_trackUMin = 1e20;
    double m_trackUMax = -1e20;
    double m_accuracy[3] = {0.0, 0.0, 0.0};
};
