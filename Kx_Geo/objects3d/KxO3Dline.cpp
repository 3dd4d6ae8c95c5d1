/*
 * Keeps a straight segment in space as an origin, two angles in gon and a length; the end point is
 * origin + length · w, with w the unit direction. The constructors set it from a record, another
 * line, five parameters, two points or a best fit. Since the end is not stored, a change of origin
 * or direction carries it along, so methods that need the old end read it before they change
 * anything. Drawing and reports work from the two end points.
 */
#include "api/KxGeoO3Dline.h"

#include "api/KxGeometry.h"
#include "objects3d/KxO3DTexts.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxLine.h"
#include "geometry/KxRect.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "utilities/KxNumbers.h"

#include <QBrush>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>

// Field 8 of the record holds the length. When ExtractData refuses the record, the constructor
// stops before it reads the length or sets the type.
KxO3Dline::KxO3Dline(const QString& record, KxFeedback* feedback)
{
    const Fields fields = SplitRecord(record);
    if (!ExtractData(fields, kLine, feedback)) return;
    m_length = FieldDouble(fields, 8);
    SetType(kLine);
}

// The accuracy figures of a best fit are not taken over by the copy.
KxO3Dline::KxO3Dline(const KxO3Dline& other) : KxObject3D(other), m_length(other.m_length)
{
    SetType(kLine);
    CalculateAxes(kLine);
}

KxO3Dline::KxO3Dline(const double params[5], double length, const QString* name, int axesMode, KxFeedback* feedback)
    : m_length(length)
{
    Define(kLine, params, name, axesMode, feedback);
}

// The azimuth is measured from the y axis towards x and the zenith from the vertical. From (0, 0,
// 0) to (3, 4, 0) h is 5, so the zenith is 100 gon and the length 5.
KxO3Dline::KxO3Dline(double x1, double y1, double z1, double x2, double y2, double z2, const QString* name,
                     int axesMode, KxFeedback* feedback)
{
    const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    const double h = std::hypot(dx, dy);
    const double params[5] = {x1, y1, z1, ArcTan(dx, dy, KxAngleGon, 1), ArcTan(h, dz, KxAngleGon, 1)};
    m_length = std::sqrt(h * h + dz * dz);
    Define(kLine, params, name, axesMode, feedback);
}

KxO3Dline::KxO3Dline(const double* x, const double* y, const double* z, const double* weights, std::int64_t count)
{
    if (CalcBestFit(x, y, z, weights, count)) SetName(QStringLiteral("BestFit"), nullptr);
}

// result[0] to result[4] are the base parameters, result[5] and result[6] the stations of the two
// ends along the fitted axis. On failure 0 is returned before type, position or length change.
int KxO3Dline::CalcBestFit(const double* x, const double* y, const double* z, const double* weights,
                           std::int64_t count)
{
    double result[7];
    if (!KxGeometry::BestFitLine3D(x, y, z, weights, count, result, m_accuracy)) return 0;
    SetType(kLine);
    const double params[5] = {result[0], result[1], result[2], result[3], result[4]};
    SetBaseParameters(params, GetAxesMode());
    double start[3];
    // The origin moves to the start station, so that the segment begins at station 0. This needs
    // the fitted axes, hence SetBaseParameters runs first. Stations -4 and 6 move the origin 4
    // back along w and give a length of 10.
    LocalToGlobal(0.0, 0.0, result[5], &start[0], &start[1], &start[2]);
    SetOrigin(start[0], start[1], start[2]);
    m_length = result[6] - result[5];
    return 1;
}

QString KxO3Dline::Format(const KxO3DPrecision& precision) const
{
    return KxObject3D::Format(precision) + Number(m_length, precision.decimals[2]) + u'|';
}

int KxO3Dline::GetMinMaxBox(KxRect* box) const
{
    double end[3];
    GetEndPoint(end);
    box->AddPoint(m_x, m_y, 1);
    box->AddPoint(end[0], end[1], 0);
    return 1;
}

