#include "sheet/KxFrameEdge.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "platform/KxFormat.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxFrameTexts.h"
#include "sheet/KxFrameValues.h"
#include "sheet/KxParams.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kxframeedge
{
using kxframevalues::kNotDrawn;
using kxframevalues::Pen;
using kxframevalues::R;

constexpr int kMaxFolds = 200;
constexpr double kFoldHeight = 29.7;

struct Point
{
    double x;
    double y;
};

/// The cut edge and the frame size of one frame.
struct Layout
{
    double w, h;   ///< plan frame
    double W, H;   ///< cut edge
    double r4, r7; ///< lower-left corner of the cut edge
};

Layout LayoutOf(const KxParams& params)
{
    const kxframevalues::FrameSize size = kxframevalues::Size(params);
    return {size.w,       size.h,      R(params, 2) + size.w + R(params, 1), R(params, 6) + size.h + R(params, 5),
            R(params, 4), R(params, 7)};
}

void Line(KxDrawBase& sheet, Point from, Point to)
{
    sheet.AddToLine(from.x, from.y, 0);
    sheet.AddToLine(to.x, to.y, 1);
}

/// One frame outline: per vertex its corner (corner pen, c on both edges) and the edge to the next corner.
void DrawOutline(KxDrawBase& sheet, const KxParams& params, int which, double cornerLength, std::uint32_t cornerPen,
                 std::uint32_t linePen)
{
    KxPolyVertexArray list;
    KxFrameGeometry::GetFrameVertices(params, list, which, 0);
    std::vector<Point> points;
    for (std::int64_t i = 0; i < list.GetSize(); ++i)
        points.push_back({list[i]->x, list[i]->y});
    KxDrawBase::FreePolyVertices(list);
    const double c = cornerPen == kNotDrawn ? 0.0 : cornerLength;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Point v = points[i];
        const Point p = points[(i + n - 1) % n];
        const Point next = points[(i + 1) % n];
        const double toPrev = std::hypot(p.x - v.x, p.y - v.y);
        const double toNext = std::hypot(next.x - v.x, next.y - v.y);
        if (toPrev <= 0.0 || toNext <= 0.0) continue;
        const Point back{(p.x - v.x) / toPrev, (p.y - v.y) / toPrev};
        const Point ahead{(next.x - v.x) / toNext, (next.y - v.y) / toNext};
        sheet.SetPen(cornerPen);
        sheet.AddToLine(v.x + c * back.x, v.y + c * back.y, 0);
        sheet.AddToLine(v.x, v.y, 1);
        sheet.AddToLine(v.x + c * ahead.x, v.y + c * ahead.y, 1);
        sheet.SetPen(linePen);
        sheet.AddToLine(next.x - c * ahead.x, next.y - c * ahead.y, 1);
    }
    sheet.AddNewPolyLine();
}

void DrawFrames(KxDrawBase& sheet, const KxParams& params)
{
    if (KxFrameGeometry::HasGridMargin(params))
        DrawOutline(sheet, params, KxFrameGeometry::kInnerFrame, R(params, 30), Pen(params, 31), Pen(params, 32));
    if (Pen(params, 18) != kNotDrawn || Pen(params, 19) != kNotDrawn)
        DrawOutline(sheet, params, KxFrameGeometry::kPlanFrame, R(params, 17), Pen(params, 18), Pen(params, 19));
}

/// The cut edge from (R4 + R10, R7) through the lower-left corner and round; corners with R12, sides with R13.
void DrawCutEdge(KxDrawBase& sheet, const KxParams& params, const Layout& l)
{
    const double c = R(params, 10);
    const double x0 = l.r4, y0 = l.r7, x1 = l.r4 + l.W, y1 = l.r7 + l.H;
    const std::uint32_t corner = Pen(params, 12);
    const std::uint32_t side = Pen(params, 13);
    sheet.SetPen(corner);
    sheet.AddToLine(x0 + c, y0, 0);
    const Point path[] = {{x0, y0}, {x0, y0 + c}, {x0, y1 - c}, {x0, y1}, {x0 + c, y1}, {x1 - c, y1},
                          {x1, y1}, {x1, y1 - c}, {x1, y0 + c}, {x1, y0}, {x1 - c, y0}, {x0 + c, y0}};
    // Every third point ends a side (pen R13); the two points after it run round the next corner (pen R12).
    for (int i = 0; i < 12; ++i) {
        if (i % 3 == 2) sheet.SetPen(side);
        if (i % 3 == 0 && i > 0) sheet.SetPen(corner);
        sheet.AddToLine(path[i].x, path[i].y, 1);
    }
    sheet.AddNewPolyLine();
    if (Pen(params, 14) == kNotDrawn) return;
    sheet.SetPen(Pen(params, 14));
    Line(sheet, {x0 + R(params, 11), y1}, {x0 + R(params, 11), y0});
    sheet.AddNewPolyLine();
}

