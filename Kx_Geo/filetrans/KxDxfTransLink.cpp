/*
 * Transforms DXF objects in place, each held as two parallel lists of group codes and values whose
 * first value is the object name. TransformEntity sends arcs and viewports to their own methods
 * and other known kinds to WalkPoints, which moves the point pairs first and then turns angles and
 * vectors by the rotation at the last moved point. TransPoint is the shared way from source to
 * target; rotation and scale are mostly measured by sending short segments through it. The extent
 * limits, the block name and a polyline's extrusion are kept from one object to the next, so
 * objects must arrive in file order.
 */
#include "filetrans/KxDxfTransLink.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "dxf/KxDXFfile.h"
#include "platform/KxFormat.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <cmath>
#include <numbers>

namespace kxdxftrans
{
const QString kModule = QStringLiteral("AllTran");
constexpr unsigned kDialogId = 23500;
// In degrees: a smaller rotation counts as none, and angles and vectors then keep their original
// text instead of being rewritten.
constexpr double kNoTurn = 1e-8;
constexpr double kAtOrigin = 0.0001;
// Stands in the first component of m_polylineExtrusion for "no extrusion". The header presets that
// member with the same literal, so the two must stay equal.
constexpr double kNoValue = 1e100;

QString Fixed(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

double Number(const QString& text)
{
    return text.trimmed().toDouble();
}

double Normalized(double degrees)
{
    // fmod keeps the sign of its argument, so -30 stays -30 here and becomes 330 in the next step.
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0) a += 360.0;
    // A tiny negative angle such as -1e-20 plus 360 rounds to exactly 360.0; this brings it back
    // to 0 and keeps the range at 0 up to but not including 360.
    return a >= 360.0 ? a - 360.0 : a;
}

double Turn(double bearing)
{
    // The result lies above -180 and up to 180: 350 gives -10, 180 stays, and -180 becomes 180.
    const double turn = std::fmod(bearing, 360.0);
    if (turn > 180.0) return turn - 360.0;
    return turn <= -180.0 ? turn + 360.0 : turn;
}

bool IsOneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == QLatin1String(n)) return true;
    return false;
}
} // namespace kxdxftrans

/// One object while it is transformed.
struct KxDxfTransLink::Entity
{
    // References to the caller's lists, so changes take effect there at once. Both lists must keep
    // equal length and order, because an index found in one is used in the other.
    QList<unsigned>& codes;
    QStringList& values;
    QString name;
    bool extruded = false; ///< points in object coordinates
    double extrusion[3] = {0.0, 0.0, 1.0};
    // Index of group 38, the one elevation shared by the points of the object, or -1 when it has
    // none.
    qsizetype elevationAt = -1;
    bool elevationDone = false;
    bool atOrigin = false; ///< a block base or insertion point at the origin: it and its angle stay
    int result = 1;

    // Starts at 1 by default because index 0 holds the object name. Returns the first match, or
    // -1.
    qsizetype Find(unsigned code, qsizetype from = 1) const
    {
        for (qsizetype i = from; i < codes.size(); ++i)
            if (codes[i] == code) return i;
        return -1;
    }
};

KxDxfTransLink::KxDxfTransLink(KxFeedback& feedback, KxReports* reports) : m_feedback(feedback), m_pReports(reports) {}

void KxDxfTransLink::SetDatums(const KxDatum* source, const KxDatum* target)
{
    m_pSource = source;
    m_pTarget = target;
    // Compared once here and reused for each point. The pointers are kept, so both datums must
    // outlive their use in this object.
    m_relation = source && target ? source->Compare(*target) : 0;
}

void KxDxfTransLink::SetHeights(int mode, double shift, const std::vector<double>& except)
{
    m_heightMode = mode;
    m_heightShift = shift;
    m_except = except;
}

bool KxDxfTransLink::IsExceptHeight(double z) const
{
    for (double e : m_except)
        if (std::fabs(e - z) <= 1e-8) return true;
    return false;
}

// ---- Positions, rotation, scale ---------------------------------------------------------------------------

