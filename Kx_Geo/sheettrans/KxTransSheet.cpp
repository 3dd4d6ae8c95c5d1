/*
 * Moves the elements of a sheet into another coordinate system, either between two datums or, when
 * no source datum is set, by a computed transformation. Execute copies each element, converts the
 * copy from plan to UTM coordinates, transforms it by type, converts it back and swaps it in for
 * the original. The element methods all rest on TransPoint, which picks the way and applies the
 * height mode. Angles and sizes are corrected through CalcRotation and CalcScale, which expect
 * positions from before the move.
 */
#include "sheettrans/KxTransSheet.h"

#include "api/KxDatum.h"
#include "api/KxRefSysLink.h"
#include "api/KxSheetFace.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxPoint.h"
#include "platform/KxFormat.h"
#include "transform/KxCollocation.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <cmath>

namespace kxtranssheet
{
// A height of at most this amount, in either direction, counts as no height.
constexpr double kNoHeight = 1e-8;
constexpr unsigned kNotTransformed = 23555;
constexpr unsigned kCannotTransform = 23513;
constexpr unsigned kMessageDialog = 23500;
constexpr unsigned kMessagePicture = 1105;

QString NotTransformedText()
{
    return kxframework::Text(kNotTransformed);
}

/// A bearing in degrees as a turn in -180 .. 180.
double Turn(double bearing)
{
    // fmod keeps the sign of its first operand, so both ends need folding: 359.5 becomes -0.5,
    // -270 becomes 90, and -180 becomes 180.
    const double turn = std::fmod(bearing, 360.0);
    if (turn > 180.0) return turn - 360.0;
    return turn <= -180.0 ? turn + 360.0 : turn;
}

bool HasHeight(double z)
{
    return std::fabs(z) > kNoHeight;
}

// Catches a datum transformation that reports success but delivers NaN or infinity; the point then
// counts as failed.
bool IsFinite(const double p[3])
{
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

QString CannotTransformText()
{
    return kxframework::Text(kCannotTransform);
}
} // namespace kxtranssheet

void KxTransSheet::SetDatums(const KxDatum* source, const KxDatum* target)
{
    m_pSource = source;
    m_pTarget = target;
    // The relation of the two systems is worked out once here and handed to every point and
    // bearing, so the datums have to be set through this method and not one by one.
    m_nRelation = source && target ? source->Compare(*target) : 0;
}

std::int64_t KxTransSheet::Execute()
{
    // A source datum needs a target; without a source, the computed transformation has to be
    // there.
    if (!m_pSheet || (m_pSource ? !m_pTarget : !m_pTransformation)) return 0;
    KxDrawBase& store = m_pSheet->SheetElements();
    const std::int64_t count = store.GetElementCount(nullptr, 1);
    tagDRAWDESC* e = store.GetNextOf(nullptr);
    if (!e || count <= 0) return 0;
    std::int64_t handled = 0, failed = 0;
    while (e) {
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 1);
        if (!copy) break;
        store.PlanToUtm(copy, 1);
        const int done = TransElement(copy);
        if (copy->nType == kDrawSlope) copy = RebuildSlope(copy);
        store.UtmToPlan(copy, 1);
        // The predecessor is noted before the swap, since it is the fixed place from which the
        // result can be checked: if the copy does not follow it afterwards, the sheet refused the
        // replacement. For the first element it is null, and GetNextOf(nullptr) gives the head of
        // the list.
        tagDRAWDESC* before = e->pPrev;
        m_pSheet->ReplaceSheetElement(before, e, copy, m_bUndo ? 1 : 0);
        if (store.GetNextOf(before) != copy) {
            // A locked sheet takes nothing: the element stays where it was.
            KxDrawBase::DeleteDrawItems(copy, 1);
            break;
        }
        // With undo the old element is left alone, as the undo step may still need it. Without
        // undo it is freed here, and its link into the living list is cut first so that the
        // deletion cannot follow it.
        if (!m_bUndo) {
            e->pNext = nullptr;
            KxDrawBase::DeleteDrawItems(e, 1);
        }
        ++handled;
        if (!done) ++failed;
        // The walk goes on from the copy, because the original may be gone by now.
        e = copy->pNext;
        // A stop by the user keeps the elements already replaced; the rest stay in the old system.
        if (m_pFeedback && !m_pFeedback->Progress(100.0 * double(handled) / double(count))) break;
    }
    if (failed > 0 && m_pReports)
        m_pReports->WriteError(2, QStringLiteral("TransSheet"),
                               kxw::Format(kxtranssheet::NotTransformedText(), store.GetName(), failed, handled));
    return failed;
}

