/*
 * Holds what the 3D objects share: an origin, two angles in gon and the axes u, v, w derived from
 * them. A record is split into fields, read into these members and turned into a frame, which the
 * coordinate conversions, drawings and reports then use. Derived classes append their own fields
 * and sizes and call the protected helpers for segments, ellipses, arcs and list rows. The type
 * has to be known before the base parameters are set, since it decides how the angles become axes.
 * Whatever changes the angles must recompute the axes, or the two disagree.
 */
#include "api/KxGeoObject3D.h"

#include "api/KxGeoO3Dline.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawRecordPool.h"
#include "geometry/KxRect.h"
#include "geometry/KxSpaceFrame.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects3d/KxO3DTexts.h"
#include "platform/KxDC.h"
#include "platform/KxFormat.h"
#include "points/KxPointCoordTexts.h"
#include "platform/KxImageStrip.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/KxO3Dsphere.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
// 200 / π: half a turn is 200 gon.
constexpr double kObject3DGonPerRadian = 63.66197723;
constexpr unsigned kObject3DNoNameText = 24562;

double Object3DDot(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/// The residual of the ellipse iteration at φ (radians): zero where P − E(φ) is perpendicular to the ellipse.
double Object3DEllipseResidual(double phi, double a, double b, double k, double l)
{
    // With the tangent (−a·sin φ, b·cos φ), the answer is minus the projection of P − E(φ) on it,
    // divided by its squared length. Near the ellipse this is about how far φ lies past the foot
    // point, in radians, so subtracting it moves φ towards the foot.
    const double s = std::sin(phi), c = std::cos(phi);
    const double denominator = a * a * s * s + b * b * c * c;
    if (denominator == 0.0) return 0.0;
    return ((l - c * a) * s * a - (k - s * b) * c * b) / denominator;
}

/// The pool of the 3D objects of the process. It keeps the slabs of freed objects for the next ones: a container of
/// 10^6 objects freed as a whole would otherwise hand its memory back to the system, and the next load of as many
/// would have every page faulted in and cleared again (a third of its time). Never destroyed, so that objects may be
/// freed while static objects are destroyed.
KxDrawRecordPool& Object3DPool()
{
    // A local static is created at the first call, so an object built during static initialisation
    // finds the pool ready.
    static auto* pool = new KxDrawRecordPool();
    return *pool;
}
} // namespace

void* KxObject3D::operator new(std::size_t size)
{
    // Derived classes inherit this operator, so size is that of the concrete object and one pool
    // serves blocks of different sizes. A null from the pool becomes an exception, as a throwing
    // operator new may not return null.
    if (void* block = Object3DPool().Alloc(size)) return block;
    throw std::bad_alloc();
}

void KxObject3D::operator delete(void* object)
{
    Object3DPool().Free(object);
}

// Type and axes are not copied: the derived copy constructor has to set its type and call
// CalculateAxes, otherwise the copy has no valid frame.
KxObject3D::KxObject3D(const KxObject3D& other)
    : m_x(other.m_x), m_y(other.m_y), m_z(other.m_z), m_name(other.m_name), m_azimuth(other.m_azimuth),
      m_zenith(other.m_zenith), m_axesMode(other.m_axesMode)
{
}

void KxObject3D::SetName(const QString& name, KxFeedback* feedback)
{
    m_name = name;
    // The check works on the stored member, so replaced characters end up in the object; an empty
    // name is reported but kept.
    CheckName(m_name, feedback);
}

int KxObject3D::CheckName(QString& name, KxFeedback* feedback)
{
    if (StrLen(name) <= 0) {
        if (feedback) feedback->Ask(QStringLiteral("Object"), 24500u, 1090u, 0u, kObject3DNoNameText);
        return 0;
    }
    // The bar separates record fields: "A|B" would shift every later field by one, so it is stored
    // as "A!B".
    if (name.contains(u'|')) name.replace(u'|', u'!');
    // A CR or LF would end the name's line in the CR LF file (a file of LF lines may hold a lone CR): the rest of
    // the record would read as another one.
    for (QChar& c : name)
        if (c == u'\r' || c == u'\n') c = u' ';
    return 1;
}

