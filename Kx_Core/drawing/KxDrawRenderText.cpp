// KxDrawRender: rendering of texts - lines, decimal-point alignment, decorations, background, reference line.

#include "drawing/KxDrawRender.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxPoint.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr double kRenderRhoDeg = 57.2957795;

QColor RenderTextColour(std::uint32_t colorref)
{
    return QColor(static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
                  static_cast<int>((colorref >> 16) & 0xFF));
}

/// The device context of a decoration: the given one, else the font's.
kxw::DC* RenderTextDC(kxw::DC* dc, KxDrawFont* font)
{
    return dc ? dc : (font ? font->GetDC() : nullptr);
}

void RenderTextLine(kxw::DC& dc, const QPoint& a, const QPoint& b)
{
    if (QPainter* painter = dc.GetPainter()) {
        painter->save();
        painter->setPen(dc.GetPen());
        painter->drawLine(a, b);
        painter->restore();
        return;
    }
    dc.MoveTo(a);
    dc.LineTo(b);
}

/// Index of the last decimal point on the first line of the text, -1 without one.
int RenderTextDecimalPoint(const char16_t* text, int length)
{
    int point = -1;
    for (int i = 0; i < length && text[i] != u'\r' && text[i] != u'\n'; ++i)
        if (text[i] == u'.') point = i;
    return point;
}

/// A text record like `e` with `count` characters of `text` in place of its text; null when the allocator fails.
tagDRAWDESC* RenderTextPart(const tagDRAWDESC* e, const char16_t* text, std::int64_t count)
{
    tagDRAWDESC* part = KxDrawBase::AllocElement(kDrawText, count);
    if (!part) return nullptr;
    std::memcpy(part, e, KxDrawDesc::kHeaderSize + 8 * KxDrawDesc::kTextSlots);
    part->pNext = part->pPrev = nullptr;
    char16_t* target = KxDrawDesc::TextAt(part, KxDrawDesc::kTextSlots);
    std::memcpy(target, text, static_cast<std::size_t>(count) * sizeof(char16_t));
    target[count] = 0;
    // The cached outline belongs to the whole text.
    double* d = KxDrawDesc::Slots(part);
    for (int i = 0; i < 12; ++i)
        d[KxDrawDesc::kTextOutline + i] = KxDrawDesc::kNotComputed;
    return part;
}
} // namespace

void KxDrawRender::DrawTextW(const tagDRAWDESC* e, KxDrawFont* font, const double view[5], int pass,
                             std::uint32_t colour, bool cornersOnly)
{
    if (!e || e->nType != kDrawText || !font || !font->GetDC()) return;
    kxw::DC* dc = font->GetDC();
    const double* d = KxDrawDesc::Slots(e);
    const double h = d[KxDrawDesc::kTextHeight];
    const double a = d[KxDrawDesc::kTextAngle];
    const int mode = font->PrepareDC(e, view[2], view[4]);
    const int savedBkMode = dc->SetBkMode(kxw::TRANSPARENT);
    const auto backMode = static_cast<int>(d[KxDrawDesc::kTextBackMode]);
    if ((backMode == 0 || backMode == 2) && (mode == 1 || mode == 2))
        DrawTextBackground(e, view, mode == 1 ? dc : nullptr, mode == 2 ? font : nullptr);
    const QBrush savedBrush = dc->SelectBrush(Qt::NoBrush);
    const QSize box(static_cast<int>(h * view[2] + 0.5), static_cast<int>(h * view[3] + 0.5));
    const double angle = a + view[4];
    int align = static_cast<int>(e->nInfo);
    const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
    const auto length = static_cast<int>(KxDrawDesc::TextLength(text));
    if (align == 10) {
        const int point = RenderTextDecimalPoint(text, length);
        if (mode == 0)
            align = 12;
        else if (point < 0)
            align = 13;
        else {
            DrawTextDecimal(e, point, font, view, pass, colour);
            dc->SelectBrush(savedBrush);
            dc->SetBkMode(savedBkMode);
            return;
        }
    }
    double x = d[0];
    double y = d[1];
    const double downX = h * std::sin(a / kRenderRhoDeg);
    const double downY = -h * std::cos(a / kRenderRhoDeg);
    QPen savedPen;
    if (mode == 1) {
        if (align >= 31) {
            align -= 20;
            x += downX;
            y += downY;
        } else if (align >= 21) {
            align -= 10;
            x += downX / 2.0;
            y += downY / 2.0;
        }
        const int units = align % 10;
        dc->SetTextAlign(kxw::TA_BASELINE | (units == 2 ? kxw::TA_CENTER : units == 3 ? kxw::TA_RIGHT : kxw::TA_LEFT));
    } else if (mode == 2) {
        QPen pen(RenderTextColour(colour));
        pen.setWidth(std::max(1, static_cast<int>(0.1 * h * view[2])));
        savedPen = dc->SelectPen(pen);
    }
    int start = 0;
    while (start < length) {
        int end = start;
        while (end < length && text[end] != u'\n')
            ++end;
        std::u16string line;
        for (int i = start; i < end; ++i)
            if (text[i] != u'\r') line.push_back(text[i]);
        if (line.empty()) line = u" ";
        const QPoint at = PlanToWorkspace(x, y, view);
        const auto count = static_cast<int>(line.size());
        if (mode == 1)
            dc->ExtTextOut(at.x(), at.y(), 0, QRect(), QString::fromStdU16String(line));
        else if (mode == 2)
            font->DrawTextW(at, box, line.data(), count, angle, align);
        else
            font->DrawMini(at, box, line.data(), count, angle, align, colour);
        if (end >= length) break;
        start = end + 1;
        x += 1.6 * downX;
        y += 1.6 * downY;
    }
    if (mode == 2) dc->SelectPen(savedPen);
    if (mode == 1 || mode == 2) DrawTextDecorations(e, view, mode, dc, font, cornersOnly);
    dc->SelectBrush(savedBrush);
    dc->SetBkMode(savedBkMode);
}

