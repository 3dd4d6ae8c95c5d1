// KxDrawSheet: spline polylines - a cubic spline through the vertices of a polyline, parametrised by chord
// length (natural ends for an open line, periodic for a closed one), with three new points in every segment.
// Heights run linearly along each segment. Arcs of the line stay arcs; only its straight segments are smoothed.

#include "sheet/KxDrawSheet.h"

#include "drawing/KxPolyVertex.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace kxsheetspline
{
using Vertices = std::vector<tagPOLYVERTEX>;

/// Vertices closer than this (plan units, in the plane) count as one.
constexpr double kSame = 1e-4;

/// Solves the tridiagonal system a_k x_(k-1) + b_k x_k + c_k x_(k+1) = r_k (a_0 and c_(n-1) unused) in place.
void SolveTridiagonal(std::vector<double> a, std::vector<double> b, std::vector<double> c, std::vector<double>& r)
{
    const std::size_t n = b.size();
    for (std::size_t k = 1; k < n; ++k) {
        const double m = a[k] / b[k - 1];
        b[k] -= m * c[k - 1];
        r[k] -= m * r[k - 1];
    }
    r[n - 1] /= b[n - 1];
    for (std::size_t k = n - 1; k-- > 0;)
        r[k] = (r[k] - c[k] * r[k + 1]) / b[k];
}

/// Solves the cyclic tridiagonal system (a_0 couples x_0 with x_(n-1), c_(n-1) x_(n-1) with x_0; n >= 3) by
/// the Sherman-Morrison correction of a plain tridiagonal solve.
void SolveCyclic(const std::vector<double>& a, std::vector<double> b, const std::vector<double>& c,
                 std::vector<double>& r)
{
    const std::size_t n = b.size();
    const double gamma = -b[0];
    const double alpha = c[n - 1];
    const double beta = a[0];
    b[0] -= gamma;
    b[n - 1] -= alpha * beta / gamma;
    std::vector<double> u(n, 0.0);
    u[0] = gamma;
    u[n - 1] = alpha;
    SolveTridiagonal(a, b, c, r);
    SolveTridiagonal(a, b, c, u);
    const double factor = (r[0] + beta * r[n - 1] / gamma) / (1.0 + u[0] + beta * u[n - 1] / gamma);
    for (std::size_t k = 0; k < n; ++k)
        r[k] -= factor * u[k];
}

/// The tangents at the points (one coordinate) for the chord lengths h.
std::vector<double> Tangents(const std::vector<double>& p, const std::vector<double>& h, bool closed)
{
    const std::size_t m = p.size();
    if (closed) {
        // Distinct points 0 .. m - 2; point m - 1 is point 0 again.
        const std::size_t n = m - 1;
        std::vector<double> a(n), b(n), c(n), r(n);
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t before = (k + n - 1) % n;
            const double dPrev = p[k] - p[before];
            const double dNext = p[k + 1] - p[k];
            a[k] = h[k];
            b[k] = 2.0 * (h[before] + h[k]);
            c[k] = h[before];
            r[k] = 3.0 * (h[before] * dNext / h[k] + h[k] * dPrev / h[before]);
        }
        SolveCyclic(a, b, c, r);
        r.push_back(r[0]);
        return r;
    }
    std::vector<double> a(m, 0.0), b(m), c(m, 0.0), r(m);
    b[0] = 2.0;
    c[0] = 1.0;
    r[0] = 3.0 * (p[1] - p[0]) / h[0];
    for (std::size_t k = 1; k + 1 < m; ++k) {
        a[k] = h[k];
        b[k] = 2.0 * (h[k - 1] + h[k]);
        c[k] = h[k - 1];
        r[k] = 3.0 * (h[k - 1] * (p[k + 1] - p[k]) / h[k] + h[k] * (p[k] - p[k - 1]) / h[k - 1]);
    }
    a[m - 1] = 1.0;
    b[m - 1] = 2.0;
    r[m - 1] = 3.0 * (p[m - 1] - p[m - 2]) / h[m - 2];
    SolveTridiagonal(a, b, c, r);
    return r;
}