std::unique_ptr<KxObject3D> KxObject3D::Copy() const
{
    // The casts rely on the type matching the real class, which the constructors have to ensure.
    // Any other type gives null, so the caller must test the result.
    switch (m_type) {
    case kLine: return std::make_unique<KxO3Dline>(static_cast<const KxO3Dline&>(*this));
    case kPlane: return std::make_unique<KxO3Dplane>(static_cast<const KxO3Dplane&>(*this));
    case kCircle: return std::make_unique<KxO3Dcircle>(static_cast<const KxO3Dcircle&>(*this));
    case kCylinder: return std::make_unique<KxO3Dcylinder>(static_cast<const KxO3Dcylinder&>(*this));
    case kSphere: return std::make_unique<KxO3Dsphere>(static_cast<const KxO3Dsphere&>(*this));
    default: return nullptr;
    }
}

// The order matches SetBaseParameters, so the array and the answered mode can be passed straight
// back to it.
int KxObject3D::GetBaseParameters(double params[5]) const
{
    params[0] = m_x;
    params[1] = m_y;
    params[2] = m_z;
    params[3] = m_azimuth;
    params[4] = m_zenith;
    return m_axesMode;
}

void KxObject3D::SetBaseParameters(const double params[5], int axesMode)
{
    m_x = params[0];
    m_y = params[1];
    m_z = params[2];
    m_azimuth = params[3];
    m_zenith = params[4];
    m_axesMode = axesMode;
    // Uses the current type, so a new object needs its type first; with a wrong one the same
    // angles could give a different frame.
    CalculateAxes(m_type);
}

void KxObject3D::Define(int type, const double params[5], const QString* name, int axesMode, KxFeedback* feedback)
{
    // A null name leaves the present name alone, whereas an empty one replaces it and is reported.
    if (name) SetName(*name, feedback);
    m_type = type;
    SetBaseParameters(params, axesMode);
}

double KxObject3D::Answer(double distance, double fx, double fy, double* nx, double* ny)
{
    // The foot point is written only when both pointers are given; the distance is answered either
    // way.
    if (nx && ny) {
        *nx = fx;
        *ny = fy;
    }
    return distance;
}

void KxObject3D::GetMainVector(double w[3]) const
{
    std::copy(m_w, m_w + 3, w);
}

void KxObject3D::GetUVector(double u[3]) const
{
    std::copy(m_u, m_u + 3, u);
}

void KxObject3D::GetVVector(double v[3]) const
{
    std::copy(m_v, m_v + 3, v);
}

void KxObject3D::LocalToGlobal(double a, double b, double c, double* x, double* y, double* z) const
{
    *x = m_x + a * m_u[0] + b * m_v[0] + c * m_w[0];
    *y = m_y + a * m_u[1] + b * m_v[1] + c * m_w[1];
    *z = m_z + a * m_u[2] + b * m_v[2] + c * m_w[2];
}

void KxObject3D::GlobalToLocal(double x, double y, double z, double* a, double* b, double* c) const
{
    // Projection on the axes inverts LocalToGlobal only while u, v and w are perpendicular unit
    // vectors.
    const double d[3] = {x - m_x, y - m_y, z - m_z};
    *a = Object3DDot(d, m_u);
    *b = Object3DDot(d, m_v);
    *c = Object3DDot(d, m_w);
}

void KxObject3D::GetTransformation(KxTransformation* transformation) const
{
    // The twelve values are not in plain row order: after the origin come the x and y parts of u
    // and v, then w with its z part first, and last the z parts of u and v. The sequence has to
    // match what SetParams expects.
    const double params[KxTransformation::kParamCount] = {m_x,    m_y,    m_z,    m_u[0], m_v[0], m_u[1],
                                                          m_v[1], m_w[2], m_w[0], m_w[1], m_u[2], m_v[2]};
    transformation->SetParams(params, KxTransformation::kParamCount);
    transformation->SetType(4);
}

QString KxObject3D::Number(double value, int decimals)
{
    return FormatDouble(value, decimals, 0, 0);
}

QString KxObject3D::Format(const KxO3DPrecision& precision) const
{
    // Writes fields 0 to 7 in the order ExtractData reads them. The closing bar lets a derived
    // class append its field 8 directly. Plan coordinates use decimals 0, the height 1 and the
    // angles 3; entry 2 is left for lengths such as a radius.
    const int* d = precision.decimals;
    return QString::number(m_type) + u'|' + m_name + u'|' + Number(m_x, d[0]) + u'|' + Number(m_y, d[0]) + u'|' +
           Number(m_z, d[1]) + u'|' + Number(m_azimuth, d[3]) + u'|' + Number(m_zenith, d[3]) + u'|' +
           QString::number(m_axesMode) + u'|';
}