void KxDrawRender::DrawTextDecorations(const tagDRAWDESC* e, const double view[5], int mode, kxw::DC* dc,
                                       KxDrawFont* font, bool cornersOnly)
{
    const double* d = KxDrawDesc::Slots(e);
    kxw::DC* decoDC = mode == 1 ? dc : nullptr;
    KxDrawFont* decoFont = mode == 2 ? font : nullptr;
    switch (KxDrawDesc::FontCode(e) / 10 % 10) {
    case 1:
        DrawTextUnder(e, 1, view, decoDC, decoFont);
        break;
    case 2:
        DrawTextUnder(e, 2, view, decoDC, decoFont);
        break;
    case 3:
        DrawTextFrame(e, view, decoDC, decoFont);
        break;
    case 4:
        DrawTextCircle(e, view, decoDC, decoFont);
        break;
    default:
        break;
    }
    if (d[KxDrawDesc::kTextRefFlag] != 0.0 &&
        (std::fabs(d[KxDrawDesc::kTextRefX] - d[0]) > 1e-5 || std::fabs(d[KxDrawDesc::kTextRefX + 1] - d[1]) > 1e-5)) {
        double tx = 0, ty = 0, rx = 0, ry = 0;
        if (KxDrawAttributes::GetTextRefLine(e, view[2], &tx, &ty, &rx, &ry, decoDC, decoFont, cornersOnly))
            RenderTextLine(*dc, PlanToWorkspace(tx, ty, view), PlanToWorkspace(rx, ry, view));
    }
}

void KxDrawRender::DrawTextDecimal(const tagDRAWDESC* e, int point, KxDrawFont* font, const double view[5], int pass,
                                   std::uint32_t colour)
{
    const double* d = KxDrawDesc::Slots(e);
    const double h = d[KxDrawDesc::kTextHeight];
    const double a = d[KxDrawDesc::kTextAngle] / kRenderRhoDeg;
    const double alongX = 0.2 * h * std::cos(a);
    const double alongY = 0.2 * h * std::sin(a);
    const bool refRight = d[KxDrawDesc::kTextRefX] > d[0];
    const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
    const std::int64_t length = KxDrawDesc::TextLength(text);
    tagDRAWDESC* left = RenderTextPart(e, text, point);
    tagDRAWDESC* right = RenderTextPart(e, text + point + 1, length - point - 1);
    if (left && right) {
        double* l = KxDrawDesc::Slots(left);
        left->nInfo = 13;
        l[0] -= alongX;
        l[1] -= alongY;
        l[KxDrawDesc::kTextBackMode] = 1;
        if (refRight) l[KxDrawDesc::kTextRefFlag] = 0;
        double* r = KxDrawDesc::Slots(right);
        right->nInfo = 11;
        r[0] += alongX;
        r[1] += alongY;
        r[KxDrawDesc::kTextBackMode] = 1;
        if (!refRight) r[KxDrawDesc::kTextRefFlag] = 0;
        DrawTextW(left, font, view, pass, colour, true);
        DrawTextW(right, font, view, pass, colour, true);
        kxw::DC* dc = font->GetDC();
        const int u = static_cast<int>(h * view[2] + 0.5) / 10;
        const QPoint c = PlanToWorkspace(d[0], d[1], view);
        if (QPainter* painter = dc->GetPainter()) {
            painter->save();
            painter->setPen(dc->GetPen());
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(QRect(c.x() - u, c.y() - u, 2 * u, 2 * u));
            painter->restore();
        }
    }
    KxDrawRecords::FreeElement(left);
    KxDrawRecords::FreeElement(right);
}