bool KxDxfTransLink::TransPoint(double* x, double* y, double* z, bool hasZ) const
{
    // The input is copied and the caller's values are written only at the end, so a failure leaves
    // them as they were.
    const double in[3] = {*x, *y, hasZ ? *z : 0.0};
    double out[3] = {in[0], in[1], in[2]};
    // The datum pair goes before a parameter transformation when both are set; CalcRotation and
    // CheckScale's callers rely on the same choice.
    if (m_pSource && m_pTarget) {
        if (!m_pSource->TransPoint(*m_pTarget, in, out, m_relation, m_heightMode == 1 ? 1 : 0)) return false;
    } else if (m_pTransformation) {
        // The last argument is a bit mask of the valid coordinates: 7 for x, y and z, 3 for x and
        // y alone.
        m_pTransformation->TransPoint(in[0], in[1], in[2], out, hasZ ? 7u : 3u);
    } else {
        return false;
    }
    if (!std::isfinite(out[0]) || !std::isfinite(out[1])) return false;
    *x = out[0];
    *y = out[1];
    if (hasZ) *z = out[2];
    return true;
}

double KxDxfTransLink::CalcRotation(double x, double y) const
{
    if (m_pTransformation && !(m_pSource && m_pTarget))
        return kxdxftrans::Turn(m_pTransformation->TransBearing(x, y, 0.0, 1));
    // The bearing in the target of a short grid-north segment of the source.
    double x0 = x, y0 = y, z0 = 0.0, x1 = x, y1 = y + 1.0, z1 = 0.0;
    // A position that cannot be transformed gives 0.0, which the callers take as no turn.
    if (!TransPoint(&x0, &y0, &z0, false) || !TransPoint(&x1, &y1, &z1, false)) return 0.0;
    // With the x difference first, atan2 gives a bearing clockwise from north: an image segment of
    // (0.1, 1.0) yields about 5.71 degrees.
    return kxdxftrans::Turn(std::atan2(x1 - x0, y1 - y0) * 180.0 / std::numbers::pi);
}

bool KxDxfTransLink::CalcScale(double x, double y, double* sx, double* sy) const
{
    // Measures the images of two unit steps from the position. If the step along x becomes
    // (1.0004, 0.0), sx is 1.0004. The results are set only when the three points succeed.
    double ax = x, ay = y, bx = x + 1.0, by = y, cx = x, cy = y + 1.0, z = 0.0;
    if (!TransPoint(&ax, &ay, &z, false) || !TransPoint(&bx, &by, &z, false) || !TransPoint(&cx, &cy, &z, false))
        return false;
    *sx = std::hypot(bx - ax, by - ay);
    *sy = std::hypot(cx - ax, cy - ay);
    return true;
}

void KxDxfTransLink::ReportCannotTransform(double x, double y) const
{
    constexpr unsigned kId = 23513;
    const QString text = kxframework::Text(kId);
    // Batch mode writes only the part of the text before the first '|'. Without a reports object,
    // even a batch run goes through the feedback.
    if (GetBatchMode() && m_pReports) {
        m_pReports->WriteError(2, kxdxftrans::kModule, kxw::Format(text.section(QLatin1Char('|'), 0, 0), x, y));
        return;
    }
    m_feedback.Ask(kxdxftrans::kModule, kxdxftrans::kDialogId, 1105, 0, text, x, y);
}

bool KxDxfTransLink::CheckScale(double x, double y)
{
    // Cleared before anything can fail, so the question comes at most once until SetScaleCheck
    // sets the flag again.
    m_bScaleCheckDue = false;
    double sx = 1.0, sy = 1.0;
    if (!CalcScale(x, y, &sx, &sy)) {
        ReportCannotTransform(x, y);
        StopReading();
        return false;
    }
    // Both directions must be within the range. With sx 1.0 and sy 1.0012 the question is asked,
    // and it shows the mean, 1.0006.
    if (sx >= 0.999 && sx <= 1.001 && sy >= 0.999 && sy <= 1.001) return true;
    constexpr unsigned kId = 23511;
    const QString text = kxframework::Text(kId);
    if (m_feedback.Ask(kxdxftrans::kModule, kxdxftrans::kDialogId, 1085, 0, text, (sx + sy) / 2.0) == 1) return true;
    StopReading();
    return false;
}

