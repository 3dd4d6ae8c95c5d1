// KxDrawBase: the drawing state, the polyline buffer with its flush into polylines and areas, and the
// clip window that cuts drawn segments.
#include "drawing/KxDrawBase.h"

#include "drawing/KxDrawResources.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayer.h"
#include "platform/KxTrace.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace
{
// Shared by ClipToWindow, as the smallest determinant it divides by, and by AddToLine, as the
// shortest move in plan or height that adds a new vertex.
constexpr double kDrawStateTiny = 1e-7;
constexpr double kDrawStateBulgeZero = 1e-16;
constexpr double kDrawStateClipMargin = 1e-5;
constexpr double kDrawStateDegree = 3.141592653 / 180.0;

// Must be the one test for an arc wherever m_nBulgeCount changes: MakeBufferedLine sizes the
// element from that count and then picks the vertices with this same test.
bool DrawStateHasBulge(double bulge)
{
    return std::fabs(bulge) >= kDrawStateBulgeZero;
}
} // namespace

// Buffered vertices are discarded here, not written out, because the count is set to zero without
// a call to AddNewPolyLine. The buffer memory itself stays allocated for reuse.
void KxDrawBase::Init()
{
    m_dwPen = kPenInfo;
    m_bPenOff = 0;
    m_pLineType = nullptr;
    m_dLineFactor = 1.0;
    m_bSpline = 0;
    m_nTextAlign = 11;
    m_nFontCode = 0;
    m_dWidthFactor = 1.0;
    m_dSlant = 90.0;
    m_dSlantCos = 0.0;
    m_ptLast = PlotPoint();
    m_bLineOpen = 0;
    m_nPolyCount = 0;
    m_nBulgeCount = 0;
    m_pCurLayer = nullptr;
}

// The buffered line has to go out first, since MakeBufferedLine reads the pen only when the line
// is written; otherwise vertices already drawn would take the new pen. The value 0xFFFFFFFF
// switches drawing off and leaves m_dwPen as it was.
void KxDrawBase::SetPen(std::uint32_t pen)
{
    AddNewPolyLine();
    if (pen == 0xFFFFFFFFu) {
        m_bPenOff = 1;
        return;
    }
    m_dwPen = pen;
    m_bPenOff = 0;
}

void KxDrawBase::SetOldPen(int oldPen)
{
    AddNewPolyLine();
    // Numbers below 1, and numbers that convert to 0, both switch the pen off.
    const std::uint32_t pen = oldPen < 1 ? 0 : KxLayer::ConvertOldPen(oldPen);
    if (pen == 0) {
        m_bPenOff = 1;
        return;
    }
    m_dwPen = pen;
    m_bPenOff = 0;
}

void KxDrawBase::SetLineStyle(KxLineType* lineType, double factor)
{
    AddNewPolyLine();
    m_pLineType = lineType;
    m_dLineFactor = factor;
}

void KxDrawBase::SetLineStyle(int number, double factor)
{
    SetLineStyle(KxDrawResources::GetLineType(m_pLineTypes, number), factor);
}

void KxDrawBase::SetLineStyle(const QString& name, double factor)
{
    SetLineStyle(KxDrawResources::GetLineType(m_pLineTypes, KxDrawResources::LineTypeKey(name)), factor);
}

// While the spline flag is set, AddToLine passes segments on without cutting them at the clip
// window.
void KxDrawBase::SetCreateSpline(int spline)
{
    AddNewPolyLine();
    m_bSpline = spline;
}

// A non-null pattern turns the next line written into an area. It is used up by that one element,
// but stays pending when a flush writes nothing because there are fewer than two vertices or the
// pen is off. Factors below 0.001, zero and negatives included, become 1.
void KxDrawBase::SetPattern(KxPattern* pattern, double factor, double angle, int outline)
{
    AddNewPolyLine();
    m_pPendingPattern = pattern;
    m_dPatternFactor = factor < 0.001 ? 1.0 : factor;
    m_dPatternAngle = angle;
    m_bPatternOutline = outline;
}

void KxDrawBase::SetFont(int code, double widthFactor, double slant)
{
    if (slant < 45.0 || slant > 135.0) slant = 90.0;
    // Only the last two digits of the code count, and a tens digit of 5 or more is dropped: 147
    // gives 47, 63 gives 3, and a negative code gives 0.
    const int units = code < 0 ? 0 : code % 10;
    const int tens = code < 0 ? 0 : code / 10 % 10;
    m_nFontCode = tens < 5 ? tens * 10 + units : units;
    m_dWidthFactor = widthFactor < 0.1 ? 1.0 : widthFactor;
    m_dSlant = slant;
    m_dSlantCos = std::cos(slant * kDrawStateDegree);
}