/// The cubic of one segment at s (0 .. h) from its end values and tangents.
double Cubic(double p0, double p1, double d0, double d1, double h, double s)
{
    const double delta = p1 - p0;
    return p0 + d0 * s + (3.0 * delta / (h * h) - (2.0 * d0 + d1) / h) * s * s +
           ((d0 + d1) / (h * h) - 2.0 * delta / (h * h * h)) * s * s * s;
}

/// The smoothed vertices: every kept vertex followed by three points of its segment.
Vertices Smooth(const Vertices& kept, bool closed)
{
    const std::size_t m = kept.size();
    std::vector<double> xs(m), ys(m), h(m - 1);
    for (std::size_t k = 0; k < m; ++k) {
        xs[k] = kept[k].x;
        ys[k] = kept[k].y;
    }
    for (std::size_t k = 0; k + 1 < m; ++k)
        h[k] = std::hypot(xs[k + 1] - xs[k], ys[k + 1] - ys[k]);
    const std::vector<double> dx = Tangents(xs, h, closed);
    const std::vector<double> dy = Tangents(ys, h, closed);
    Vertices out;
    for (std::size_t k = 0; k + 1 < m; ++k) {
        out.push_back(kept[k]);
        out.back().bulge = 0.0;
        for (int q = 1; q <= 3; ++q) {
            tagPOLYVERTEX v;
            const double s = h[k] * q / 4.0;
            v.x = Cubic(xs[k], xs[k + 1], dx[k], dx[k + 1], h[k], s);
            v.y = Cubic(ys[k], ys[k + 1], dy[k], dy[k + 1], h[k], s);
            v.z = kept[k].z + (kept[k + 1].z - kept[k].z) * q / 4.0;
            out.push_back(v);
        }
    }
    out.push_back(kept.back());
    out.back().bulge = 0.0;
    return out;
}

/// The defining vertices of a line with arcs, each straight segment filled with the smoothed points that
/// lie between its ends.
Vertices KeepArcs(const tagDRAWDESC* e, const Vertices& smooth)
{
    Vertices real;
    KxDrawBase::GetVerticesOfPolyline(e, real, 1);
    const auto near = [](const tagPOLYVERTEX& a, const tagPOLYVERTEX& b) {
        return std::hypot(a.x - b.x, a.y - b.y) <= 1e-6;
    };
    Vertices out;
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < real.size(); ++i) {
        out.push_back(real[i]);
        while (cursor < smooth.size() && !near(smooth[cursor], real[i]))
            ++cursor;
        if (cursor < smooth.size()) ++cursor;
        if (i + 1 == real.size() || std::fabs(real[i].bulge) > 1e-16) continue;
        for (; cursor < smooth.size() && !near(smooth[cursor], real[i + 1]); ++cursor)
            out.push_back(smooth[cursor]);
    }
    return out;
}
} // namespace kxsheetspline