// ---- Objects ----------------------------------------------------------------------------------------------

int KxDxfTransLink::TransformEntity(QList<unsigned>* codes, QStringList* values)
{
    using namespace kxdxftrans;
    Entity e{*codes, *values, values->first()};
    // The lower extents set the limits below which coordinates in a block count as local. They are
    // read before this entry is itself transformed, so the limits are in source coordinates. A
    // value of 4500000 gives a limit of 4050000; the bound of 1e19 leaves out the 1e20 that stands
    // for an empty drawing.
    if (e.name == QLatin1String("$EXTMIN")) {
        for (qsizetype i = 1; i < codes->size(); ++i) {
            const double v = Number(values->at(i));
            double* limit = codes->at(i) == 10 ? &m_limitX : codes->at(i) == 20 ? &m_limitY : nullptr;
            if (limit && v < 1e19 && v > *limit) *limit = 0.9 * v;
        }
    }
    // An insert without a rotation group means angle 0, but TurnAngles can only change a group
    // that exists. An explicit 0.0 is therefore put behind the last coordinate or scale group and
    // so, in the usual order, ahead of the extrusion (210).
    if (e.name == QLatin1String("INSERT") && e.Find(50) < 0) {
        qsizetype at = 1;
        for (qsizetype i = 1; i < codes->size(); ++i) {
            const unsigned c = codes->at(i);
            if (c == 20 || c == 30 || (c >= 40 && c <= 49)) at = i + 1;
        }
        // Both lists get the new item at the same index; otherwise the values after it would
        // belong to the wrong codes.
        codes->insert(at, 50);
        values->insert(at, QStringLiteral("0.0"));
    }
    if (e.name == QLatin1String("ARC")) return TransformArc(e);
    if (e.name == QLatin1String("VIEWPORT")) return TransformViewport(e);
    if (!IsOneOf(e.name, {"$EXTMIN",
                          "$EXTMAX",
                          "VPORT",
                          "BLOCK",
                          "DIMENSION",
                          "ELLIPSE",
                          "HATCH",
                          "IMAGE",
                          "WIPEOUT",
                          "INSERT",
                          "LINE",
                          "LEADER",
                          "LWPOLYLINE",
                          "MLINE",
                          "MTEXT",
                          "MULTILEADER",
                          "ACDB_MLEADEROBJECTCONTEXTDATA_CLASS",
                          "POLYLINE",
                          "SHAPE",
                          "SPLINE",
                          "TEXT",
                          "ACDB_TEXTOBJECTCONTEXTDATA_CLASS",
                          "VERTEX",
                          "3DFACE",
                          "ATTDEF",
                          "ATTRIB",
                          "CIRCLE",
                          "POINT",
                          "SOLID",
                          "TRACE"}))
        return 0;
    return WalkPoints(e);
}

/// Reads the extrusion (210, 220, 230 in a row) and, but for a dimension, sets it to 0/0/1 and counts it.
namespace kxdxftrans
{
bool ReadExtrusion(QList<unsigned>& codes, QStringList& values, double extrusion[3], bool reset)
{
    for (qsizetype i = 1; i + 2 < codes.size(); ++i) {
        if (codes[i] != 210 || codes[i + 1] != 220 || codes[i + 2] != 230) continue;
        for (int k = 0; k < 3; ++k)
            extrusion[k] = kxdxftrans::Number(values[i + k]);
        // Points converted to world coordinates need the plain axis 0/0/1 in the file. The old
        // direction stays in extrusion[], which the caller still needs for the conversion.
        if (reset) {
            values[i] = kxdxftrans::Fixed(0.0, 16);
            values[i + 1] = kxdxftrans::Fixed(0.0, 16);
            values[i + 2] = kxdxftrans::Fixed(1.0, 16);
        }
        return true;
    }
    return false;
}
} // namespace kxdxftrans