int KxObject3D::GetMinMaxBox(KxRect* /*box*/) const
{
    return 0;
}

QString KxObject3D::GetInfo(unsigned /*item*/, const KxO3DPrecision& /*precision*/) const
{
    return QString();
}

int KxObject3D::IsEqual(const KxObject3D& other, const KxO3DPrecision& precision) const
{
    const double* tol = precision.tolerances;
    if (m_type != other.m_type || m_name != other.m_name) return 0;
    if (std::fabs(m_x - other.m_x) > tol[0] || std::fabs(m_y - other.m_y) > tol[0]) return 0;
    if (std::fabs(m_z - other.m_z) > tol[1]) return 0;
    // The differences are compared on the circle: azimuths 399.9999 and 0.0001 differ by 399.9998,
    // which is one full turn away from −0.0002 and so counts as a tiny deviation.
    double azimuth = m_azimuth - other.m_azimuth;
    double zenith = m_zenith - other.m_zenith;
    if (AdaptCyclically(0.0, &azimuth, 400.0, tol[3]) == 1) return 0;
    if (AdaptCyclically(0.0, &zenith, 400.0, tol[3]) == 1) return 0;
    return m_axesMode == other.m_axesMode ? 1 : 0;
}

double KxObject3D::GetNearestPos(double /*x*/, double /*y*/, double* /*nx*/, double* /*ny*/) const
{
    return 0.0;
}

double KxObject3D::Transform(const KxTransformation& transformation, int /*withScale*/)
{
    double o[3], pv[3], pw[3];
    // The origin and the points 100 units along −v and w are transformed, and the new angles
    // follow from their differences. All three must be taken before SetOrigin, which overwrites
    // the coordinates they start from. The long base reduces the effect of rounding in large
    // coordinates and matches the division by 100 in the answer.
    transformation.TransPoint(m_x, m_y, m_z, o, 7);
    transformation.TransPoint(m_x - 100.0 * m_v[0], m_y - 100.0 * m_v[1], m_z - 100.0 * m_v[2], pv, 7);
    transformation.TransPoint(m_x + 100.0 * m_w[0], m_y + 100.0 * m_w[1], m_z + 100.0 * m_w[2], pw, 7);
    SetOrigin(o[0], o[1], o[2]);
    double d[3] = {pw[0] - o[0], pw[1] - o[1], pw[2] - o[2]};
    const double h = std::hypot(d[0], d[1]);
    // Taken before d may be replaced below, so it remains the transformed length of w.
    const double length = std::sqrt(h * h + d[2] * d[2]);
    // A vertical w has no horizontal direction, so the azimuth is taken from −v instead; d[2]
    // still belongs to w and makes the zenith 0 or 200.
    if (h < 1e-10) {
        d[0] = pv[0] - o[0];
        d[1] = pv[1] - o[1];
    }
    m_azimuth = ArcTan(d[0], d[1], KxAngleGon, 1);
    m_zenith = ArcTan(h, d[2], KxAngleGon, 1);
    CalculateAxes(m_type);
    // The scale along w; withScale is not looked at here, a derived class decides whether its
    // sizes follow.
    return length / 100.0;
}

void KxObject3D::CalculateAxes(int kind)
{
    // The normalised azimuth is stored, so the member itself may change here and later comparisons
    // and records see the new value.
    m_azimuth = KxSpaceFrame::NormalAzimuth(m_azimuth);
    // For these kinds w is the normal of a surface or of the equator, and the frame is built
    // accordingly. The kind is a parameter because a record is read before the type is set.
    const bool wIsNormal = kind == kPlane || kind == kCircle || kind == kSphere;
    const KxSpaceFrame frame = KxSpaceFrame::Of(m_azimuth, m_zenith, wIsNormal);
    SetFrame(frame.u, frame.v, frame.w);
}

void KxObject3D::SetFrame(const double u[3], const double v[3], const double w[3])
{
    std::copy(u, u + 3, m_u);
    std::copy(v, v + 3, m_v);
    std::copy(w, w + 3, m_w);
}