void KxDrawBase::SetClipWindow(double x1, double y1, double x2, double y2)
{
    m_rcClip.SetRect(x1, y1, x2, y2);
    m_rcClip.InflateRect(kDrawStateClipMargin, kDrawStateClipMargin);
    // Each edge is stored as a start point followed by a direction vector, the form ClipToWindow
    // solves with. Leaving the margin aside, a window from 0,0 to 10,5 has the left edge 0,0 with
    // direction 0,5.
    const double l = m_rcClip.left, b = m_rcClip.bottom, r = m_rcClip.right, t = m_rcClip.top;
    // Up the left edge, along the top, down the right edge, back along the bottom.
    const double edges[4][4] = {{l, b, 0.0, t - b}, {l, t, r - l, 0.0}, {r, t, 0.0, b - t}, {r, b, l - r, 0.0}};
    std::memcpy(m_dClipEdges, edges, sizeof(edges));
}

void KxDrawBase::SetTextAttributes(double refX, double refY, double refZ, double gap, int refLine, int background,
                                   std::uint32_t colour)
{
    // The attributes go into the element added last, so this has to be called straight after the
    // text is added; with any other last element it does nothing.
    if (!m_pLast || m_pLast->nType != kDrawText) return;
    double* d = KxDrawDesc::Slots(m_pLast);
    d[KxDrawDesc::kTextRefX] = refX;
    d[KxDrawDesc::kTextRefX + 1] = refY;
    d[KxDrawDesc::kTextRefX + 2] = refZ;
    d[KxDrawDesc::kTextRefGap] = gap;
    d[KxDrawDesc::kTextRefFlag] = refLine;
    d[KxDrawDesc::kTextBackMode] = background;
    d[KxDrawDesc::kTextBackColor] = colour;
}

void KxDrawBase::SetImageAttributes(double opacity)
{
    if (!m_pLast) return;
    // The opacity sits in a different slot for each of the two types, so the type must be tested
    // before writing.
    if (m_pLast->nType == kDrawImage) KxDrawDesc::Slots(m_pLast)[8] = opacity;
    if (m_pLast->nType == kDrawWMS) KxDrawDesc::Slots(m_pLast)[6] = opacity;
}

// An empty window means no clipping, so every point counts as inside.
bool KxDrawBase::InClipWindow(double x, double y) const
{
    return m_rcClip.IsRectEmpty() || m_rcClip.PtInRect(x, y);
}

// Intersects the segment from m_ptLast to x, y with the four window edges and returns how many
// crossings it stored, at most mode and at most two. The caller must not have moved m_ptLast yet.
int KxDrawBase::ClipToWindow(double x, double y, double xs[2], double ys[2], int mode) const
{
    if (m_rcClip.IsRectEmpty()) return 0;
    const double dx = x - m_ptLast.x;
    const double dy = y - m_ptLast.y;
    double along[2] = {0.0, 0.0};
    int found = 0;
    for (const auto& edge : m_dClipEdges) {
        // Solves last + s * (dx, dy) = edge start + t * edge direction. For a window 0,0 to 10,10
        // and a segment from -5,5 to 15,5, the left edge gives s = 0.25 and x = 0, the right edge
        // s = 0.75 and x = 10. A determinant near zero means a parallel edge or a tiny segment,
        // and that edge is skipped.
        const double det = dy * edge[2] - dx * edge[3];
        if (std::fabs(det) <= kDrawStateTiny) continue;
        const double wx = edge[0] - m_ptLast.x;
        const double wy = edge[1] - m_ptLast.y;
        const double s = (wy * edge[2] - wx * edge[3]) / det;
        const double t = (dx * wy - dy * wx) / det;
        if (s < 0.0 || s > 1.0 || t < 0.0 || t > 1.0) continue;
        xs[found] = m_ptLast.x + s * dx;
        ys[found] = m_ptLast.y + s * dy;
        along[found] = s;
        if (++found == mode || found == 2) break;
    }
    // Crossings are found in edge order, not in drawing order. Drawn from 15,5 to -5,5, the same
    // segment meets the left edge first with s = 0.75, so the pair is swapped to run from start to
    // end.
    if (found == 2 && along[1] < along[0]) {
        std::swap(xs[0], xs[1]);
        std::swap(ys[0], ys[1]);
    }
    return found;
}