int KxTransSheet::TransElement(tagDRAWDESC* e) const
{
    switch (e->nType) {
    case kDrawPolyline:
        return TransPolyline(e);
    case kDrawSymbol:
        return TransSymbol(e);
    case kDrawText:
        return TransText(e);
    case kDrawArea:
        return TransArea(e);
    case kDrawImage:
        return TransImage(e);
    case kDrawSlope:
        return TransSlope(e);
    default:
        // A type without a case is counted as not transformed in the report.
        return 0;
    }
}

// Takes and returns an element in UTM coordinates, but the sheet rebuilds slopes in plan
// coordinates, hence the conversion on both sides. If a new slope is made, the one passed in is
// deleted, so the caller must go on with the returned pointer.
tagDRAWDESC* KxTransSheet::RebuildSlope(tagDRAWDESC* copy) const
{
    KxDrawBase& store = m_pSheet->SheetElements();
    store.UtmToPlan(copy, 1);
    tagDRAWDESC* made = m_pSheet->RebuildSheetSlope(copy);
    if (made) {
        KxDrawBase::DeleteDrawItems(copy, 1);
        copy = made;
    }
    store.PlanToUtm(copy, 1);
    return copy;
}

// ---- Positions ----------------------------------------------------------------------------------------

int KxTransSheet::TransPoint(const double in[3], double out[3]) const
{
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    if (m_pSource) {
        if (!TransPointByDatum(in, out)) return 0;
        // Mode 0 keeps the old height and mode 2 adds the fixed shift: 512.10 with a shift of 0.35
        // gives 512.45. In mode 1 the height from the datum transformation stands.
        if (m_nLevelMode == 0) out[2] = in[2];
        if (m_nLevelMode == 2) out[2] = in[2] + m_dLevelShift;
        return 1;
    }
    m_pTransformation->TransPoint(in[0], in[1], in[2], out, kxtranssheet::HasHeight(in[2]) ? 7u : 3u);
    KxCollocation* residuals = m_pTransformation->GetCollocation();
    if (residuals && residuals->PrepareInterpolation(-1, KxFeedback::Silent()) == 1) {
        // The residuals are interpolated at the transformed position, not at the input, and
        // correct x and y only.
        const KxPoint at(out[0], out[1]);
        const double dx = residuals->GetValue(at, 0), dy = residuals->GetValue(at, 1);
        out[0] += dx;
        out[1] += dy;
    }
    return 1;
}

int KxTransSheet::TransPointByDatum(const double in[3], double out[3]) const
{
    const int sourceSpecial = m_pSource->GetSpecialTrans(), targetSpecial = m_pTarget->GetSpecialTrans();
    // A negative number means that the system has no special transformation. If both systems have
    // one, the number of the source is used.
    if (sourceSpecial < 0 && targetSpecial < 0) {
        const int withHeights = m_nLevelMode == 1 ? 1 : 0;
        return m_pSource->TransPoint(*m_pTarget, in, out, m_nRelation, withHeights) && kxtranssheet::IsFinite(out);
    }
    // The special transformation of the source runs forwards; one that only the target holds runs backwards into
    // its own system.
    KxRefSysLink* link = KxRefSysLink::Get();
    if (!link) return 0;
    const bool sourceSide = sourceSpecial >= 0;
    const int number = sourceSide ? sourceSpecial : targetSpecial;
    return link->SpecialTransform(number, *m_pSource, in, *m_pTarget, out, sourceSide) && kxtranssheet::IsFinite(out);
}