tagDRAWDESC* KxDrawSheet::CalculateSpline(const tagDRAWDESC* e, double /*scale*/)
{
    using kxsheetspline::Vertices;
    if (!e || e->nType != kDrawPolyline) return nullptr;
    Vertices stored;
    GetVerticesOfPolyline(e, stored, 0);
    if (stored.size() < 2) return nullptr;
    Vertices kept = {stored.front()};
    for (std::size_t i = 1; i < stored.size(); ++i)
        if (std::hypot(stored[i].x - kept.back().x, stored[i].y - kept.back().y) > kxsheetspline::kSame)
            kept.push_back(stored[i]);
    if (kept.size() < 2) return nullptr;
    const bool closed =
        std::hypot(stored.back().x - stored.front().x, stored.back().y - stored.front().y) <= kxsheetspline::kSame;
    // A closed line ends on its first vertex again (the closing vertex may have been dropped as a repeat of the
    // one before); its cyclic system needs three distinct vertices.
    if (closed && std::hypot(kept.back().x - kept.front().x, kept.back().y - kept.front().y) > kxsheetspline::kSame)
        kept.push_back(stored.back());
    if (closed && kept.size() < 4) return nullptr;
    const Vertices smooth = kxsheetspline::Smooth(kept, closed);
    const bool arcs = GetBulgeCount(e) > 0;
    tagDRAWDESC* made = CreateItemFromVertices(arcs ? kxsheetspline::KeepArcs(e, smooth) : smooth, kDrawPolyline, 0);
    if (made && arcs) {
        tagDRAWDESC* approximated = ApproxItem(made, 0.01);
        FreeElement(made);
        made = approximated;
    }
    if (!made) return nullptr;
    made->pLayer = e->pLayer;
    made->dwPen = e->dwPen;
    made->pResource = e->pResource;
    SetLineFactor(made, GetLineFactor(e));
    return made;
}

int KxDrawSheet::GenerateSplines(KxFeedback& feedback)
{
    if (m_bEditLock) return 0;
    std::vector<tagDRAWDESC*> taken;
    std::int64_t locked = 0;
    for (tagDRAWDESC* e : m_setSelection) {
        if (e->nType != kDrawPolyline || KxDrawDesc::VertexCount(e) <= 2) continue;
        if (IsLockedItem(e)) {
            ++locked;
            continue;
        }
        taken.push_back(e);
    }
    if (locked > 0) NoteLockedElements(feedback);
    if (taken.empty()) return 0;
    KxDrawUndo* undo = GetUndo(1);
    if (!undo) return 0;
    undo->SetFeedback(&feedback);
    const int go = undo->StartGroup(static_cast<std::int64_t>(taken.size()), 0);
    undo->SetFeedback(nullptr);
    if (!go) return 0;
    ClearSelection();
    for (tagDRAWDESC* e : taken) {
        tagDRAWDESC* spline = CalculateSpline(e, GetXScale());
        if (!spline) {
            undo->CloseGroup();
            return 0;
        }
        EditReplace(e->pPrev, e, spline, 1);
    }
    undo->CloseGroup();
    return 1;
}

int KxDrawSheet::AddNewPolyLine()
{
    using namespace KxDrawDesc;
    if (!IsCreateSpline() || GetPolyCount() < 2 || IsPenOff()) return KxDrawBase::AddNewPolyLine();
    std::vector<tagPOLYVERTEX> buffered = GetPolyBufferVertices();
    buffered.back().bulge = 0.0;
    int arcs = 0;
    for (const tagPOLYVERTEX& v : buffered) arcs += std::fabs(v.bulge) > 1e-16 ? 1 : 0;
    kxw::Trace(QStringLiteral("DrawSheet.AddNewPolyline: PolyCount=%3d BulgeCount=%3d"), GetPolyCount(), arcs);
    kxw::Trace(QStringLiteral("DrwSheet.AddNewPolyLine: PolyCount=%d, BulgeCount=%d"), GetPolyCount(), arcs);
    LoadPolyBuffer({});
    tagDRAWDESC* line = CreateItemFromVertices(buffered, kDrawPolyline, 0);
    if (line && arcs > 0) {
        tagDRAWDESC* approximated = ApproxItem(line, GetXScale());
        FreeElement(line);
        line = approximated;
    }
    if (!line) return 0;
    tagDRAWDESC* spline = CalculateSpline(line, GetXScale());
    FreeElement(line);
    if (!spline) return 0;
    // Only the one pending polyline is smoothed.
    SetCreateSpline(0);
    std::vector<tagPOLYVERTEX> smooth;
    GetVerticesOfPolyline(spline, smooth, 1);
    FreeElement(spline);
    if (!LoadPolyBuffer(smooth)) return 0;
    return KxDrawBase::AddNewPolyLine();
}