// With draw zero only the current point moves; otherwise the segment from m_ptLast is clipped and
// buffered. Returns 0 if a line could not be written or the buffer could not grow, and m_ptLast
// then keeps its old value.
int KxDrawBase::AddToLine(double x, double y, int draw, double z, double gap, double bulge, const QString* name,
                          const QString* objInfo)
{
    if (!draw) {
        m_bLineOpen = 0;
        if (name || objInfo) {
            // The line still buffered keeps the name it was drawn with.
            if (!AddNewPolyLine()) return 0;
            if (name) m_strElemName = *name;
            if (objInfo) m_strObjInfo = *objInfo;
        }
        // Gap and bulge are kept with the point because they are stored on the start vertex once a
        // segment is drawn from here.
        m_ptLast = {x, y, z, gap, bulge};
        return 1;
    }
    PlotPoint from = m_ptLast;
    double toX = x, toY = y, usedGap = gap;
    int continueLine = m_bLineOpen;
    bool dropped = false;
    const bool fromIn = InClipWindow(from.x, from.y);
    const bool toIn = InClipWindow(x, y);
    double xs[2] = {0.0, 0.0}, ys[2] = {0.0, 0.0};
    // Splines and pending areas are taken whole even outside the window, as cutting single
    // segments would lose vertices of the curve or outline.
    if ((fromIn && toIn) || m_bSpline || m_pPendingPattern) {
        // The whole segment.
    } else if (fromIn) {
        dropped = ClipToWindow(x, y, xs, ys, 1) < 1;
        toX = xs[0];
        toY = ys[0];
        usedGap = 0.0;
    } else if (toIn) {
        dropped = ClipToWindow(x, y, xs, ys, 1) < 1;
        from.x = xs[0];
        from.y = ys[0];
        // The line enters the window at a new point, so it cannot continue the vertices buffered
        // before it left.
        continueLine = 0;
    } else {
        // With both ends outside, only a segment with two crossings has a visible part; with fewer
        // it is dropped and the zeros left in xs and ys go unused.
        dropped = ClipToWindow(x, y, xs, ys, 2) < 2;
        from.x = xs[0];
        from.y = ys[0];
        toX = xs[1];
        toY = ys[1];
        usedGap = 0.0;
        continueLine = 0;
    }
    kxw::Trace(QStringLiteral("DrawBase.AddToLine: x1=%.4f y1=%.4f x2=%.4f y2=%.4f Add=%d ss=%.4f bulge=%.8f"), from.x,
               from.y, toX, toY, continueLine, usedGap, bulge);
    if (dropped) {
        m_bLineOpen = 0;
    } else if (std::hypot(toX - from.x, toY - from.y) > kDrawStateTiny || std::fabs(z - from.z) > kDrawStateTiny) {
        if (!continueLine && !AddToPolyLine(from.x, from.y, from.z, 0, from.gap, from.bulge)) return 0;
        if (!AddToPolyLine(toX, toY, z, 1, usedGap, bulge)) return 0;
        m_bLineOpen = 1;
    } else if (m_bLineOpen && m_nPolyCount > 0) {
        // A repeated point adds no vertex, but its bulge replaces that of the last one, as it
        // applies to the segment that follows. The count moves with it: from 0 to 0.5 adds one,
        // from 0.5 to 0 takes one away.
        double& last = m_pPolyBuffer[4 * static_cast<std::size_t>(m_nPolySize) + m_nPolyCount - 1];
        m_nBulgeCount += (DrawStateHasBulge(bulge) ? 1 : 0) - (DrawStateHasBulge(last) ? 1 : 0);
        last = bulge;
    }
    // The uncut end is stored, so the next segment is tested and clipped from its true start and
    // not from the window edge.
    m_ptLast = {x, y, z, usedGap, bulge};
    return 1;
}