// The stride counts doubles, so the same loop serves vertices of four slots and slope points of
// three. An empty list succeeds.
int KxTransSheet::TransPointList(double* first, std::int64_t count, std::int64_t stride) const
{
    for (std::int64_t i = 0; i < count; ++i) {
        double* p = first + stride * i;
        double out[3];
        if (!TransPoint(p, out)) return 0;
        p[0] = out[0];
        p[1] = out[1];
        // The list keeps its heights unless its first point (as it stands now) holds one.
        if (kxtranssheet::HasHeight(first[2])) p[2] = out[2];
    }
    return 1;
}

int KxTransSheet::TransPosition(double* p, bool height) const
{
    double out[3];
    if (!TransPoint(p, out)) return 0;
    p[0] = out[0];
    p[1] = out[1];
    if (height) p[2] = out[2];
    return 1;
}

// Transforms the bearing 0 at a position of the old system and returns it as a signed turn. If the
// datums give no usable bearing, the result is 0, which leaves angles as they are.
double KxTransSheet::CalcRotation(double x, double y) const
{
    if (!m_pSource) return kxtranssheet::Turn(m_pTransformation->TransBearing(x, y, 0.0, 1));
    const double at[3] = {x, y, 0.0};
    double bearing = 0.0;
    if (!m_pSource->TransBearing(*m_pTarget, at, &bearing, 1, m_nRelation) || !std::isfinite(bearing)) return 0.0;
    return kxtranssheet::Turn(bearing);
}

// Measures the scale by moving the point and two neighbours, one unit away in x and in y, and
// taking the distances between the results. A neighbour shifted by (0.6, 0.8) gives 1.0, so a pure
// rotation does not change the size. On failure sx and sy stay untouched.
int KxTransSheet::CalcScale(double x, double y, double* sx, double* sy) const
{
    const double p[3] = {x, y, 0.0}, px[3] = {x + 1.0, y, 0.0}, py[3] = {x, y + 1.0, 0.0};
    double a[3], b[3], c[3];
    if (!TransPoint(p, a)) {
        KxFeedback& feedback = m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
        feedback.Ask(QStringLiteral("TransSheet"), kxtranssheet::kMessageDialog, kxtranssheet::kMessagePicture, 0,
                     kxtranssheet::CannotTransformText(), x, y);
        return 0;
    }
    if (!TransPoint(px, b) || !TransPoint(py, c)) return 0;
    *sx = std::hypot(b[0] - a[0], b[1] - a[1]);
    *sy = std::hypot(c[0] - a[0], c[1] - a[1]);
    return 1;
}

// ---- Elements -----------------------------------------------------------------------------------------

int KxTransSheet::TransPolyline(tagDRAWDESC* e) const
{
    return TransPointList(KxDrawDesc::Slots(e), KxDrawDesc::VertexCount(e), 4);
}

int KxTransSheet::TransArea(tagDRAWDESC* e) const
{
    double* d = KxDrawDesc::Slots(e);
    const std::int64_t v = KxDrawDesc::VertexCount(e);
    if (v == 0) return 1;
    // The last vertex is saved before the list moves, because CalcRotation needs the old position.
    // With five vertices it lies in slots 16 and 17.
    const double lastX = d[4 * (v - 1)], lastY = d[4 * (v - 1) + 1];
    if (!TransPointList(d, v, 4)) return 0;
    // A negative hatch angle is a direction in the plan; it turns with grid north.
    double& hatch = d[KxDrawDesc::LineFactorSlot(v) + KxDrawDesc::kAreaSlots];
    // With a turn of 1.5, a hatch angle of -30 becomes -31.5; angles from 0 upwards stay.
    if (hatch < 0.0) hatch -= CalcRotation(lastX, lastY);
    return 1;
}