int KxDxfTransLink::WalkPoints(Entity& e)
{
    using namespace kxdxftrans;
    const bool dimension = e.name == QLatin1String("DIMENSION");
    if (ReadExtrusion(e.codes, e.values, e.extrusion, !dimension)) {
        if (!dimension) ++m_extrusions;
        // The end points of a LINE are in world coordinates even with an extrusion, so they must
        // not be converted.
        e.extruded = e.name != QLatin1String("LINE");
    }
    if (e.name == QLatin1String("POLYLINE")) {
        // The vertices follow as objects of their own and take the extrusion from here. A polyline
        // without one stores kNoValue, so its vertices do not inherit that of an earlier polyline.
        const qsizetype at = e.Find(210);
        m_polylineExtrusion[0] = at >= 0 && e.extruded ? e.extrusion[0] : kNoValue;
        m_polylineExtrusion[1] = e.extrusion[1];
        m_polylineExtrusion[2] = e.extrusion[2];
    }
    if (e.name == QLatin1String("VERTEX") && m_polylineExtrusion[0] != kNoValue) {
        e.extruded = true;
        for (int k = 0; k < 3; ++k)
            e.extrusion[k] = m_polylineExtrusion[k];
    }
    e.elevationAt = e.Find(38);
    const bool leader = IsOneOf(e.name, {"MULTILEADER", "ACDB_MLEADEROBJECTCONTEXTDATA_CLASS"});
    bool firstPair = true;
    for (qsizetype i = 1; i + 1 < e.codes.size(); ++i) {
        const unsigned m = e.codes[i];
        const bool pointCode = (m >= 10 && m <= 19) || (leader && m == 110);
        // A point is a code followed directly by that code plus 10, such as 10 and 20, or 110 and
        // 120 in a leader.
        if (!pointCode || e.codes[i + 1] != m + 10) continue;
        bool handled = false;
        // The first pair of a hatch is its elevation point, not a place in the drawing, so it is
        // not moved.
        const bool hatchElevation = e.name == QLatin1String("HATCH") && firstPair;
        firstPair = false;
        if (!hatchElevation && !TransformPair(e, i, m, &handled)) e.result = 0;
    }
    // Must come after the loop: Rotation() works at m_last, which TransformPair sets while it
    // moves the points.
    TurnAngles(e);
    TurnVectors(e);
    return e.result;
}