KxObject3D::Fields KxObject3D::SplitRecord(const QString& record)
{
    // The fields are views into the record, not copies, so the record must outlive them. Empty
    // fields are kept: "5|A|" gives "5", "A" and an empty third one, and an empty record gives a
    // single empty field.
    Fields fields;
    const QStringView text(record);
    qsizetype start = 0;
    for (qsizetype bar = text.indexOf(u'|'); bar >= 0; start = bar + 1, bar = text.indexOf(u'|', start))
        fields.append(text.mid(start, bar - start));
    fields.append(text.mid(start));
    return fields;
}

double KxObject3D::FieldDouble(const Fields& fields, int index)
{
    const QStringView field = Field(fields, index);
    // A view has no terminating zero, so its length goes along to the parser; an empty field
    // counts as 0.
    return field.isEmpty() ? 0.0 : GetDouble(field.utf16(), 0, field.size(), 1);
}

int KxObject3D::FieldInt(const Fields& fields, int index)
{
    const QStringView field = Field(fields, index);
    return field.isEmpty() ? 0 : static_cast<int>(GetInt(field.utf16(), 0, field.size()));
}

int KxObject3D::ExtractData(const Fields& fields, int kind, KxFeedback* feedback)
{
    // Tested first, so a record without an axes mode is refused before any member changes. The
    // type in field 0 is not compared with kind; that choice is the caller's.
    if (Field(fields, 7).isEmpty()) return 0;
    SetName(Field(fields, 1).toString(), feedback);
    m_x = FieldDouble(fields, 2);
    m_y = FieldDouble(fields, 3);
    m_z = FieldDouble(fields, 4);
    m_azimuth = FieldDouble(fields, 5);
    m_zenith = FieldDouble(fields, 6);
    m_axesMode = FieldInt(fields, 7);
    CalculateAxes(kind);
    return 1;
}

double KxObject3D::GetNearestPos(double x1, double y1, double x2, double y2, double px, double py, double* nx,
                                 double* ny)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    double fx = x1, fy = y1;
    if (length > 0.0) {
        // The distance of the foot along the segment, limited to its ends. For (0, 0) to (10, 0)
        // the point (3, 4) gives s = 3, foot (3, 0) and distance 4, while (12, 4) gives s = 12 and
        // the end (10, 0). A negative s, or a segment of zero length, leaves the start point.
        const double s = ((px - x1) * dx + (py - y1) * dy) / length;
        if (s > length) {
            fx = x2;
            fy = y2;
        } else if (s >= 0.0) {
            fx = x1 + s * dx / length;
            fy = y1 + s * dy / length;
        }
    }
    *nx = fx;
    *ny = fy;
    return std::hypot(px - fx, py - fy);
}

double KxObject3D::GetNearestPos(double cx, double cy, double a, double b, double bearing, double px, double py,
                                 double* nx, double* ny, int* iterations)
{
    const double beta = bearing / kObject3DGonPerRadian;
    const double sb = std::sin(beta), cb = std::cos(beta);
    // Turns the point into the ellipse's own axes: l along the half axis a, k along b, in the
    // sense in which φ grows. The last lines of the method turn the result back.
    const double l = (px - cx) * sb + (py - cy) * cb;
    const double k = (py - cy) * sb - (px - cx) * cb;
    double phi = 0.0;
    int counter = 0;
    const double longer = std::max(std::fabs(a), std::fabs(b));
    if (longer > 0.0 && std::min(std::fabs(a), std::fabs(b)) <= 1e-6 * longer) {
        // A flat ellipse (a circle seen edge-on) is its long axis: the residual's denominator vanishes near it.
        const double ex = std::fabs(a) >= std::fabs(b) ? a * sb : -b * cb;
        const double ey = std::fabs(a) >= std::fabs(b) ? a * cb : b * sb;
        if (iterations) *iterations = 0;
        return GetNearestPos(cx - ex, cy - ey, cx + ex, cy + ey, px, py, nx, ny);
    }
    // An ellipse of zero size skips the iteration: φ stays 0 and the foot is the centre.
    if (longer > 0.0) {
        // φ is kept in gon as the start value is, and turned into radians where its sine and cosine are taken.
        phi = ArcTan(k, l, KxAngleGon, 0);
        double t = Object3DEllipseResidual(phi / kObject3DGonPerRadian, a, b, k, l);
        const double s = std::sin(phi / kObject3DGonPerRadian), c = std::cos(phi / kObject3DGonPerRadian);
        // At the start angle this is the point's distance from the centre. It damps the first step
        // for far points and is zero at the centre, where no step is made.
        const double denominator = s * k + c * l;
        double previousPhi = phi, previousT = t;
        // One damped step of at most 10 gon supplies the second value for the secant. On a circle
        // the start is already the answer: with a = b = 5, l = 6 and k = 8, φ is about 59.03 gon,
        // the residual 0 and the distance 10 − 5 = 5.
        if (denominator != 0.0) phi -= std::clamp(t * kObject3DGonPerRadian * a / denominator, -10.0, 10.0);
        counter = 1;
        t = Object3DEllipseResidual(phi / kObject3DGonPerRadian, a, b, k, l);
        // Secant iteration. Equal residuals would divide by zero, and they also end the loop when
        // no first step was made; the counter bounds a search that does not converge.
        while (std::fabs(t) > 0.0001 && counter < 100 && t != previousT) {
            const double next = phi - (phi - previousPhi) * t / (t - previousT);
            previousPhi = phi;
            previousT = t;
            phi = next;
            t = Object3DEllipseResidual(phi / kObject3DGonPerRadian, a, b, k, l);
            ++counter;
        }
    }
    const double c = std::cos(phi / kObject3DGonPerRadian), s = std::sin(phi / kObject3DGonPerRadian);
    *nx = cx + a * c * sb - b * s * cb;
    *ny = cy + a * c * cb + b * s * sb;
    if (iterations) *iterations = counter;
    return std::hypot(px - *nx, py - *ny);
}

