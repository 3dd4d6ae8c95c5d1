#include "geometry/KxRectCompletion.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxrectcompletion
{
constexpr int kRectPassLimit = 100;
constexpr unsigned kRectNoConvergence = 22990;

const struct
{
    unsigned id;
    const char* text;
} kRectStrings[] = {
    {kRectNoConvergence, "Das ausgleichende Rechteck hat sich nach %1 Durchläufen nicht eingestellt."},
};

bool Distinct(const KxPoint& a, const KxPoint& b)
{
    return a.DistTo(b) >= 1e-7;
}

/// The end of the diagonal that is not an end of the side.
KxPoint FarPoint(const KxLine& side, const KxLine& diagonal)
{
    if (side.Start() == diagonal.Start()) return diagonal.End();
    if (side.Start() == diagonal.End()) return diagonal.Start();
    return side.End() == diagonal.Start() ? diagonal.End() : diagonal.Start();
}

/// Reverses the side when its far point lies nearer its end than its start, so that it starts at the corner.
KxLine StartAtCorner(const KxLine& side, const KxPoint& far)
{
    const double s = side.OffsetPoint(far, 1).y;
    return std::abs(s) > std::abs(side.Length() - s) ? side.CreateReverse() : side;
}

/// The corners and shifts of solutions 0 to 2 on the reference side (mode 0 the other side through the
/// corner, 1 both moved by half, 2 through the far point).
void RectOnSide(int mode, const KxLine& side, const KxPoint& far, KxPoint corners[4], KxLine moves[3])
{
    const KxPoint os = side.OffsetPoint(far, 1);
    const double station = mode == 0 ? 0.0 : mode == 1 ? os.y / 2 : os.y;
    corners[0] = mode == 0 ? side.Start() : side.CalcPoint(0, station);
    corners[1] = side.End();
    corners[2] = side.CalcPoint(os.x, side.Length());
    corners[3] = side.CalcPoint(os.x, station);
    if (mode == 0) {
        moves[0] = KxLine(far, corners[3]);
        return;
    }
    moves[0] = KxLine(side.Start(), corners[0]);
    if (mode == 1) moves[1] = KxLine(far, corners[3]);
}

/// The corners of the fitted rectangle (a, b, c, x0, y0) and the shifts of far point, corner and end.
void FittedRect(const double p[5], const KxPoint& far, const KxLine& side, KxPoint corners[4], KxLine moves[3])
{
    const double k = std::cos(p[2]), s = std::sin(p[2]);
    corners[0] = KxPoint(p[3] + p[1] * s, p[4] - p[1] * k);
    corners[1] = KxPoint(p[3], p[4]);
    corners[2] = KxPoint(p[3] + p[0] * k, p[4] + p[0] * s);
    corners[3] = corners[0] + KxPoint(p[0] * k, p[0] * s);
    moves[0] = KxLine(far, corners[0]);
    moves[1] = KxLine(side.Start(), corners[1]);
    moves[2] = KxLine(side.End(), corners[2]);
}

/// Solves the symmetric 5 x 5 system n·x = r by elimination with row pivoting; false when it is singular.
bool SolveRectNormals(double n[5][5], double r[5], double x[5])
{
    for (int col = 0; col < 5; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 5; ++row)
            if (std::abs(n[row][col]) > std::abs(n[pivot][col])) pivot = row;
        if (std::abs(n[pivot][col]) < 1e-14) return false;
        std::swap(n[col], n[pivot]);
        std::swap(r[col], r[pivot]);
        for (int row = col + 1; row < 5; ++row) {
            const double f = n[row][col] / n[col][col];
            for (int k = col; k < 5; ++k)
                n[row][k] -= f * n[col][k];
            r[row] -= f * r[col];
        }
    }
    for (int row = 4; row >= 0; --row) {
        double sum = r[row];
        for (int k = row + 1; k < 5; ++k)
            sum -= n[row][k] * x[k];
        x[row] = sum / n[row][row];
    }
    return true;
}

/// One Gauss-Newton pass of the rectangle (a, b, c, x0, y0) against corner, end and far point (local
/// coordinates); adds the solution and returns the sum of squares of the linearised residuals, or -1
/// when the normal equations are singular.
double RectPass(double p[5], const KxPoint& corner, const KxPoint& end, const KxPoint& far)
{
    const double a = p[0], b = p[1], s = std::sin(p[2]), k = std::cos(p[2]);
    // Misclosures, observed minus computed: corner x, y, end x, y, far x, y.
    const double l[6] = {corner.x - p[3],        corner.y - p[4],        end.x - (p[3] + a * k),
                         end.y - (p[4] + a * s), far.x - (p[3] + b * s), far.y - (p[4] - b * k)};
    // Jacobian rows in the order of the misclosures, columns a, b, c, x0, y0.
    const double j[6][5] = {{0, 0, 0, 1, 0},     {0, 0, 0, 0, 1},     {k, 0, -a * s, 1, 0},
                            {s, 0, a * k, 0, 1}, {0, s, b * k, 1, 0}, {0, -k, b * s, 0, 1}};
    double n[5][5] = {}, r[5] = {}, x[5] = {};
    for (int row = 0; row < 6; ++row)
        for (int i = 0; i < 5; ++i) {
            r[i] += j[row][i] * l[row];
            for (int m = 0; m < 5; ++m)
                n[i][m] += j[row][i] * j[row][m];
        }
    if (!SolveRectNormals(n, r, x)) return -1;
    double q = 0;
    for (int row = 0; row < 6; ++row) {
        double v = -l[row];
        for (int i = 0; i < 5; ++i)
            v += j[row][i] * x[i];
        q += v * v;
    }
    for (int i = 0; i < 5; ++i)
        p[i] += x[i];
    return q;
}