bool KxDxfTransLink::TransformPair(Entity& e, qsizetype i, unsigned m, bool* handled)
{
    using namespace kxdxftrans;
    // Vectors of these kinds are turned afterwards, not moved; of a view table entry only its centre moves.
    if ((e.name == QLatin1String("VPORT") && m != 12) || (IsOneOf(e.name, {"ELLIPSE", "MTEXT"}) && m == 11) ||
        (IsOneOf(e.name, {"IMAGE", "WIPEOUT"}) && m >= 11 && m <= 14) ||
        (e.name == QLatin1String("MLINE") && m >= 12) || (e.name == QLatin1String("SPLINE") && m >= 12))
        return true;
    double x = Number(e.values[i]), y = Number(e.values[i + 1]);
    const bool zGroup = i + 2 < e.codes.size() && e.codes[i + 2] == m + 20;
    double x0 = x, y0 = y, z0 = 0.0;
    double z = zGroup ? Number(e.values[i + 2]) : (e.elevationAt >= 0 ? Number(e.values[e.elevationAt]) : 0.0);
    // On the datum path the check waits for a point that can be transformed, because CheckScale
    // stops the reading when it cannot measure.
    if (m_bScaleCheckDue && (m_pTransformation || TransPoint(&x0, &y0, &z0, false))) CheckScale(x, y);
    const bool origin = IsOneOf(e.name, {"BLOCK", "INSERT"}) && std::fabs(x) < kAtOrigin && std::fabs(y) < kAtOrigin;
    // In a block, a point with both coordinates within the limits is local to the block and stays.
    // With the initial limits of 100, (12.5, 3.0) stays while (3500000, 5400000) is moved.
    const bool blockLocal = !m_blockName.isEmpty() && std::fabs(x) <= m_limitX && std::fabs(y) <= m_limitY;
    if (origin || blockLocal || e.name == QLatin1String("POLYLINE")) {
        if (origin) e.atOrigin = true;
        // Keeps later pairs of this object from changing group 38.
        e.elevationDone = true;
        return true;
    }
    // Object coordinates are turned into world coordinates before the move. Groups 11 and 12 of a
    // dimension are treated as object coordinates even without an extrusion, where the axis is
    // then 0/0/1.
    const bool convert = e.extruded || (e.name == QLatin1String("DIMENSION") && (m == 11 || m == 12));
    if (convert) KxDXFfile::CalcExtruTransform(e.extrusion[0], e.extrusion[1], e.extrusion[2], &x, &y, &z, 0);
    const bool hasZ = zGroup || convert;
    // Kept as the source position in world coordinates, before the move, since CalcRotation and
    // CalcScale expect source coordinates.
    m_last[0] = x;
    m_last[1] = y;
    m_last[2] = z;
    const double oldZ = z;
    if (!TransPoint(&x, &y, &z, hasZ)) return false;
    *handled = true;
    ++m_points;
    bool heightWritten = false;
    double newZ = oldZ;
    // The exceptions are compared with the height before the change. Mode 2 adds the shift to that
    // old height, so 12.0 with a shift of 0.5 becomes 12.5; mode 1 takes the transformed z.
    if (m_heightMode != 0 && hasZ && !IsExceptHeight(oldZ)) {
        newZ = m_heightMode == 2 ? oldZ + m_heightShift : z;
        heightWritten = true;
        ++m_heights;
    }
    // A dimension keeps its extrusion in the file, so these points have to go back into object
    // coordinates.
    if (e.name == QLatin1String("DIMENSION") && (m == 11 || m == 12))
        KxDXFfile::CalcExtruTransform(e.extrusion[0], e.extrusion[1], e.extrusion[2], &x, &y, &newZ, 1);
    e.values[i] = Fixed(x, 10);
    e.values[i + 1] = Fixed(y, 10);
    // A converted point needs its z written even when heights are kept, because the change of axes
    // alone alters it.
    if (zGroup && (heightWritten || convert)) e.values[i + 2] = Fixed(newZ, 10);
    // The object has one elevation for many points, so only the first moved pair may write it.
    if (e.elevationAt >= 0 && !e.elevationDone) {
        if (heightWritten) e.values[e.elevationAt] = Fixed(newZ, 10);
        e.elevationDone = true;
    }
    return true;
}

void KxDxfTransLink::TurnAngles(Entity& e)
{
    using namespace kxdxftrans;
    // Angles in a block are relative to the insert, whose own angle is turned instead.
    if (e.name == QLatin1String("VPORT") || !m_blockName.isEmpty() || e.atOrigin) return;
    if (e.Find(50) < 0 && e.Find(51) < 0) return;
    const double rotation = Rotation();
    if (std::fabs(rotation) < kNoTurn) return;
    const bool text = IsOneOf(e.name, {"TEXT", "MTEXT", "ACDB_TEXTOBJECTCONTEXTDATA_CLASS"});
    const bool hatch = e.name == QLatin1String("HATCH");
    for (qsizetype i = 1; i < e.codes.size(); ++i) {
        const unsigned c = e.codes[i];
        if (c != 50 && c != 51) continue;
        // In text, group 51 is the slant of the letters and not a direction in the drawing.
        if (c == 51 && IsOneOf(e.name, {"DIMENSION", "TEXT", "ACDB_TEXTOBJECTCONTEXTDATA_CLASS"})) continue;
        const double angle = Number(e.values[i]);
        // Horizontal text stays horizontal instead of taking on the small turn of the grid;
        // TurnVectors does the same for MTEXT directions.
        if (text && std::fabs(angle) < 1e-5) continue;
        // The rotation counts clockwise and DXF angles counterclockwise, hence the minus: angle 1
        // with rotation 2 gives -1, written as 359.
        double sign = -1.0;
        if (hatch) {
            // An arc edge drawn clockwise (its next group 73 is 0) turns the other way.
            for (qsizetype k = i + 1; k < e.codes.size() && e.codes[k] != 10; ++k) {
                if (e.codes[k] != 73) continue;
                if (Number(e.values[k]) == 0.0) sign = 1.0;
                break;
            }
        }
        e.values[i] = Fixed(Normalized(angle + sign * rotation), 8);
    }
}

