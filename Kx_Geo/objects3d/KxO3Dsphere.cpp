/*
 * Builds a sphere from a record, a copy, a best fit or a centre and radius, then compares,
 * transforms, draws and reports it with the helpers of KxObject3D. The base keeps the centre and
 * the frame; the radius and the fit accuracy are added here. A constructor that succeeds sets the
 * type itself, because the base chooses the kind of frame, and the class of a copy, by it. Both
 * drawings show the axis from the centre to the pole, the equator tilted by the frame, and the
 * plan outline.
 */
#include "objects3d/KxO3Dsphere.h"

#include "api/KxGeometry.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"
#include "objects3d/KxO3DTexts.h"

#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"

#include <QPen>

#include <algorithm>
#include <cmath>

KxO3Dsphere::KxO3Dsphere(const QString& record, KxFeedback* feedback)
{
    const Fields fields = SplitRecord(record);
    // The kind is passed explicitly because the type is set only after success; a rejected record
    // leaves the radius at 0 and the type unset.
    if (!ExtractData(fields, kSphere, feedback)) return;
    m_radius = FieldDouble(fields, 8);
    SetType(kSphere);
}

KxO3Dsphere::KxO3Dsphere(const KxO3Dsphere& other) : KxObject3D(other), m_radius(other.m_radius)
{
    SetType(kSphere);
    // The base copy takes over neither type nor axes, so the frame is computed again from the
    // copied angles.
    CalculateAxes(kSphere);
}

KxO3Dsphere::KxO3Dsphere(const double* x, const double* y, const double* z, const double* weights, int count,
                         double radius)
{
    double result[4];
    // A failed fit returns before the type, name or position is set.
    if (!KxGeometry::BestFitSphere(x, y, z, weights, count, result, m_accuracy, radius)) return;
    const double params[5] = {result[0], result[1], result[2], 0.0, 0.0};
    m_radius = result[3];
    // The type must come before SetBaseParameters, which computes the axes for the current type.
    SetType(kSphere);
    SetBaseParameters(params, 0);
    SetName(QStringLiteral("BestFit"), nullptr);
}

KxO3Dsphere::KxO3Dsphere(double x, double y, double z, double radius) : m_radius(radius)
{
    const double params[5] = {x, y, z, 0.0, 0.0};
    SetType(kSphere);
    SetBaseParameters(params, 0);
}

QString KxO3Dsphere::Format(const KxO3DPrecision& precision) const
{
    return KxObject3D::Format(precision) + Number(m_radius, precision.decimals[2]) + u'|';
}

int KxO3Dsphere::GetMinMaxBox(KxRect* box) const
{
    *box = KxRect(m_x - m_radius, m_y - m_radius, m_x + m_radius, m_y + m_radius);
    return 1;
}

QString KxO3Dsphere::GetToolTip() const
{
    return kxo3d::Text(24536) + QStringLiteral(": ") + GetName();
}

int KxO3Dsphere::IsEqual(const KxObject3D& other, const KxO3DPrecision& precision) const
{
    if (!KxObject3D::IsEqual(other, precision)) return 0;
    // The cast is valid because the base comparison has already answered 0 for differing types.
    return std::fabs(m_radius - static_cast<const KxO3Dsphere&>(other).m_radius) <= precision.tolerances[2] ? 1 : 0;
}

double KxO3Dsphere::GetNearestPos(double x, double y, double* nx, double* ny) const
{
    double fx, fy;
    // Seen from above the sphere is a circle, an ellipse with equal half axes, so the bearing does
    // not matter.
    const double distance = KxObject3D::GetNearestPos(m_x, m_y, m_radius, m_radius, 0.0, x, y, &fx, &fy);
    return Answer(distance, fx, fy, nx, ny);
}

double KxO3Dsphere::Transform(const KxTransformation& transformation, int withScale)
{
    const double scale = KxObject3D::Transform(transformation, withScale);
    // The base answers the length ratio of the main axis, which applies to every direction of a
    // similarity transformation.
    if (withScale) m_radius *= scale;
    return 0.0;
}

void KxO3Dsphere::GetCenter(double xyz[3]) const
{
    xyz[0] = m_x;
    xyz[1] = m_y;
    xyz[2] = m_z;
}

void KxO3Dsphere::GetAccuracy(double accuracy[5]) const
{
    std::copy(m_accuracy, m_accuracy + 5, accuracy);
}

void KxO3Dsphere::SetAccuracy(const double accuracy[5])
{
    std::copy(accuracy, accuracy + 5, m_accuracy);
}

void KxO3Dsphere::Draw(kxw::DC& dc, const KxO3DView& view, std::uint32_t colour, const KxRect* clip,
                       double axisSize, std::int64_t index) const
{
    KxRect box;
    GetMinMaxBox(&box);
    if (clip && !box.IsOverlappedBy(*clip)) return;
    const QPen previous = dc.SelectPen(DottedPen(view, colour, index));
    const double centre[3] = {m_x, m_y, m_z};
    double top[3];
    LocalToGlobal(0.0, 0.0, m_radius, &top[0], &top[1], &top[2]);
    DrawSegment(dc, view, centre, top);
    dc.SelectPen(previous);
    // The equator's long axis lies across the azimuth, its short one shrinks with the vertical
    // part of w. The sign puts the solid half on the higher side: at azimuth 0 and zenith 50 gon
    // the bearing is −100, and the solid half runs from west through south to east.
    const double bearing = m_w[2] > 0.0 ? Azimuth() - 100.0 : Azimuth() + 100.0;
    DrawEllipse(dc, m_x, m_y, m_radius, std::fabs(m_radius * m_w[2]), bearing, view, colour, index, 1);
    DrawEllipse(dc, m_x, m_y, m_radius, m_radius, 0.0, view, colour, -1, 0);
    DrawAxes(dc, view, axisSize, colour, index);
}

int KxO3Dsphere::Draw(KxDrawBase& sheet, const QString* layer) const
{
    BeginSheet(sheet, layer, 3);
    const double centre[3] = {m_x, m_y, m_z};
    double top[3];
    LocalToGlobal(0.0, 0.0, m_radius, &top[0], &top[1], &top[2]);
    if (!AddVertex(sheet, centre, 0) || !AddVertex(sheet, top, 1)) return 0;
    if (!DrawSheetCircle(sheet, m_radius, 0.0, 1)) return 0;
    // The plan outline lies at height 0.
    sheet.SetLineStyle(1, 1.0);
    const double r = std::fabs(m_radius), step = ArcStep(sheet, m_radius);
    int draw = 0;
    // The loop runs in arc length, so a / r is the angle; the extra half step brings the last
    // vertex to within half a step of the start. A zero radius draws no outline and avoids the
    // division.
    for (double a = 0.0; r > 0.0 && a < 6.28318531 * r + step / 2.0; a += step, draw = 1) {
        const double xyz[3] = {m_x + r * std::cos(a / r), m_y + r * std::sin(a / r), 0.0};
        if (!AddVertex(sheet, xyz, draw)) return 0;
    }
    return 1;
}

int KxO3Dsphere::Report(KxReports& reports, std::uint64_t number, int withHeader) const
{
    if (!BeginReport(reports, QStringLiteral("Sphere"), number, withHeader)) return 0;
    ReportPosition(reports, nullptr);
    reports.SetListValue(QStringLiteral("RADIUS"), m_radius);
    return reports.OutputList(1);
}

QString KxO3Dsphere::GetInfo(unsigned item, const KxO3DPrecision& precision) const
{
    return Information(item, 24557, 24561, m_radius, precision);
}