int KxDrawBase::AddToPolyLine(double x, double y, double z, int continueLine, double gap, double bulge)
{
    if (!continueLine && !AddNewPolyLine()) return 0;
    if (m_nPolyCount >= m_nPolySize && !EnlargePolyBuffer(0)) return 0;
    // The size is read only after a possible enlargement, because it is the stride of five
    // consecutive arrays: x, y, z, gap, bulge. With size 100, vertex 3 has its y at 103 and its
    // bulge at 403.
    const std::size_t n = static_cast<std::size_t>(m_nPolySize);
    const std::size_t i = static_cast<std::size_t>(m_nPolyCount);
    double* buffer = m_pPolyBuffer.get();
    buffer[i] = x;
    buffer[n + i] = y;
    buffer[2 * n + i] = z;
    buffer[3 * n + i] = gap;
    buffer[4 * n + i] = bulge;
    ++m_nPolyCount;
    if (DrawStateHasBulge(bulge)) ++m_nBulgeCount;
    return 1;
}

std::vector<tagPOLYVERTEX> KxDrawBase::GetPolyBufferVertices() const
{
    const std::size_t n = static_cast<std::size_t>(m_nPolySize);
    const double* buffer = m_pPolyBuffer.get();
    std::vector<tagPOLYVERTEX> vertices(static_cast<std::size_t>(m_nPolyCount));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        tagPOLYVERTEX& v = vertices[i];
        v.x = buffer[i];
        v.y = buffer[n + i];
        v.z = buffer[2 * n + i];
        v.gap = buffer[3 * n + i];
        v.bulge = buffer[4 * n + i];
    }
    return vertices;
}

int KxDrawBase::LoadPolyBuffer(const std::vector<tagPOLYVERTEX>& vertices)
{
    // Emptying the buffer first means an enlargement copies no old vertices, and a failure leaves
    // an empty buffer.
    m_nPolyCount = 0;
    m_nBulgeCount = 0;
    if (vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !EnlargePolyBuffer(static_cast<int>(vertices.size())))
        return 0;
    const std::size_t n = static_cast<std::size_t>(m_nPolySize);
    double* buffer = m_pPolyBuffer.get();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const tagPOLYVERTEX& v = vertices[i];
        buffer[i] = v.x;
        buffer[n + i] = v.y;
        buffer[2 * n + i] = v.z;
        buffer[3 * n + i] = v.gap;
        buffer[4 * n + i] = v.bulge;
        if (DrawStateHasBulge(v.bulge)) ++m_nBulgeCount;
    }
    m_nPolyCount = static_cast<int>(vertices.size());
    return 1;
}

// A size below 1 asks for growth: 100 vertices at first, then double. A given size does not shrink
// the buffer. If allocation fails, the old buffer and its counts stay intact.
int KxDrawBase::EnlargePolyBuffer(int newSize)
{
    if (newSize >= 1 && m_nPolySize >= newSize) return 1;
    int size = newSize;
    if (size < 1) size = m_nPolySize > 0 ? 2 * m_nPolySize : 100;
    std::unique_ptr<double[]> buffer(new (std::nothrow) double[5 * static_cast<std::size_t>(size)]());
    if (!buffer) return 0;
    const std::size_t kept = static_cast<std::size_t>(std::min(m_nPolyCount, size));
    // The arrays are copied one at a time because their offsets change with the size: growing from
    // 100 to 200 moves the start of y from 100 to 200. Nothing is copied on the first allocation,
    // when there is no old buffer.
    for (std::size_t a = 0; a < 5 && kept > 0; ++a)
        std::memcpy(buffer.get() + a * static_cast<std::size_t>(size),
                    m_pPolyBuffer.get() + a * static_cast<std::size_t>(m_nPolySize), kept * sizeof(double));
    kxw::Trace(QStringLiteral("DrawBase.EnlargePolyBuffer: this=%p oldsize=%d newsize=%d"), this, m_nPolySize, size);
    m_pPolyBuffer = std::move(buffer);
    m_nPolySize = size;
    m_nPolyCount = static_cast<int>(kept);
    return 1;
}

void KxDrawBase::FreePolyBuffer()
{
    m_pPolyBuffer.reset();
    m_nPolySize = 0;
    m_nPolyCount = 0;
    m_nBulgeCount = 0;
    m_bLineOpen = 0;
}

void KxDrawBase::Close()
{
    // The flush must come before the buffer is freed and the pattern cleared, or the last line
    // would be lost or an area written as a polyline.
    AddNewPolyLine();
    FreePolyBuffer();
    m_pPendingPattern = nullptr;
}