// ---- Drawing in the view --------------------------------------------------------------------------------------

void KxObject3D::Draw(kxw::DC& /*dc*/, const KxO3DView& /*view*/, std::uint32_t /*colour*/, const KxRect* /*clip*/,
                      double /*axisSize*/, std::int64_t /*index*/) const
{
}

QPoint KxObject3D::GetDrawPoint(double x, double y, const KxO3DView& view)
{
    // Device rows grow downwards, so y is subtracted from the origin: yOrigin 100, y 90 and yScale
    // 2 give row 20. The 0.5 rounds positive values to the nearest pixel.
    return QPoint(static_cast<int>((x - view.xOrigin) * view.xScale + 0.5),
                  static_cast<int>((view.yOrigin - y) * view.yScale + 0.5));
}

std::uint32_t KxObject3D::ContrastColour(const KxO3DView& view, std::uint32_t colour, std::int64_t index)
{
    if (!view.layers) return colour;
    // A negative index, as callers pass for parts without an index, skips the active colour.
    return view.layers->GetContrast(index >= 0 ? view.layers->GetActiveColor(colour) : colour);
}

QPen KxObject3D::DottedPen(const KxO3DView& view, std::uint32_t colour, std::int64_t index)
{
    QPen dotted(kxw::ColorFromRef(ContrastColour(view, colour, index)));
    dotted.setWidth(1);
    dotted.setStyle(Qt::DotLine);
    return dotted;
}

void KxObject3D::DrawSegment(kxw::DC& dc, const KxO3DView& view, const double* from, const double* to)
{
    // Only x and y count: the view looks straight down, so a vertical segment shrinks to a point.
    dc.MoveTo(GetDrawPoint(from[0], from[1], view));
    dc.LineTo(GetDrawPoint(to[0], to[1], view));
}