void KxDxfTransLink::TurnVectors(Entity& e)
{
    using namespace kxdxftrans;
    if (!IsOneOf(e.name, {"ELLIPSE", "MTEXT", "IMAGE", "WIPEOUT", "MLINE", "SPLINE"})) return;
    const double rotation = Rotation();
    const bool image = IsOneOf(e.name, {"IMAGE", "WIPEOUT"});
    double sx = 1.0, sy = 1.0;
    // The vectors of an image give the size of a pixel, so they need the local scale as well as
    // the turn.
    if (image && !CalcScale(m_last[0], m_last[1], &sx, &sy)) {
        ReportCannotTransform(m_last[0], m_last[1]);
        e.result = 0;
        return;
    }
    for (qsizetype i = 1; i + 1 < e.codes.size(); ++i) {
        const unsigned m = e.codes[i];
        if (e.codes[i + 1] != m + 10) continue;
        const bool vector = (IsOneOf(e.name, {"ELLIPSE", "MTEXT"}) && m == 11) || (image && (m == 11 || m == 12)) ||
                            (e.name == QLatin1String("MLINE") && m >= 12 && m <= 19) ||
                            (e.name == QLatin1String("SPLINE") && (m == 12 || m == 13));
        if (!vector) continue;
        double x = Number(e.values[i]), y = Number(e.values[i + 1]);
        if (e.name == QLatin1String("MTEXT") && y == 0.0 && x > 0.0) continue;
        if (image) {
            x *= sx;
            y *= sy;
        }
        if (std::fabs(rotation) >= kNoTurn) {
            const double length = std::hypot(x, y);
            // Subtracted for the same reason as in TurnAngles: (0, 1) with a rotation of 90
            // becomes (1, 0). The length is kept.
            const double direction = std::atan2(y, x) - rotation * std::numbers::pi / 180.0;
            x = length * std::cos(direction);
            y = length * std::sin(direction);
        } else if (!image) {
            continue;
        }
        e.values[i] = Fixed(x, 8);
        e.values[i + 1] = Fixed(y, 8);
    }
}

// ---- Arcs and viewports -----------------------------------------------------------------------------------