int KxTransSheet::TransSymbol(tagDRAWDESC* e) const
{
    double* d = KxDrawDesc::Slots(e);
    const double x = d[0], y = d[1];
    if (!TransPosition(d, kxtranssheet::HasHeight(d[2]))) return 0;
    if (m_bScale) {
        double sx = 1.0, sy = 1.0;
        if (!CalcScale(x, y, &sx, &sy)) return 0;
        d[3] *= sx;
    }
    // A symbol with angle 0 stays at 0 unless rotation is asked for; one that has an angle is
    // always corrected.
    if (d[4] != 0.0 || m_bRotate) d[4] -= CalcRotation(x, y);
    return 1;
}

int KxTransSheet::TransText(tagDRAWDESC* e) const
{
    using namespace KxDrawDesc;
    double* d = Slots(e);
    // The height of the text position decides for the reference point too, and has to be read
    // before the first move overwrites it.
    const bool height = kxtranssheet::HasHeight(d[kTextX + 2]);
    if (!TransPosition(d + kTextX, height)) return 0;
    const double refX = d[kTextRefX], refY = d[kTextRefX + 1];
    if (!TransPosition(d + kTextRefX, height)) return 0;
    if (m_bScale) {
        double sx = 1.0, sy = 1.0;
        if (!CalcScale(refX, refY, &sx, &sy)) return 0;
        d[kTextHeight] *= sx;
    }
    if (d[kTextAngle] != 0.0 || m_bRotate) d[kTextAngle] -= CalcRotation(refX, refY);
    // The outline is six x values, then six y values; 1e100 (or 1) while it is not computed.
    double* outline = d + kTextOutline;
    if (outline[0] == kNotComputed || std::fabs(outline[0] - 1.0) < 1e-5) return 1;
    for (int i = 0; i < 6; ++i) {
        // Corner i takes its x from slot i and its y from slot 6 + i, so corner 2 uses slots 2 and
        // 8.
        const double p[3] = {outline[i], outline[6 + i], 0.0};
        double out[3];
        if (!TransPoint(p, out)) return 0;
        outline[i] = out[0];
        outline[6 + i] = out[1];
    }
    return 1;
}

int KxTransSheet::TransImage(tagDRAWDESC* e) const
{
    double* d = KxDrawDesc::Slots(e);
    const double x = d[0], y = d[1];
    const double p[3] = {x, y, 0.0};
    double out[3];
    if (!TransPoint(p, out)) return 0;
    d[0] = out[0];
    d[1] = out[1];
    double sx = 1.0, sy = 1.0;
    if (!CalcScale(x, y, &sx, &sy)) return 0;
    // An image has a single size factor, so it takes the mean of both scales: 1.0002 and 1.0004
    // give 1.0003. Scale and rotation apply here whatever m_bScale and m_bRotate say.
    d[2] *= 0.5 * (sx + sy);
    d[3] -= CalcRotation(x, y);
    return 1;
}

int KxTransSheet::TransSlope(tagDRAWDESC* e) const
{
    using namespace KxDrawDesc;
    double* d = Slots(e);
    if (!TransPointList(d + kSlopeLine1, std::int64_t(e->nInfo), 3)) return 0;
    // The slot holds the index of a count, and the points follow right after it. If i2 is 40 and
    // d[40] is 6, the second line fills slots 41 to 58. Each of the lists decides on its heights
    // by its own first point.
    const auto i2 = static_cast<std::int64_t>(d[kSlopeI2Slot]);
    if (!TransPointList(d + i2 + 1, static_cast<std::int64_t>(d[i2]), 3)) return 0;
    // Start and end points of all strokes form one list: the first start point decides on the heights.
    const auto ih = static_cast<std::int64_t>(d[kSlopeIHSlot]);
    return TransPointList(d + ih + 1, 2 * static_cast<std::int64_t>(d[ih]), 3);
}