void KxDrawRender::DrawTextUnder(const tagDRAWDESC* e, int kind, const double view[5], kxw::DC* dc, KxDrawFont* font)
{
    kxw::DC* target = RenderTextDC(dc, font);
    std::vector<KxPoint3D> points;
    if (!target || !KxDrawAttributes::GetTextUnderLine(e, kind, view[2], points, dc, font) || points.size() < 2) return;
    RenderTextLine(*target, PlanToWorkspace(points[0].x, points[0].y, view),
                   PlanToWorkspace(points[1].x, points[1].y, view));
    const double h = KxDrawDesc::Slots(e)[KxDrawDesc::kTextHeight];
    if (kind == 2 && h * view[2] > 2.5 && points.size() >= 4)
        RenderTextLine(*target, PlanToWorkspace(points[2].x, points[2].y, view),
                       PlanToWorkspace(points[3].x, points[3].y, view));
}

void KxDrawRender::DrawTextFrame(const tagDRAWDESC* e, const double view[5], kxw::DC* dc, KxDrawFont* font)
{
    kxw::DC* target = RenderTextDC(dc, font);
    std::vector<KxPoint3D> points;
    if (!target || !KxDrawAttributes::GetTextFrameLine(e, view[2], points, dc, font) || points.size() < 4) return;
    for (std::size_t i = 0; i < 4; ++i)
        RenderTextLine(*target, PlanToWorkspace(points[i].x, points[i].y, view),
                       PlanToWorkspace(points[(i + 1) % 4].x, points[(i + 1) % 4].y, view));
}

void KxDrawRender::DrawTextCircle(const tagDRAWDESC* e, const double view[5], kxw::DC* dc, KxDrawFont* font)
{
    kxw::DC* target = RenderTextDC(dc, font);
    KxPoint centre;
    const double radius = target ? KxDrawAttributes::GetTextCircleLine(e, view[2], &centre, dc, font) : 0.0;
    const int r = static_cast<int>(radius * view[2]);
    QPainter* painter = target ? target->GetPainter() : nullptr;
    if (r < 1 || !painter) return;
    const QPoint c = PlanToWorkspace(centre.x, centre.y, view);
    painter->save();
    painter->setPen(target->GetPen());
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(c, r, r);
    painter->restore();
}

void KxDrawRender::DrawTextBackground(const tagDRAWDESC* e, const double view[5], kxw::DC* dc, KxDrawFont* font)
{
    kxw::DC* target = RenderTextDC(dc, font);
    double fx[4], fy[4], cx[6], cy[6];
    if (!target || !KxDrawAttributes::GetTextFrameCorners(e, view[2], dc, font, fx, fy, cx, cy)) return;
    const double* d = KxDrawDesc::Slots(e);
    QColor colour =
        RenderTextColour(static_cast<std::uint32_t>(static_cast<std::int64_t>(d[KxDrawDesc::kTextBackColor])));
    if (static_cast<int>(d[KxDrawDesc::kTextBackMode]) == 2) {
        KxLayers* layers = KxCoreServices::Get().FindLayers();
        colour = target->IsPrinting() || !layers ? QColor(Qt::white) : RenderTextColour(layers->GetBkColor());
    }
    const int decoration = static_cast<int>(KxDrawDesc::FontCode(e) / 10 % 10);
    if (decoration == 4) {
        KxPoint centre;
        const int r = static_cast<int>(KxDrawAttributes::GetTextCircleLine(e, view[2], &centre, dc, font) * view[2]);
        QPainter* painter = target->GetPainter();
        if (r <= 3 || !painter) return;
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawEllipse(PlanToWorkspace(centre.x, centre.y, view), r, r);
        painter->restore();
        return;
    }
    QPolygon quad;
    if (decoration == 0) {
        // The corner box, every corner 0.2 h further out along the base line and its normal.
        const double g = 0.2 * d[KxDrawDesc::kTextHeight];
        const double a = d[KxDrawDesc::kTextAngle] / kRenderRhoDeg;
        const double dirX = g * std::cos(a), dirY = g * std::sin(a);
        const double alongDir[4] = {-1.0, 1.0, 1.0, -1.0};
        const double alongUp[4] = {-1.0, -1.0, 1.0, 1.0};
        for (int i = 0; i < 4; ++i)
            quad << PlanToWorkspace(cx[i] + alongDir[i] * dirX - alongUp[i] * dirY,
                                    cy[i] + alongDir[i] * dirY + alongUp[i] * dirX, view);
    } else {
        for (int i = 0; i < 4; ++i)
            quad << PlanToWorkspace(fx[i], fy[i], view);
    }
    if (std::abs(quad[0].x() - quad[3].x()) <= 3 && std::abs(quad[0].y() - quad[3].y()) <= 3) return;
    target->FillPolygon(quad, colour, Qt::WindingFill);
}
