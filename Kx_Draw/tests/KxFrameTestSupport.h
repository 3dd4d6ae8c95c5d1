#pragma once
// Shared by the frame builder tests: a plan-frame parameter set with a fixed net size and pens that tell the parts of
// a frame apart, and readers of the elements drawn onto a sheet.

#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayer.h"
#include "sheet/KxParams.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kxframetest
{
struct Pt
{
    double x;
    double y;
};

struct Polyline
{
    std::uint32_t pen;
    QString layer;
    std::vector<Pt> points;
    double Length() const
    {
        double sum = 0.0;
        for (size_t i = 1; i < points.size(); ++i)
            sum += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        return sum;
    }
};

struct Text
{
    std::uint32_t pen;
    QString layer;
    QString text;
    double x, y, height, angle;
    int align;
};

/// The colour of a pen word.
inline std::uint32_t Colour(std::uint32_t pen)
{
    return pen & 0x00FFFFFFu;
}

inline QString LayerName(const tagDRAWDESC* e)
{
    return e->pLayer ? e->pLayer->GetName() : QString();
}

inline std::vector<Polyline> Polylines(const KxDrawBase& sheet)
{
    std::vector<Polyline> lines;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawPolyline) continue;
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawArcs::GetVerticesOfPolyline(e, vertices, 1);
        Polyline line{e->dwPen, LayerName(e), {}};
        for (const tagPOLYVERTEX& v : vertices)
            line.points.push_back({v.x, v.y});
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<Polyline> WithPen(const std::vector<Polyline>& lines, std::uint32_t pen)
{
    std::vector<Polyline> found;
    for (const Polyline& line : lines)
        if (Colour(line.pen) == Colour(pen)) found.push_back(line);
    return found;
}

inline std::vector<Text> Texts(const KxDrawBase& sheet)
{
    std::vector<Text> texts;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        const double* d = KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(e));
        const QString text = QString::fromUtf16(KxDrawBase::GetPointersOfElement(const_cast<tagDRAWDESC*>(e), nullptr));
        texts.push_back({e->dwPen, LayerName(e), text, d[KxDrawDesc::kTextX], d[KxDrawDesc::kTextX + 1],
                         d[KxDrawDesc::kTextHeight], d[KxDrawDesc::kTextAngle], static_cast<int>(e->nInfo % 100)});
    }
    return texts;
}

/// Pens that tell the parts apart by their colour (the low 24 bits; the elements keep only some weight bits).
inline constexpr std::uint32_t kCutCorner = 0x02000012u; // R12
inline constexpr std::uint32_t kCutSide = 0x02000013u;   // R13
inline constexpr std::uint32_t kBinding = 0x02000014u;   // R14
inline constexpr std::uint32_t kCorner = 0x02000018u;    // R18
inline constexpr std::uint32_t kEdge = 0x02000019u;      // R19
inline constexpr std::uint32_t kTitle = 0x02000024u;     // R24
inline constexpr std::uint32_t kCross = 0x02000035u;     // R35
inline constexpr std::uint32_t kTick = 0x02000036u;      // R36
inline constexpr std::uint32_t kNumber = 0x02000037u;    // R37
inline constexpr std::uint32_t kInnerLine = 0x02000032u; // R32
inline constexpr std::uint32_t kOff = 0xFFFFFFFFu;

/// The default set with a fixed net size of 40 x 30 cm, the north arrow off and the pens above. Without grid
/// margin the plan frame is (3, 1)-(43, 31): R4 + R2 = 3, R7 + R6 = 1.
inline void InitFrame(KxParams& params, double width = 40.0, double height = 30.0)
{
    params.InitParameters(0, 0);
    params.SetValue(20, -width);
    params.SetValue(21, -height);
    params.SetValue(11, kCutCorner);
    params.SetValue(12, kCutSide);
    params.SetValue(13, kBinding);
    params.SetValue(17, kCorner);
    params.SetValue(18, kEdge);
    params.SetValue(23, kTitle);
    params.SetValue(34, kCross);
    params.SetValue(35, kTick);
    params.SetValue(36, kNumber);
    params.SetValue(40, kOff);
}
} // namespace kxframetest
