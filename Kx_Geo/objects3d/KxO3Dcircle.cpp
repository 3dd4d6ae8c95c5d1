/*
 * Builds circles in space from a record, a copy, a best fit or a given plane, and draws, reports,
 * compares and transforms them. The base class holds the name, origin, angles and axes; this class
 * adds the radius and the accuracy of a fit. Each way of building sets the type kCircle only once
 * its input has been accepted. Plan work, such as drawing and finding the nearest position, treats
 * the circle as an ellipse derived from the radius and the normal.
 */
#include "objects3d/KxO3Dcircle.h"

#include "api/KxGeometry.h"
#include "geometry/KxPoint.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dplane.h"

#include <algorithm>
#include <cmath>
#include <vector>

// If ExtractData refuses the record, the constructor leaves early: the radius stays 0 and the type
// is not set to kCircle.
KxO3Dcircle::KxO3Dcircle(const QString& record, KxFeedback* feedback)
{
    const Fields fields = SplitRecord(record);
    if (!ExtractData(fields, kCircle, feedback)) return;
    m_radius = FieldDouble(fields, 8);
    SetType(kCircle);
}

KxO3Dcircle::KxO3Dcircle(const KxO3Dcircle& other) : KxObject3D(other), m_radius(other.m_radius)
{
    SetType(kCircle);
    CalculateAxes(kCircle);
}

KxO3Dcircle::KxO3Dcircle(const double* x, const double* y, const double* z, const double* weights,
                         std::int64_t count, double radius)
{
    if (CalcBestFit(x, y, z, weights, count, radius)) SetName(QStringLiteral("BestFit"), nullptr);
}

// Takes over the plane's parameters with its axes mode, then replaces the origin by the centre.
// The centre is worked out with the plane's own axes, as the position is given in them.
KxO3Dcircle::KxO3Dcircle(const KxObject3D& plane, const KxPoint& position, double radius) : m_radius(radius)
{
    double params[5];
    const int axesMode = plane.GetBaseParameters(params);
    SetType(kCircle);
    SetBaseParameters(params, axesMode);
    double centre[3];
    plane.LocalToGlobal(position.x, position.y, 0.0, &centre[0], &centre[1], &centre[2]);
    SetOrigin(centre[0], centre[1], centre[2]);
}

// Fits in two stages: a plane through the points, then a circle in the plane's u and v. The
// distance from the plane is dropped. Type, origin and radius are set only after both stages
// succeed.
int KxO3Dcircle::CalcBestFit(const double* x, const double* y, const double* z, const double* weights,
                             std::int64_t count, double radius)
{
    const KxO3Dplane plane(x, y, z, weights, count);
    if (!plane.IsValid()) return 0;
    std::vector<double> u(static_cast<std::size_t>(count), 0.0), v(u.size(), 0.0);
    std::int64_t used = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
        // Points left out keep u = v = 0 but still go to the circle fit, which has to pass over
        // them by their weight.
        if (std::fabs(weights[i]) < 1e-6) continue;
        double c;
        plane.GlobalToLocal(x[i], y[i], z[i], &u[i], &v[i], &c);
        ++used;
    }
    double result[3];
    if (used < 3 || !KxGeometry::BestFitCircle(u.data(), v.data(), weights, count, result, m_accuracy, radius))
        return 0;
    double params[5];
    const int axesMode = plane.GetBaseParameters(params);
    SetType(kCircle);
    SetBaseParameters(params, axesMode);
    double centre[3];
    // The fitted centre is a pair (u, v) of the plane, so it is turned back into project
    // coordinates with third coordinate 0.
    plane.LocalToGlobal(result[0], result[1], 0.0, &centre[0], &centre[1], &centre[2]);
    SetOrigin(centre[0], centre[1], centre[2]);
    m_radius = result[2];
    return 1;
}