QString KxO3Dline::GetToolTip() const
{
    return kxo3d::Text(24532) + QStringLiteral(": ") + GetName();
}

int KxO3Dline::IsEqual(const KxObject3D& other, const KxO3DPrecision& precision) const
{
    if (!KxObject3D::IsEqual(other, precision)) return 0;
    // The static_cast checks nothing itself, so the base comparison has to come before it.
    const auto& line = static_cast<const KxO3Dline&>(other);
    return std::fabs(m_length - line.m_length) <= precision.tolerances[2] ? 1 : 0;
}

// Works in plan: the heights of the two ends play no part in the distance.
double KxO3Dline::GetNearestPos(double x, double y, double* nx, double* ny) const
{
    double fx = 0.0, fy = 0.0;
    const double distance = KxObject3D::GetNearestPos(m_x, m_y, m_x + m_length * m_w[0], m_y + m_length * m_w[1], x,
                                                      y, &fx, &fy);
    return Answer(distance, fx, fy, nx, ny);
}

// The base class moves the origin and direction and hands back the scale. The length takes it up
// only with withScale: 10 m at a scale of 1.0002 become 10.002 m. The answer is 0, not the scale.
double KxO3Dline::Transform(const KxTransformation& transformation, int withScale)
{
    const double scale = KxObject3D::Transform(transformation, withScale);
    if (withScale) m_length *= scale;
    return 0.0;
}

void KxO3Dline::GetStartingPoint(double xyz[3]) const
{
    xyz[0] = m_x;
    xyz[1] = m_y;
    xyz[2] = m_z;
}

void KxO3Dline::GetEndPoint(double xyz[3]) const
{
    LocalToGlobal(0.0, 0.0, m_length, &xyz[0], &xyz[1], &xyz[2]);
}

void KxO3Dline::GetAccuracy(double accuracy[6]) const
{
    std::copy(m_accuracy, m_accuracy + 6, accuracy);
}

// Shifts the line by du along u and dv along v; direction and length stay.
void KxO3Dline::SetParallel(double du, double dv)
{
    double x, y, z;
    LocalToGlobal(du, dv, 0.0, &x, &y, &z);
    SetOrigin(x, y, z);
}

// The end is read first because it depends on the origin and axes about to change. Adding 200 gon
// to the azimuth and mirroring the zenith negates w: 50 and 90 become 250 and 110. With the length
// unchanged, the old start becomes the new end.
void KxO3Dline::Reverse()
{
    double end[3];
    GetEndPoint(end);
    SetOrigin(end[0], end[1], end[2]);
    SetAngles(Azimuth() + 200.0, 200.0 - Zenith());
    CalculateAxes(kLine);
}

// Slides one end along the line to station t, found from x (given 1), y (2), z (3) or else the
// plan foot of the point. With the origin at 0, w = (0.6, 0.8, 0) and x = 3 given, t is 5 and the
// point (3, 4, 0). Answers 0 and leaves the line as it was when w hardly changes in the given
// coordinate.
int KxO3Dline::MovePoint(double x, double y, double z, int given, int atEnd)
{
    const double* w = m_w;
    double t = 0.0;
    if (given == 1) {
        if (std::fabs(w[0]) < 1e-4) return 0;
        t = (x - m_x) / w[0];
    } else if (given == 2) {
        if (std::fabs(w[1]) < 1e-4) return 0;
        t = (y - m_y) / w[1];
    } else if (given == 3) {
        if (std::fabs(w[2]) < 1e-4) return 0;
        t = (z - m_z) / w[2];
    } else {
        if (std::fabs(w[0]) < 1e-4 && std::fabs(w[1]) < 1e-4) return 0;
        // The foot on the plan line, then its station along the plan component of w.
        const double h2 = w[0] * w[0] + w[1] * w[1];
        const double s = ((x - m_x) * w[0] + (y - m_y) * w[1]) / h2;
        const double fx = m_x + s * w[0], fy = m_y + s * w[1];
        // Dividing by the larger component avoids a divisor near zero when the line runs almost
        // along x or y in plan.
        t = std::fabs(w[0]) > std::fabs(w[1]) ? (fx - m_x) / w[0] : (fy - m_y) / w[1];
    }
    const double p[3] = {m_x + t * w[0], m_y + t * w[1], m_z + t * w[2]};
    double start[3], end[3];
    GetStartingPoint(start);
    GetEndPoint(end);
    double d[3];
    for (int i = 0; i < 3; ++i) d[i] = atEnd ? p[i] - start[i] : end[i] - p[i];
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // d runs from the start to the end as they would be after the move. Against w, the moved end
    // has passed the other one: with length 10, a start moved to station 12 gives d = -2 · w and
    // is refused.
    if (length < 1e-4 || d[0] * w[0] + d[1] * w[1] + d[2] * w[2] < 0.0) return 0;
    // A moved start takes the origin with it, and the new length is measured to the old end, which
    // therefore stays: a start moved from 0 to 4 on a length of 10 leaves 6.
    if (!atEnd) SetOrigin(p[0], p[1], p[2]);
    m_length = length;
    return 1;
}