int KxDrawBase::AddNewPolyLine()
{
    // The counts are taken and reset up front, so the buffer is empty whatever the outcome; the
    // vertex values remain in memory for MakeBufferedLine. Having nothing to write counts as
    // success.
    const int count = m_nPolyCount;
    const int bulges = m_nBulgeCount;
    m_nPolyCount = 0;
    m_nBulgeCount = 0;
    // The buffer is empty now: the next drawn segment starts a new line.
    m_bLineOpen = 0;
    if (count < 2 || m_bPenOff) return 1;
    tagDRAWDESC* e = MakeBufferedLine(count, bulges);
    return e ? AddElement(e, 1) : 0;
}

tagDRAWDESC* KxDrawBase::MakeBufferedLine(int count, int bulges)
{
    using namespace KxDrawDesc;
    const std::size_t n = static_cast<std::size_t>(m_nPolySize);
    const double* buffer = m_pPolyBuffer.get();
    double* lastBulge = m_pPolyBuffer.get() + 4 * n + count - 1;
    // A bulge describes the arc to the next vertex, so the last one has no segment here and must
    // leave the count before the element is sized.
    if (DrawStateHasBulge(*lastBulge)) --bulges;
    *lastBulge = 0.0;
    const unsigned type = m_pPendingPattern ? kDrawArea : kDrawPolyline;
    kxw::Trace(QStringLiteral("DrawBase.AddNewPolyline: Type = %d PolyCount=%d  BulgeCount=%d"), type, count, bulges);
    QString text = m_strElemName;
    // The name and info share one text: "Wall" and "12" become "Wall|12", 7 characters and a
    // textSlots of 8. Without a name the text starts with the bar.
    if (!m_strObjInfo.isEmpty()) text += u'|' + m_strObjInfo;
    const std::int64_t textSlots = text.isEmpty() ? 0 : text.size() + 1;
    tagDRAWDESC* e = AllocElement(type, count, bulges, textSlots);
    if (!e) return nullptr;
    e->dwPen = m_dwPen;
    e->pResource = m_pLineType;
    SetVertexCount(e, count);
    // The pending code is placed in the top eight bits of nInfo, beside the vertex count, and
    // serves one element only.
    e->nInfo |= static_cast<std::uint32_t>(m_nPendingCode) << 24;
    m_nPendingCode = 0;
    double* d = Slots(e);
    // Turns the separate arrays into four slots per vertex: vertex 3 fills slots 12 to 15. The
    // bulges follow later as triples.
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        for (std::size_t a = 0; a < 4; ++a)
            d[4 * i + a] = buffer[a * n + i];
    d[LineFactorSlot(count)] = m_dLineFactor;
    if (type == kDrawArea) {
        *IntSlot(e, LineFactorSlot(count) + 1) = m_bPatternOutline;
        // The slot holds the bytes of the pointer itself, not a number converted to double, so it
        // must be read back the same way.
        std::memcpy(d + LineFactorSlot(count) + 2, &m_pPendingPattern, sizeof(KxPattern*));
        d[LineFactorSlot(count) + 3] = m_dPatternFactor;
        d[LineFactorSlot(count) + 4] = m_dPatternAngle;
        m_pPendingPattern = nullptr;
    }
    double* triple = d + BulgeCountSlot(type, count) + 1;
    // Each arc becomes start index, end index and bulge: a bulge of 0.5 on vertex 2 gives 2, 3,
    // 0.5. The limit on written keeps the triples within the space allocated.
    for (int i = 0, written = 0; i < count && written < bulges; ++i) {
        const double bulge = buffer[4 * n + static_cast<std::size_t>(i)];
        if (!DrawStateHasBulge(bulge)) continue;
        triple[0] = i;
        triple[1] = i + 1;
        triple[2] = bulge;
        triple += 3;
        ++written;
    }
    if (textSlots) std::memcpy(TextAt(e, TextCountSlot(type, count, bulges) + 1), text.utf16(), 2 * text.size());
    if (type == kDrawArea) {
        tagDRAWDESC* closed = CopyAndClose(e);
        // The closed copy replaces the element, so the source is freed even when the copy failed.
        FreeElement(e);
        e = closed;
        if (!e) return nullptr;
    }
    if (bulges > 0) {
        // Elements with arcs are replaced by their approximation at the current scale; a null
        // result is passed on, and AddNewPolyLine then returns 0.
        tagDRAWDESC* approximated = ApproxItem(e, m_dXScale);
        FreeElement(e);
        e = approximated;
    }
    return e;
}