// The radius follows the base fields because the record constructor reads it back as field 8.
QString KxO3Dcircle::Format(const KxO3DPrecision& precision) const
{
    return KxObject3D::Format(precision) + Number(m_radius, precision.decimals[2]) + u'|';
}

// Uses the full radius in both directions whatever the tilt: centre (100, 200) and radius 5 give
// 95 to 105 and 195 to 205, even for an upright circle. The box may thus exceed the outline but
// never cuts it.
int KxO3Dcircle::GetMinMaxBox(KxRect* box) const
{
    *box = KxRect(m_x - m_radius, m_y - m_radius, m_x + m_radius, m_y + m_radius);
    return 1;
}

QString KxO3Dcircle::GetToolTip() const
{
    return kxo3d::Text(24534) + QStringLiteral(": ") + GetName();
}

// The base comparison must come first: the cast below relies on it to turn away objects of another
// type.
int KxO3Dcircle::IsEqual(const KxObject3D& other, const KxO3DPrecision& precision) const
{
    if (!KxObject3D::IsEqual(other, precision)) return 0;
    return std::fabs(m_radius - static_cast<const KxO3Dcircle&>(other).m_radius) <= precision.tolerances[2] ? 1 : 0;
}

double KxO3Dcircle::GetNearestPos(double x, double y, double* nx, double* ny) const
{
    double fx, fy;
    // With radius 10 and w.z = 0.6 the ellipse has the semi-axes 10 and 6; an upright circle, w.z
    // = 0, shrinks to a line.
    const double distance = KxObject3D::GetNearestPos(m_x, m_y, m_radius, std::fabs(m_radius * m_w[2]),
                                                      Azimuth() + 100.0, x, y, &fx, &fy);
    return Answer(distance, fx, fy, nx, ny);
}

double KxO3Dcircle::Transform(const KxTransformation& transformation, int withScale)
{
    // The base call supplies the scale, so it comes before the radius is touched. A radius of 5
    // with scale 1.002 becomes 5.01.
    const double scale = KxObject3D::Transform(transformation, withScale);
    if (withScale) m_radius *= scale;
    return 0.0;
}

// The values come from a best fit or from SetAccuracy; a circle built in another way answers
// zeros. The caller provides room for four.
void KxO3Dcircle::GetAccuracy(double accuracy[4]) const
{
    std::copy(m_accuracy, m_accuracy + 4, accuracy);
}

void KxO3Dcircle::SetAccuracy(const double accuracy[4])
{
    std::copy(accuracy, accuracy + 4, m_accuracy);
}

void KxO3Dcircle::Draw(kxw::DC& dc, const KxO3DView& view, std::uint32_t colour, const KxRect* clip,
                       double axisSize, std::int64_t index) const
{
    KxRect box;
    GetMinMaxBox(&box);
    // Without a clip rectangle the circle is drawn in any case; with one, only a circle whose
    // whole box lies outside is left out.
    if (clip && !box.IsOverlappedBy(*clip)) return;
    DrawEllipse(dc, m_x, m_y, m_radius, std::fabs(m_radius * m_w[2]), Azimuth() + 100.0, view, colour, -1, 0);
    DrawAxes(dc, view, axisSize, colour, index);
}

int KxO3Dcircle::Draw(KxDrawBase& sheet, const QString* layer) const
{
    BeginSheet(sheet, layer, 1);
    return DrawSheetCircle(sheet, m_radius, 0.0, 0);
}

int KxO3Dcircle::Report(KxReports& reports, std::uint64_t number, int withHeader) const
{
    if (!BeginReport(reports, QStringLiteral("Circle"), number, withHeader)) return 0;
    ReportPosition(reports, nullptr);
    reports.SetListValue(QStringLiteral("RADIUS"), m_radius);
    ReportNormal(reports);
    return reports.OutputList(1);
}

QString KxO3Dcircle::GetInfo(unsigned item, const KxO3DPrecision& precision) const
{
    return Information(item, 24547, 24551, m_radius, precision);
}