void DrawPunchMark(KxDrawBase& sheet, const KxParams& params, const Layout& l)
{
    const double y = l.r7 + R(params, 16);
    if (!(R(params, 10) < y && y < l.H - R(params, 10))) return;
    Line(sheet, {l.r4 + R(params, 9), y}, {l.r4, y});
}

void FoldMark(KxDrawBase& sheet, const Layout& l, double x, double length)
{
    Line(sheet, {x, l.r7}, {x, l.r7 + length});
    Line(sheet, {x, l.r7 + l.H}, {x, l.r7 + l.H - length});
}

/// Odd panels from the binding-margin line to the right edge, the last R8 wide, the remainder in two equal panels.
void DrawVerticalFolds(KxDrawBase& sheet, const KxParams& params, const Layout& l)
{
    const double fold = R(params, 8);
    if (fold <= 0.01) return;
    const double length = R(params, 9);
    const double q = (l.W - R(params, 11)) / fold;
    const int n = static_cast<int>(q - 0.0001);
    const double rest = (q - n) * fold;
    double x = l.r4 + R(params, 11);
    for (int i = 0; i < n && i < kMaxFolds; ++i) {
        const bool oddLast = n % 2 == 1 && i == n - 1;
        const bool evenLast = n % 2 == 0 && i == n - 2;
        if (!oddLast && !evenLast) {
            x += fold;
            FoldMark(sheet, l, x, length);
            continue;
        }
        const double s = oddLast ? rest : fold + rest;
        if (s / 2.0 > 0.0) FoldMark(sheet, l, x + s / 2.0, length);
        x += s;
        FoldMark(sheet, l, x, length);
    }
}

void DrawHorizontalFolds(KxDrawBase& sheet, const KxParams& params, const Layout& l)
{
    const double length = R(params, 9);
    for (int i = 1; i <= kMaxFolds; ++i) {
        const double y = l.r7 + i * kFoldHeight;
        if (!(y < l.H - l.r7)) break;
        Line(sheet, {l.r4, y}, {l.r4 + length, y});
        Line(sheet, {l.r4 + l.W, y}, {l.r4 + l.W - length, y});
    }
    const double height = l.H - l.r7;
    if (height <= kFoldHeight) return;
    const double e = height >= 2.0 * kFoldHeight ? 10.5 : 11.5;
    Line(sheet, {l.r4 + e, l.r7 + l.H}, {l.r4 + e - length, l.r7 + l.H - length});
}

void DrawFoldMarks(KxDrawBase& sheet, const KxParams& params, const Layout& l)
{
    if (Pen(params, 12) == kNotDrawn || R(params, 9) < 0.001) return;
    sheet.SetPen(Pen(params, 12));
    DrawVerticalFolds(sheet, params, l);
    DrawHorizontalFolds(sheet, params, l);
    sheet.AddNewPolyLine();
}

/// Title part `part` (0 to 2) in the binding margin, running downwards from the top of the plan frame.
void DrawTitlePart(KxDrawBase& sheet, const KxParams& params, const Layout& l, const QStringList& parts, int part)
{
    const double height = R(params, 23);
    if (!(R(params, 11) > 1.7 * height && height > 0.001 && Pen(params, 24) != kNotDrawn)) return;
    if (part == 2 && !(R(params, 11) > 3.4 * height)) return;
    if (part >= parts.size() || parts[part].isEmpty()) return;
    sheet.SetTextAlign(11);
    sheet.SetPen(Pen(params, 24));
    const double x = l.r4 + R(params, 11) - 1.7 * (part + 1) * height;
    sheet.AddText(x, l.r7 + R(params, 6) + l.h, height, parts[part], -90.0);
}

void DrawProtectiveMargin(KxDrawBase& sheet, const KxParams& params, const Layout& l)
{
    if (Pen(params, 15) == kNotDrawn) return;
    sheet.SetPen(Pen(params, 15));
    const double x = 2.0 * l.r4 + l.W;
    const double y = 2.0 * l.r7 + l.H;
    sheet.AddToLine(0.0, 0.0, 0);
    sheet.AddToLine(x, 0.0, 1);
    sheet.AddToLine(x, y, 1);
    sheet.AddToLine(0.0, y, 1);
    sheet.AddToLine(0.0, 0.0, 1);
    sheet.AddNewPolyLine();
}