void KxO3Dline::Draw(kxw::DC& dc, const KxO3DView& view, std::uint32_t colour, const KxRect* /*clip*/,
                     double axisSize, std::int64_t index) const
{
    double start[3], end[3];
    GetStartingPoint(start);
    GetEndPoint(end);
    DrawSegment(dc, view, start, end);
    DrawAxes(dc, view, axisSize, colour, index);
}

int KxO3Dline::Draw(KxDrawBase& sheet, const QString* layer) const
{
    BeginSheet(sheet, layer, 1);
    double start[3], end[3];
    GetStartingPoint(start);
    GetEndPoint(end);
    return AddVertex(sheet, start, 0) && AddVertex(sheet, end, 1) ? 1 : 0;
}

int KxO3Dline::Report(KxReports& reports, std::uint64_t number, int withHeader) const
{
    if (!BeginReport(reports, QStringLiteral("Line"), number, withHeader)) return 0;
    double end[3];
    GetEndPoint(end);
    ReportPosition(reports, end);
    reports.SetListValue(QStringLiteral("LENGTH"), m_length);
    ReportNormal(reports);
    return reports.OutputList(1);
}

QString KxO3Dline::GetInfo(unsigned item, const KxO3DPrecision& precision) const
{
    return Information(item, 24538, 24542, m_length, precision);
}

void KxO3Dline::DrawArrow(kxw::DC& dc, const KxO3DView& view, std::uint32_t colour, double size) const
{
    double start[3], end[3];
    GetStartingPoint(start);
    GetEndPoint(end);
    const QPoint s = GetDrawPoint(start[0], start[1], view), e = GetDrawPoint(end[0], end[1], view);
    // Runs from the tip back to the start, so that the rear corners of the arrowhead can be set
    // out from the tip.
    const KxLine back(e.x(), e.y(), s.x(), s.y());
    const double pixels = std::hypot(double(s.x() - e.x()), double(s.y() - e.y()));
    if (pixels <= 3.0) return;
    // The head is 5 · size pixels long but no longer than the drawn line. Size 4 gives 20 pixels
    // with the corners 6 to either side; a line of 12 pixels cuts the head to 12.
    const double head = std::min(pixels, 5.0 * size);
    const KxPoint left = back.CalcPoint(0.3 * head, head), right = back.CalcPoint(-0.3 * head, head);
    const QPolygon triangle({e, QPoint(static_cast<int>(IntOfDouble(left.x)), static_cast<int>(IntOfDouble(left.y))),
                             QPoint(static_cast<int>(IntOfDouble(right.x)), static_cast<int>(IntOfDouble(right.y)))});
    // A filled region without outline: the triangle in a solid brush of the colour and no pen.
    const QBrush brush = dc.SelectBrush(QBrush(kxw::ColorFromRef(colour)));
    const QPen pen = dc.SelectPen(QPen(Qt::NoPen));
    dc.Polygon(triangle);
    // The former pen and brush go back into the device context, so later drawing does not inherit
    // the settings made here.
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
}
