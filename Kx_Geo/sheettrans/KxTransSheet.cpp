#include "sheettrans/KxTransSheet.h"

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
constexpr double kNoHeight = 1e-8;
constexpr unsigned kNotTransformed = 23555;

QString NotTransformedText()
{
    return kxframework::Text(kNotTransformed,
                             QStringLiteral("Im Plan '%s' konnten %Id von %Id Elementen nicht transformiert werden."));
}

/// A bearing in degrees as a turn in -180 .. 180.
double Turn(double bearing)
{
    const double turn = std::fmod(bearing, 360.0);
    if (turn > 180.0) return turn - 360.0;
    return turn <= -180.0 ? turn + 360.0 : turn;
}

bool HasHeight(double z)
{
    return std::fabs(z) > kNoHeight;
}
} // namespace kxtranssheet

std::int64_t KxTransSheet::Execute()
{
    if (!m_pSheet || !m_pTransformation) return 0;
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
        tagDRAWDESC* before = e->pPrev;
        m_pSheet->ReplaceSheetElement(before, e, copy, m_bUndo ? 1 : 0);
        if (store.GetNextOf(before) != copy) {
            // A locked sheet takes nothing: the element stays where it was.
            KxDrawBase::DeleteDrawItems(copy, 1);
            break;
        }
        if (!m_bUndo) {
            e->pNext = nullptr;
            KxDrawBase::DeleteDrawItems(e, 1);
        }
        ++handled;
        if (!done) ++failed;
        e = copy->pNext;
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
        return 0;
    }
}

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

void KxTransSheet::TransPoint(const double in[3], double out[3]) const
{
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    m_pTransformation->TransPoint(in[0], in[1], in[2], out, kxtranssheet::HasHeight(in[2]) ? 7u : 3u);
    KxCollocation* residuals = m_pTransformation->GetCollocation();
    if (residuals && residuals->PrepareInterpolation(-1, KxFeedback::Silent()) == 1) {
        const KxPoint at(out[0], out[1]);
        const double dx = residuals->GetValue(at, 0), dy = residuals->GetValue(at, 1);
        out[0] += dx;
        out[1] += dy;
    }
}

void KxTransSheet::TransPointList(double* first, std::int64_t count, std::int64_t stride) const
{
    for (std::int64_t i = 0; i < count; ++i) {
        double* p = first + stride * i;
        double out[3];
        TransPoint(p, out);
        p[0] = out[0];
        p[1] = out[1];
        // The list keeps its heights unless its first point (as it stands now) holds one.
        if (kxtranssheet::HasHeight(first[2])) p[2] = out[2];
    }
}

double KxTransSheet::CalcRotation(double x, double y) const
{
    return kxtranssheet::Turn(m_pTransformation->TransBearing(x, y, 0.0, 1));
}

void KxTransSheet::CalcScale(double x, double y, double* sx, double* sy) const
{
    const double p[3] = {x, y, 0.0}, px[3] = {x + 1.0, y, 0.0}, py[3] = {x, y + 1.0, 0.0};
    double a[3], b[3], c[3];
    TransPoint(p, a);
    TransPoint(px, b);
    TransPoint(py, c);
    *sx = std::hypot(b[0] - a[0], b[1] - a[1]);
    *sy = std::hypot(c[0] - a[0], c[1] - a[1]);
}

// ---- Elements -----------------------------------------------------------------------------------------

int KxTransSheet::TransPolyline(tagDRAWDESC* e) const
{
    TransPointList(KxDrawDesc::Slots(e), KxDrawDesc::VertexCount(e), 4);
    return 1;
}

int KxTransSheet::TransArea(tagDRAWDESC* e) const
{
    double* d = KxDrawDesc::Slots(e);
    const std::int64_t v = KxDrawDesc::VertexCount(e);
    if (v == 0) return 1;
    const double lastX = d[4 * (v - 1)], lastY = d[4 * (v - 1) + 1];
    TransPointList(d, v, 4);
    // A negative hatch angle is a direction in the plan; it turns with grid north.
    double& hatch = d[KxDrawDesc::LineFactorSlot(v) + KxDrawDesc::kAreaSlots];
    if (hatch < 0.0) hatch -= CalcRotation(lastX, lastY);
    return 1;
}

int KxTransSheet::TransSymbol(tagDRAWDESC* e) const
{
    double* d = KxDrawDesc::Slots(e);
    const double x = d[0], y = d[1];
    double out[3];
    TransPoint(d, out);
    d[0] = out[0];
    d[1] = out[1];
    if (kxtranssheet::HasHeight(d[2])) d[2] = out[2];
    if (m_bScale) {
        double sx = 1.0, sy = 1.0;
        CalcScale(x, y, &sx, &sy);
        d[3] *= sx;
    }
    if (d[4] != 0.0 || m_bRotate) d[4] -= CalcRotation(x, y);
    return 1;
}

int KxTransSheet::TransText(tagDRAWDESC* e) const
{
    using namespace KxDrawDesc;
    double* d = Slots(e);
    const bool height = kxtranssheet::HasHeight(d[kTextX + 2]);
    double out[3];
    TransPoint(d + kTextX, out);
    d[kTextX] = out[0];
    d[kTextX + 1] = out[1];
    if (height) d[kTextX + 2] = out[2];
    const double refX = d[kTextRefX], refY = d[kTextRefX + 1];
    TransPoint(d + kTextRefX, out);
    d[kTextRefX] = out[0];
    d[kTextRefX + 1] = out[1];
    if (height) d[kTextRefX + 2] = out[2];
    if (m_bScale) {
        double sx = 1.0, sy = 1.0;
        CalcScale(refX, refY, &sx, &sy);
        d[kTextHeight] *= sx;
    }
    if (d[kTextAngle] != 0.0 || m_bRotate) d[kTextAngle] -= CalcRotation(refX, refY);
    // The outline is six x values, then six y values; 1e100 (or 1) while it is not computed.
    double* outline = d + kTextOutline;
    if (outline[0] == kNotComputed || std::fabs(outline[0] - 1.0) < 1e-5) return 1;
    for (int i = 0; i < 6; ++i) {
        const double p[3] = {outline[i], outline[6 + i], 0.0};
        TransPoint(p, out);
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
    TransPoint(p, out);
    d[0] = out[0];
    d[1] = out[1];
    double sx = 1.0, sy = 1.0;
    CalcScale(x, y, &sx, &sy);
    d[2] *= 0.5 * (sx + sy);
    d[3] -= CalcRotation(x, y);
    return 1;
}

int KxTransSheet::TransSlope(tagDRAWDESC* e) const
{
    using namespace KxDrawDesc;
    double* d = Slots(e);
    TransPointList(d + kSlopeLine1, std::int64_t(e->nInfo), 3);
    const auto i2 = static_cast<std::int64_t>(d[kSlopeI2Slot]);
    TransPointList(d + i2 + 1, static_cast<std::int64_t>(d[i2]), 3);
    // Start and end points of all strokes form one list: the first start point decides on the heights.
    const auto ih = static_cast<std::int64_t>(d[kSlopeIHSlot]);
    TransPointList(d + ih + 1, 2 * static_cast<std::int64_t>(d[ih]), 3);
    return 1;
}