void DrawPlanData(KxDrawBase& sheet, const KxParams& params, double gon, const KxDrawBase& plan,
                  const KxRect& placement, KxFrameEdge::AngleText angleText)
{
    const double height = R(params, 25);
    if (Pen(params, 24) == kNotDrawn || height < 0.01) return;
    sheet.SetPen(Pen(params, 24));
    sheet.SetTextAlign(11);
    const double x = R(params, 4) + 0.1;
    double y = R(params, 7) + 0.4 * height;
    const QString angle = angleText ? angleText(gon, 4, 1) : FormatDouble(gon, 4) + QStringLiteral(" gon");
    sheet.AddText(x, y, height, kxw::Format(kxframetexts::Text(kxframetexts::kRotation), angle));
    double east = 0.0;
    double north = 0.0;
    plan.PlanToUtm(placement.left, placement.bottom, &east, &north);
    y += 1.4 * height;
    sheet.AddText(x, y, height, kxw::Format(kxframetexts::Text(kxframetexts::kNorthing), north));
    y += 1.4 * height;
    sheet.AddText(x, y, height, kxw::Format(kxframetexts::Text(kxframetexts::kEasting), east));
    const double size = R(params, 11) - 0.5;
    const double symbolX = R(params, 4) + R(params, 11) / 2.0;
    const double symbolY = y + 1.6 * height + size / 2.0;
    sheet.AddSymbol(1, symbolX, symbolY, size, 0.0);
    sheet.AddSymbol(20, symbolX, symbolY, size, 90.0 - 0.9 * gon);
}

void DrawNorthArrow(KxDrawBase& sheet, const KxParams& params, double north)
{
    if (Pen(params, 41) == kNotDrawn) return;
    const kxframevalues::FrameSize size = kxframevalues::Size(params);
    const double right = R(params, 4) + R(params, 2) + size.w;
    const double bottom = R(params, 7) + R(params, 6);
    sheet.SetPen(Pen(params, 41));
    sheet.SetClipWindow(0.0, 0.0, right + R(params, 1), bottom + size.h);
    KxSymbol* symbol = nullptr;
    int fromObjectType = 0;
    params.GetValue(41, &symbol, &fromObjectType);
    if (!symbol) return;
    sheet.AddSymbol(symbol, right + R(params, 44), bottom + R(params, 45), R(params, 43), north - 90.0);
}
} // namespace kxframeedge

int KxFrameEdge::DrawFrame(KxDrawBase& sheet, const QString& title, const KxParams& params)
{
    using namespace kxframeedge;
    if (std::fabs(R(params, 21)) < 0.1 || std::fabs(R(params, 22)) < 0.1) return 0;
    const Layout l = LayoutOf(params);
    const QStringList parts = title.split(u'|');
    sheet.SetLayer(kxsheet::Text(kxsheet::kFrameLayer), 0);
    sheet.SetLineStyle(1, 1.0);
    DrawTitlePart(sheet, params, l, parts, 0);
    DrawTitlePart(sheet, params, l, parts, 1);
    DrawFrames(sheet, params);
    if (Pen(params, 12) != kNotDrawn || Pen(params, 13) != kNotDrawn) DrawCutEdge(sheet, params, l);
    if (Pen(params, 12) != kNotDrawn) {
        sheet.SetPen(Pen(params, 12));
        DrawPunchMark(sheet, params, l);
    }
    DrawFoldMarks(sheet, params, l);
    DrawTitlePart(sheet, params, l, parts, 2);
    DrawProtectiveMargin(sheet, params, l);
    sheet.AddNewPolyLine();
    return 1;
}

int KxFrameEdge::DrawMargin(KxDrawBase& sheet, const KxParams& params, const double trans[6], const KxDrawBase& plan,
                            const KxRect& placement, AngleText angleText)
{
    using namespace kxframeedge;
    sheet.SetLayer(kxsheet::Text(kxsheet::kFrameLayer), 0);
    const double gon = ArcTan(trans[3], trans[2], KxAngleGon);
    DrawPlanData(sheet, params, gon, plan, placement, angleText);
    DrawNorthArrow(sheet, params, 90.0 - 0.9 * gon);
    sheet.AddNewPolyLine();
    return 1;
}