void KxObject3D::DrawAxes(kxw::DC& dc, const KxO3DView& view, double size, std::uint32_t colour,
                          std::int64_t index) const
{
    if (m_axesMode == 0) return;
    const QPoint origin = GetDrawPoint(m_x, m_y, view);
    bool labelled = false;
    QFont previous;
    QStringList labels;
    if (size > 0.001) {
        if (m_axesMode == 3) {
            dc.Ellipse(QRect(origin.x() - 2, origin.y() - 2, 4, 4));
            return;
        }
        labels = kxo3d::Text(m_axesMode == 1 ? 24530 : 24531).split(u'|');
        // A quarter of the axis length in pixels: a scale of 10 and a size of 4 give 10. Below 2
        // pixels, or with fewer than three labels in the text, the axes are drawn bare.
        const auto height = static_cast<int>(IntOfDouble(view.xScale * 0.25 * size));
        if (height >= 2 && labels.size() >= 3) {
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(height);
            font.setStyleHint(QFont::SansSerif);
            previous = dc.SelectFont(font);
            std::uint32_t text = colour;
            if (view.layers) text = view.layers->GetContrast(index >= 0 ? view.layers->GetActiveColor(colour) : colour);
            dc.SetTextColor(kxw::ColorFromRef(text));
            labelled = true;
        }
    }
    const double* axes[3] = {m_w, m_u, m_v};
    // The text lists its labels in the order u, v, w, while the axes are drawn w first.
    const int label[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        const QPoint end = GetDrawPoint(m_x + size * axes[i][0], m_y + size * axes[i][1], view);
        dc.MoveTo(origin);
        dc.LineTo(end);
        if (labelled) dc.ExtTextOut(end.x(), end.y(), 0, QRect(), labels[label[i]]);
    }
    // Without labels no font was selected, and restoring the empty one would replace the caller's
    // font.
    if (labelled) dc.SelectFont(previous);
}

void KxObject3D::DrawEllipse(kxw::DC& dc, double cx, double cy, double a, double b, double bearing,
                             const KxO3DView& view, std::uint32_t colour, std::int64_t index, int dashedBack)
{
    const double beta = bearing / kObject3DGonPerRadian;
    const double sb = std::sin(beta), cb = std::cos(beta);
    const auto point = [&](int i) {
        // One step is π / 200, or 1 gon, so 200 steps make half the ellipse and 400 close it.
        const double phi = i * 0.015707963275;
        const double c = std::cos(phi), s = std::sin(phi);
        return GetDrawPoint(cx + a * c * sb - b * s * cb, cy + a * c * cb + b * s * sb, view);
    };
    const int half = dashedBack ? 200 : 400;
    dc.MoveTo(point(0));
    for (int i = 1; i <= half; ++i) dc.LineTo(point(i));
    if (!dashedBack) return;
    const QPen previous = dc.SelectPen(DottedPen(view, colour, index));
    // Continues from the point at step 200 where the solid half ended, so there is no new MoveTo;
    // changing the pen leaves the current position in place.
    for (int i = 201; i <= 400; ++i) dc.LineTo(point(i));
    dc.SelectPen(previous);
}

// ---- Drawing onto sheets --------------------------------------------------------------------------------------

int KxObject3D::Draw(KxDrawBase& /*sheet*/, const QString* /*layer*/) const
{
    return 1;
}

void KxObject3D::BeginSheet(KxDrawBase& sheet, const QString* layer, int lineType) const
{
    // Without a layer the object's own name serves as the layer.
    sheet.SetLayer(layer ? *layer : m_name, 0);
    sheet.SetLineStyle(lineType, 1.0);
    sheet.SetPen(KxLayer::ComposeWeightColor(0, 1, 0, 1, 1));
}

int KxObject3D::AddVertex(KxDrawBase& sheet, const double* xyz, int draw)
{
    double px = 0.0, py = 0.0;
    // A point that cannot be brought into the plan answers 0, and the callers stop drawing there;
    // vertices already added stay.
    if (!sheet.UtmToPlan(xyz[0], xyz[1], &px, &py)) return 0;
    return sheet.AddToLine(px, py, draw, xyz[2]) != 0 ? 1 : 0;
}

double KxObject3D::ArcStep(const KxDrawBase& sheet, double radius)
{
    const double circle = 6.28318531 * std::fabs(radius);
    const double scale = sheet.GetXScale();
    // A chord of length s lies s² / 8r below its arc, so this step keeps the gap at 1e-5 / scale.
    // For radius 10 and scale 0.001 the step is about 0.894, some 70 chords for the circle.
    // Without a usable scale 400 steps are taken.
    const double step = scale > 0.0 ? std::sqrt(8e-5 * std::fabs(radius) / scale) : circle / 400.0;
    // Limits a full circle to about 10,000 steps, however large the scale.
    return std::max(step, circle / 1e4);
}

