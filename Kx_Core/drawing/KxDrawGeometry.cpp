// KxDrawGeometry: element geometry - the text box, the corners of images, the bounding boxes of every element
// type, the closed-line and rectangle tests and the crossing-count test of a point in a polygon.
//
// Boxes are emptied first and grown point by point. A text's width comes from the device context, the
// drawing font or, for extents and picking, the estimate 0.65 h per character.

#include "drawing/KxDrawGeometry.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawImages.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxImage.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxPoint.h"
#include "objects/KxDrawFont.h"
#include "platform/KxDC.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kGeomDegree = 57.2957795;
constexpr double kGeomNotComputed = KxDrawDesc::kNotComputed;

/// What one scan of a text's string tells about its lines.
struct GeomTextScan
{
    int lines = 0;        ///< line feeds, plus one when characters follow the last
    int widest = 0;       ///< N: characters of the longest line (carriage returns not counted)
    int beforePoint = -1; ///< D: characters before the last "." of the first line, -1 without one
};

GeomTextScan GeomScanText(const char16_t* text)
{
    GeomTextScan scan;
    int inLine = 0;
    bool firstLine = true;
    for (const char16_t* c = text; *c; ++c) {
        if (*c == u'\r') continue;
        if (*c == u'\n') {
            ++scan.lines;
            inLine = 0;
            firstLine = false;
            continue;
        }
        if (firstLine && *c == u'.') scan.beforePoint = inLine;
        scan.widest = std::max(scan.widest, ++inLine);
    }
    if (inLine > 0) ++scan.lines;
    return scan;
}