int KxDxfTransLink::TransformArc(Entity& e)
{
    using namespace kxdxftrans;
    const qsizetype ix = e.Find(10), iy = e.Find(20), ir = e.Find(40), is = e.Find(50), ie = e.Find(51);
    // The five groups are needed together; without one of them the arc is left untouched.
    if (ix < 0 || iy < 0 || ir < 0 || is < 0 || ie < 0) return 0;
    // The extrusion is not reset, because the points are converted back into object coordinates
    // after the move.
    const bool extruded = ReadExtrusion(e.codes, e.values, e.extrusion, false);
    const double cx = Number(e.values[ix]), cy = Number(e.values[iy]), r = Number(e.values[ir]);
    const double start = Number(e.values[is]), end = Number(e.values[ie]);
    // An arc whose end is less than its start runs through 0: from 350 to 10 the mean is 180, plus
    // 180 gives 360, normalized to 0.
    const double middle = Normalized(end < start ? (start + end) / 2.0 + 180.0 : (start + end) / 2.0);
    const double angles[3] = {Normalized(start), Normalized(end), middle};
    double px[3], py[3];
    for (int k = 0; k < 3; ++k) {
        const double a = angles[k] * std::numbers::pi / 180.0;
        px[k] = cx + r * std::cos(a);
        py[k] = cy + r * std::sin(a);
        if (!m_blockName.isEmpty() && std::fabs(px[k]) <= m_limitX && std::fabs(py[k]) <= m_limitY) return 0;
    }
    double elevation = e.Find(30) >= 0 ? Number(e.values[e.Find(30)]) : 0.0;
    if (m_bScaleCheckDue) CheckScale(px[0], py[0]);
    for (int k = 0; k < 3; ++k) {
        double z = elevation;
        if (extruded)
            KxDXFfile::CalcExtruTransform(e.extrusion[0], e.extrusion[1], e.extrusion[2], &px[k], &py[k], &z, 0);
        m_last[0] = px[k];
        m_last[1] = py[k];
        m_last[2] = 0.0;
        double zz = 0.0;
        if (!TransPoint(&px[k], &py[k], &zz, false)) return 0;
        if (extruded)
            KxDXFfile::CalcExtruTransform(e.extrusion[0], e.extrusion[1], e.extrusion[2], &px[k], &py[k], &z, 1);
    }
    m_points += 3;
    // The centre of the circle through the three images.
    const double ax = px[0], ay = py[0], bx = px[1], by = py[1], mx = px[2], my = py[2];
    // Four times the signed area of the triangle of the three images, the divisor of the
    // circumcentre formula below.
    const double d = 2.0 * (ax * (by - my) + bx * (my - ay) + mx * (ay - by));
    double nx, ny;
    // No circle can be computed when the images lie on a line or two coincide. From 0 to 360,
    // start and end are the same point, so the centre is set back from the middle image by the old
    // radius.
    if (std::fabs(d) <= 1e-8) {
        const double a = middle * std::numbers::pi / 180.0;
        nx = mx - r * std::cos(a);
        ny = my - r * std::sin(a);
    } else {
        const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, m2 = mx * mx + my * my;
        nx = (a2 * (by - my) + b2 * (my - ay) + m2 * (ay - by)) / d;
        ny = (a2 * (mx - bx) + b2 * (ax - mx) + m2 * (bx - ax)) / d;
    }
    const double toDeg = 180.0 / std::numbers::pi;
    e.values[ix] = Fixed(nx, 8);
    e.values[iy] = Fixed(ny, 8);
    e.values[ir] = Fixed(std::hypot(ax - nx, ay - ny), 10);
    e.values[is] = Fixed(Normalized(std::atan2(ay - ny, ax - nx) * toDeg), 10);
    e.values[ie] = Fixed(Normalized(std::atan2(by - ny, bx - nx) * toDeg), 10);
    return 1;
}

int KxDxfTransLink::TransformViewport(Entity& e)
{
    using namespace kxdxftrans;
    ReadExtrusion(e.codes, e.values, e.extrusion, true);
    const qsizetype ix = e.Find(12), iy = e.Find(22), ih = e.Find(45), it = e.Find(51);
    if (ix < 0 || iy < 0 || ih < 0 || it < 0) return 0;
    double x = Number(e.values[ix]), y = Number(e.values[iy]), z = 0.0;
    const double height = Number(e.values[ih]);
    // A second point one view height above the centre; the distance between the two images becomes
    // the new height.
    double tx = x, ty = y + height;
    m_last[0] = x;
    m_last[1] = y;
    m_last[2] = 0.0;
    // Has to be taken before TransPoint overwrites x and y with target coordinates.
    const double rotation = CalcRotation(x, y);
    if (!TransPoint(&x, &y, &z, false) || !TransPoint(&tx, &ty, &z, false)) return 0;
    // With an unchanged twist the viewport is left as it was.
    if (std::fabs(rotation) < kNoTurn) return 1;
    e.values[ix] = Fixed(x, 8);
    e.values[iy] = Fixed(y, 8);
    e.values[ih] = Fixed(std::hypot(tx - x, ty - y), 10);
    e.values[it] = Fixed(Normalized(Number(e.values[it]) - rotation), 10);
    if (m_pReports) {
        constexpr unsigned kId = 23514;
        m_pReports->WriteError(2, kModule, kxframework::Text(kId));
    }
    return 1;
}