bool RectSettled(double q, double previous)
{
    return std::abs(q - previous) <= 1e-12 * std::max(q, previous) + 1e-24;
}

QString Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
} // namespace kxrectcompletion

KXW_REGISTER_RESOURCES(KxRectCompletion)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const auto& s : kxrectcompletion::kRectStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

int KxRectCompletion::DetectRectSides(const KxPoint& p1, const KxPoint& p2, const KxPoint& p3, KxLine& side1,
                                      KxPoint& far1, KxLine& side2, KxPoint& far2)
{
    if (!p1.Valid() || !p2.Valid() || !p3.Valid()) return 0;
    KxLine a(p1, p2), b(p2, p3), c(p1, p3);
    if (b.Length() > a.Length()) std::swap(a, b);
    if (c.Length() > a.Length()) std::swap(a, c);
    if (c.Length() > b.Length()) std::swap(b, c);
    far1 = kxrectcompletion::FarPoint(b, a);
    far2 = kxrectcompletion::FarPoint(c, a);
    side1 = kxrectcompletion::StartAtCorner(b, far1);
    side2 = kxrectcompletion::StartAtCorner(c, far2);
    return 1;
}

int KxRectCompletion::GetRect3P(int solution, const KxPoint& p1, const KxPoint& p2, const KxPoint& p3, KxPoint& c1,
                                KxPoint& c2, KxPoint& c3, KxPoint& c4, KxLine shifts[3], KxFeedback& feedback)
{
    if (solution < 0 || solution > 6 || !p1.Valid() || !p2.Valid() || !p3.Valid()) return 0;
    if (!kxrectcompletion::Distinct(p1, p2) || !kxrectcompletion::Distinct(p2, p3) ||
        !kxrectcompletion::Distinct(p1, p3))
        return 0;
    KxLine side1, side2;
    KxPoint far1, far2;
    if (!DetectRectSides(p1, p2, p3, side1, far1, side2, far2)) return 0;
    KxPoint corners[4];
    KxLine moves[3];
    if (solution == 6) {
        double p[5];
        if (!BestFitRectangle(far1, side1.Start(), side1.End(), p, feedback)) return 0;
        kxrectcompletion::FittedRect(p, far1, side1, corners, moves);
    } else if (solution < 3) {
        kxrectcompletion::RectOnSide(solution, side1, far1, corners, moves);
    } else {
        kxrectcompletion::RectOnSide(solution - 3, side2, far2, corners, moves);
    }
    c1 = corners[0];
    c2 = corners[1];
    c3 = corners[2];
    c4 = corners[3];
    std::copy(moves, moves + 3, shifts);
    return 1;
}

int KxRectCompletion::BestFitRectangle(const KxPoint& far, const KxPoint& corner, const KxPoint& end, double params[5],
                                       KxFeedback& feedback)
{
    // Worked about the corner, so that large coordinates do not drown the small changes of the sums.
    const KxPoint origin = corner;
    const KxPoint k0 = corner - origin, e0 = end - origin, f0 = far - origin;
    const KxLine side(k0, e0);
    const KxPoint os = side.OffsetPoint(f0, 1);
    const KxPoint start = side.CalcPoint(0, os.y / 2);
    double p[5] = {start.DistTo(e0), os.x, std::atan2(e0.y - start.y, e0.x - start.x), start.x, start.y};
    double previous = 0;
    for (int pass = 0; pass < kxrectcompletion::kRectPassLimit; ++pass) {
        const double q = kxrectcompletion::RectPass(p, k0, e0, f0);
        if (q < 0) return 0;
        if (kxrectcompletion::RectSettled(q, previous)) {
            std::copy(p, p + 5, params);
            params[3] += origin.x;
            params[4] += origin.y;
            return 1;
        }
        previous = q;
    }
    feedback.Note(QStringLiteral("Geometry"),
                  kxrectcompletion::Text(kxrectcompletion::kRectNoConvergence).arg(kxrectcompletion::kRectPassLimit));
    return 0;
}