/// The lines of the string without their breaks (carriage returns dropped); a trailing line feed adds none.
QStringList GeomTextLines(const char16_t* text)
{
    QString all = QString::fromUtf16(text);
    all.remove(QChar(u'\r'));
    QStringList lines = all.split(QChar(u'\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

/// Width of the widest line measured on the device context.
double GeomWidthOnDC(const kxw::DC& dc, const QStringList& lines, double height, double viewScale)
{
    int cx = 0;
    int cy = 0;
    for (const QString& line : lines) {
        const QSize extent = dc.GetTextExtent(line);
        cx = std::max(cx, extent.width());
        cy = std::max(cy, extent.height());
    }
    if (viewScale > 1e-6) return cx / viewScale;
    // Without a scale the device height stands for 1.6 h; an empty text has no height to compare with.
    return cy > 0 ? static_cast<double>(cx) / cy * height * 1.6 : 0.0;
}

/// Advance of the widest line with the font's current vector font (text heights).
double GeomWidthOfFont(KxDrawFont& font, const QStringList& lines)
{
    double widest = 0.0;
    for (const QString& line : lines)
        widest = std::max(widest, font.GetTextLen(line));
    return widest;
}

/// Turns (x, y) about the origin by the angle (degrees) when its magnitude exceeds the limit.
void GeomTurn(double& x, double& y, double angle, double limit)
{
    if (std::fabs(angle) <= limit) return;
    const double a = angle / kGeomDegree;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double tx = x * c - y * s;
    y = x * s + y * c;
    x = tx;
}

/// The box of `own` times the factor, turned by the angle (beyond 1e-6) and moved to (x0, y0).
void GeomPlaceBox(const KxRect& own, double factor, double angle, double x0, double y0, KxRect* box)
{
    const double xs[4] = {own.left, own.right, own.right, own.left};
    const double ys[4] = {own.bottom, own.bottom, own.top, own.top};
    box->SetRectEmpty();
    for (int i = 0; i < 4; ++i) {
        double x = xs[i] * factor;
        double y = ys[i] * factor;
        GeomTurn(x, y, angle, 1e-6);
        box->AddPoint(x0 + x, y0 + y, 1);
    }
}

/// Adds `count` points of `stride` slots from `data` to the box.
void GeomAddPoints(const double* data, std::int64_t count, std::int64_t stride, KxRect* box)
{
    for (std::int64_t i = 0; i < count; ++i)
        box->AddPoint(data[i * stride], data[i * stride + 1], 1);
}

double GeomDist(const double* a, const double* b)
{
    return std::hypot(b[0] - a[0], b[1] - a[1]);
}

/// True when some x of the points lies within 5e-6 of x.
template <class XAt> bool GeomLevelWithVertex(std::int64_t count, XAt xAt, double x)
{
    for (std::int64_t i = 0; i < count; ++i)
        if (std::fabs(xAt(i) - x) < 5e-6) return true;
    return false;
}

/// Crossing count over the edges i -> i + 1 (i below `edges`; the last point index wraps to 0). The test x
/// is moved by 1e-5 while it lies level with a vertex, so that a vertex never counts twice.
template <class XAt, class YAt>
int GeomCrossings(std::int64_t count, std::int64_t edges, XAt xAt, YAt yAt, double x, double y)
{
    while (GeomLevelWithVertex(count, xAt, x))
        x += 1e-5;
    int crossings = 0;
    for (std::int64_t i = 0; i < edges; ++i) {
        const std::int64_t j = i + 1 == count ? 0 : i + 1;
        const double x1 = xAt(i);
        const double x2 = xAt(j);
        if (x < std::min(x1, x2) || x > std::max(x1, x2)) continue;
        const double y1 = yAt(i);
        const double yAtX = y1 + (yAt(j) - y1) * (x - x1) / (x2 - x1);
        if (yAtX >= y) ++crossings;
    }
    return crossings;
}
} // namespace

int KxDrawGeometry::GetCornersOfText(const double* data, int align, double xs[6], double ys[6], const kxw::DC* dc,
                                     KxDrawFont* font, double viewScale)
{
    const char16_t* text = reinterpret_cast<const char16_t*>(data + KxDrawDesc::kTextSlots);
    const GeomTextScan scan = GeomScanText(text);
    const double* outline = data + KxDrawDesc::kTextOutline;
    if (outline[0] != kGeomNotComputed) {
        std::copy(outline, outline + 6, xs);
        std::copy(outline + 6, outline + 12, ys);
        return scan.lines;
    }
    const double h = data[KxDrawDesc::kTextHeight];
    double width = h * data[KxDrawDesc::kTextWidth] * 0.65 * scan.widest;
    if (dc)
        width = GeomWidthOnDC(*dc, GeomTextLines(text), h, viewScale);
    else if (font)
        width = GeomWidthOfFont(*font, GeomTextLines(text)) * data[KxDrawDesc::kTextWidth] * h;

    const double a = data[KxDrawDesc::kTextAngle] / kGeomDegree;
    const double dirX = std::cos(a);
    const double dirY = std::sin(a);
    const double upX = -dirY;
    const double upY = dirX;
    double bx = data[0];
    double by = data[1];
    if (align == 10 && scan.beforePoint >= 0) {
        width += 0.4 * h;
        const double before = static_cast<double>(scan.beforePoint) / scan.widest * width;
        bx -= before * dirX;
        by -= before * dirY;
    } else {
        const int code = align == 10 ? 13 : align;
        const double across = (code % 10 - 1) * width / 2.0;
        const double upwards = (code / 10 - 1) * h / 2.0;
        bx -= across * dirX + upwards * upX;
        by -= across * dirY + upwards * upY;
    }
    xs[4] = bx;
    ys[4] = by;
    xs[5] = bx + width * dirX;
    ys[5] = by + width * dirY;
    xs[3] = bx + h * upX;
    ys[3] = by + h * upY;
    xs[2] = xs[3] + width * dirX;
    ys[2] = ys[3] + width * dirY;
    // Every further line lies 1.6 h below the one before it.
    const double below = scan.lines > 1 ? (scan.lines - 1) * 1.6 * h : 0.0;
    xs[0] = xs[4] - below * upX;
    ys[0] = ys[4] - below * upY;
    xs[1] = xs[5] - below * upX;
    ys[1] = ys[5] - below * upY;
    return scan.lines;
}

int KxDrawGeometry::GetCornersOfImage(const tagDRAWDESC* e, double xs[4], double ys[4])
{
    if (!e || e->nType != kDrawImage) return 0;
    const KxImage* image = KxDrawImages::Find(KxDrawDesc::ImageKey(e));
    if (!image) return 0;
    const double* d = KxDrawDesc::Slots(e);
    const double wi = image->GetWidth() * d[2];
    const double hi = image->GetHeight() * d[2];
    const double offX[4] = {0.0, 0.0, wi, wi};
    const double offY[4] = {0.0, -hi, -hi, 0.0};
    for (int i = 0; i < 4; ++i) {
        double x = offX[i];
        double y = offY[i];
        GeomTurn(x, y, d[3], 1e-12);
        xs[i] = d[0] + x;
        ys[i] = d[1] + y;
    }
    return 1;
}

void KxDrawGeometry::GetMinMaxOfElement(const tagDRAWDESC* e, KxRect* box, double viewScale)
{
    const double* d = KxDrawDesc::Slots(e);
    switch (e->nType) {
    case kDrawPolyline:
    case kDrawArea:
        GetMinMaxOfLine(d, KxDrawDesc::VertexCount(e), box);
        return;
    case kDrawSymbol:
        GetMinMaxOfSymbol(d, static_cast<const KxSymbol*>(e->pResource), box, viewScale);
        return;
    case kDrawText:
        GetMinMaxOfText(d, static_cast<int>(e->nInfo), box);
        return;
    case kDrawImage:
    case kDrawWMS:
        GetMinMaxOfImage(d, KxDrawImages::Find(KxDrawDesc::ImageKey(e)), box, e->nType);
        return;
    case kDrawSlope:
        GetMinMaxOfSlope(e, box);
        return;
    default:
        return;
    }
}

void KxDrawGeometry::GetMinMaxOfLine(const double* data, std::int64_t count, KxRect* box)
{
    box->SetRectEmpty();
    GeomAddPoints(data, count, 4, box);
}

void KxDrawGeometry::GetMinMaxOfText(const double* data, int align, KxRect* box)
{
    double xs[6];
    double ys[6];
    GetCornersOfText(data, align, xs, ys);
    box->SetRectEmpty();
    for (int i = 0; i < 4; ++i)
        box->AddPoint(xs[i], ys[i], 1);
}

void KxDrawGeometry::GetMinMaxOfSymbol(const double* data, const KxSymbol* symbol, KxRect* box, double viewScale)
{
    KxRect own;
    KxDrawResources::GetSymbolBox(symbol, &own);
    double size = data[3];
    if (std::fabs(size + 1.0) <= 1e-6) size = viewScale > 1e-6 ? 8.0 / viewScale : 1.0;
    // The symbol is drawn |size| large; a negative factor would turn the box inside out.
    GeomPlaceBox(own, std::fabs(size), data[4], data[0], data[1], box);
}

void KxDrawGeometry::GetMinMaxOfImage(const double* data, const KxImage* image, KxRect* box, unsigned /*type*/)
{
    if (!image) return;
    KxRect own;
    image->GetBoundingBox(&own);
    GeomPlaceBox(own, std::fabs(data[2]), data[3], data[0], data[1], box);
}

void KxDrawGeometry::GetMinMaxOfSlope(const tagDRAWDESC* e, KxRect* box)
{
    const double* d = KxDrawDesc::Slots(e);
    const auto i2 = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeI2Slot]);
    const auto ih = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
    box->SetRectEmpty();
    GeomAddPoints(d + KxDrawDesc::kSlopeLine1, e->nInfo, 3, box);
    GeomAddPoints(d + i2 + 1, static_cast<std::int64_t>(d[i2]), 3, box);
    GeomAddPoints(d + ih + 1, 2 * static_cast<std::int64_t>(d[ih]), 3, box);
}