int KxObject3D::AddArc(KxDrawBase& sheet, double radius, double station, double from, double to, double step) const
{
    const double r = std::fabs(radius);
    // Nothing to draw counts as success. The test also prevents a division by zero and a loop that
    // would not advance.
    if (r <= 0.0 || step <= 0.0) return 1;
    int draw = 0;
    // The limits from and to are arc lengths, not angles. The first vertex starts a new line, the
    // later ones extend it, and the last falls within half a step of the end.
    for (double a = from; a < to + step / 2.0; a += step, draw = 1) {
        double xyz[3];
        LocalToGlobal(r * std::cos(a / r), r * std::sin(a / r), station, &xyz[0], &xyz[1], &xyz[2]);
        if (!AddVertex(sheet, xyz, draw)) return 0;
    }
    return 1;
}

int KxObject3D::DrawSheetCircle(KxDrawBase& sheet, double radius, double station, int halved) const
{
    const double r = std::fabs(radius), step = ArcStep(sheet, radius);
    const double whole = halved ? 3.141592653 * r : 6.28318531 * r;
    sheet.SetLineStyle(1, 1.0);
    if (!AddArc(sheet, radius, station, 0.0, whole, step)) return 0;
    if (!halved) return 1;
    // The second half is a line of its own because its style differs. Style 3 remains set
    // afterwards, so a caller that draws on has to choose its style again.
    sheet.SetLineStyle(3, 1.0);
    return AddArc(sheet, radius, station, whole, 2.0 * whole, step);
}

// ---- Lists ----------------------------------------------------------------------------------------------------

int KxObject3D::Report(KxReports& /*reports*/, std::uint64_t /*number*/, int /*withHeader*/) const
{
    return 0;
}

int KxObject3D::BeginReport(KxReports& reports, const QString& kind, std::uint64_t number, int withHeader) const
{
    const QString stem = QStringLiteral("O3D.List") + kind;
    // The header uses the template ending in 2 and is written out before the row template ending
    // in 3 is loaded. The row stays open: the caller adds its values and calls OutputList.
    if (withHeader && (!reports.LoadTemplate(stem + u'2', 1) || !reports.OutputList(1))) return 0;
    if (!reports.LoadTemplate(stem + u'3', 0)) return 0;
    // The number 0 stands for an unnumbered row and leaves the column blank.
    reports.SetListValue(QStringLiteral("NO"), number ? QString::number(number) : QString());
    reports.SetListValue(QStringLiteral("$NAME"), m_name);
    return 1;
}

void KxObject3D::ReportPosition(KxReports& reports, const double* end) const
{
    static const char* const kAxes[3] = {"EAST", "NORTH", "HEIGHT"};
    const double origin[3] = {m_x, m_y, m_z};
    for (int i = 0; i < 3; ++i) {
        const QString axis = QString::fromLatin1(kAxes[i]);
        // An object with two ends fills EAST1 and EAST2 and so on; one with a single point fills
        // the plain names, so the template has to match the kind.
        reports.SetListValue(end ? axis + u'1' : axis, origin[i]);
        if (end) reports.SetListValue(axis + u'2', end[i]);
    }
    reports.SetListValue(QStringLiteral("BEARING"), m_azimuth);
    reports.SetListValue(QStringLiteral("ZENITH"), m_zenith);
}

void KxObject3D::ReportNormal(KxReports& reports) const
{
    static const char* const kNormal[3] = {"NX", "NY", "NZ"};
    for (int i = 0; i < 3; ++i) reports.SetListValue(QString::fromLatin1(kNormal[i]), m_w[i]);
}

QString KxObject3D::Information(unsigned item, unsigned firstText, unsigned lengthText, double size,
                                const KxO3DPrecision& precision) const
{
    // The texts have consecutive numbers: a sphere starts at 24557, so item 4, the height, uses
    // 24560. The text for the size is passed separately, and 0 means the object has none and item
    // 5 is empty.
    switch (item) {
    case 0: return m_name;
    case 1: return kxw::Format(kxo3d::Text(firstText), m_name);
    case 2: return kxw::Format(kxo3d::Text(firstText + 1), KxPointCoordTexts::FormatX(m_x, 7, 0, u'.', 0));
    case 3: return kxw::Format(kxo3d::Text(firstText + 2), KxPointCoordTexts::FormatY(m_y, 7, 0, u'.', 0));
    case 4: return kxw::Format(kxo3d::Text(firstText + 3), KxPointCoordTexts::FormatZ(m_z, 7, 0, u'.', 0));
    case 5:
        return lengthText ? kxw::Format(kxo3d::Text(lengthText), Number(size, precision.decimals[2])) : QString();
    default: return QString();
    }
}