int KxDrawGeometry::IsClosedLine(const tagDRAWDESC* e)
{
    if (!e || !KxDrawDesc::IsLine(e->nType)) return 0;
    const std::int64_t count = KxDrawDesc::VertexCount(e);
    if (count < 3) return 0;
    const double* d = KxDrawDesc::Slots(e);
    return GeomDist(d, d + 4 * (count - 1)) < 1e-6 ? 1 : 0;
}

int KxDrawGeometry::IsRectangle(const tagDRAWDESC* e)
{
    if (!IsClosedLine(e) || KxDrawDesc::VertexCount(e) != 5) return 0;
    const double* d = KxDrawDesc::Slots(e);
    const double* v[5] = {d, d + 4, d + 8, d + 12, d + 16};
    const double d01 = GeomDist(v[0], v[1]);
    const double d12 = GeomDist(v[1], v[2]);
    if (std::fabs(d01 - GeomDist(v[2], v[3])) > 1e-6 || std::fabs(d12 - GeomDist(v[3], v[4])) > 1e-6) return 0;
    for (int i = 1; i <= 3; ++i)
        if (std::fabs(v[i][2] - v[0][2]) > 1e-6) return 0;
    const double dot = (v[1][0] - v[2][0]) * (v[0][0] - v[1][0]) + (v[1][1] - v[2][1]) * (v[0][1] - v[1][1]);
    return std::fabs(dot) < d01 * d12 * 1e-5 ? 1 : 0;
}

int KxDrawGeometry::PtInPolyline(const tagDRAWDESC* e, double x, double y)
{
    if (!e || !KxDrawDesc::IsLine(e->nType)) return 0;
    const std::int64_t count = KxDrawDesc::VertexCount(e);
    if (count < 3) return 0;
    const double* d = KxDrawDesc::Slots(e);
    const auto xAt = [d](std::int64_t i) { return d[4 * i]; };
    const auto yAt = [d](std::int64_t i) { return d[4 * i + 1]; };
    return GeomCrossings(count, count, xAt, yAt, x, y) % 2;
}

int KxDrawGeometry::PtInPolyline(const std::vector<tagPOLYVERTEX>& list, double x, double y)
{
    const auto count = static_cast<std::int64_t>(list.size());
    if (count <= 2) return 0;
    const auto xAt = [&list](std::int64_t i) { return list[static_cast<size_t>(i)].x; };
    const auto yAt = [&list](std::int64_t i) { return list[static_cast<size_t>(i)].y; };
    return GeomCrossings(count, count - 1, xAt, yAt, x, y) % 2;
}

int KxDrawGeometry::PtInPolyline(const std::vector<tagPOLYVERTEX>& list, const KxPoint& point)
{
    return PtInPolyline(list, point.x, point.y);
}
