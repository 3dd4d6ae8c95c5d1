// KxDrawAttributes: element attributes kept in the record (line, slope and pattern factors, an area's pattern,
// a text's font and decoration, a symbol's name and code, the effective colour, the rectangle alignment
// of the code byte, the flags of images and web-map images) and the lines that decorate a text (reference
// line, circle, frame, single and double underline).
//
// The decorations start from the text box: six corners, 0 bottom-left and 1 bottom-right of the block of
// lines, 2 top-right and 3 top-left of the first line, 4 and 5 the first line's base line. A computed
// cached outline is the box as it was drawn; otherwise the width of the widest line comes from the
// device context (its selected font), else from the drawing font (its current vector font, which the
// caller chose), else the estimate h x width factor x 0.65 per character.
//
// Record slots are touched only for the types that have them: the record has no room for an area's
// pattern on a polyline, nor for a line factor on a text, so such calls read the neutral value and write
// nothing.

#include "drawing/KxDrawAttributes.h"

#include "drawing/KxDrawBase.h"
#include "geometry/KxPoint.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayer.h"
#include "platform/KxDC.h"

#include <QSize>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr std::uint32_t kAttrCodeShift = 24;
constexpr std::uint32_t kAttrRectAlignBase = 200;
constexpr int kAttrRectAlignMax = 55;
/// Distance of the frame from the text box, in text heights.
constexpr double kAttrFrameGap = 0.45;
/// Distance of an underline below the base line (and of the second below the first), in text heights.
constexpr double kAttrUnderlineStep = 0.15;
constexpr double kAttrRhoDeg = 57.2957795;

/// The slot of an area after its line factor (0 outline flag, 1 pattern, 2 pattern factor, 3 angle).
double* AttrAreaSlot(tagDRAWDESC* e, int which)
{
    return KxDrawDesc::Slots(e) + KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(e)) + 1 + which;
}
const double* AttrAreaSlot(const tagDRAWDESC* e, int which)
{
    return KxDrawDesc::Slots(e) + KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(e)) + 1 + which;
}

void AttrSetBit(tagDRAWDESC* e, std::uint32_t bit, int on)
{
    e->nInfo = on ? (e->nInfo | bit) : (e->nInfo & ~bit);
}

/// The symbol's text, empty for other types or without text.
QString AttrSymbolText(const tagDRAWDESC* e)
{
    if (!e || e->nType != kDrawSymbol || e->nInfo == 0) return {};
    const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots);
    return QString::fromUtf16(text, static_cast<qsizetype>(KxDrawDesc::TextLength(text)));
}

} // namespace

// ---- Factors and patterns ----------------------------------------------------------------------------

double KxDrawAttributes::GetLineFactor(const tagDRAWDESC* e)
{
    if (!e || !KxDrawDesc::IsLine(e->nType)) return 1.0;
    return KxDrawDesc::Slots(e)[KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(e))];
}

void KxDrawAttributes::SetLineFactor(tagDRAWDESC* e, double factor)
{
    if (e && KxDrawDesc::IsLine(e->nType))
        KxDrawDesc::Slots(e)[KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(e))] = factor;
}

double KxDrawAttributes::GetSlopeFactor(const tagDRAWDESC* e)
{
    return e && e->nType == kDrawSlope ? KxDrawDesc::Slots(e)[0] : 1.0;
}

KxPattern* KxDrawAttributes::GetAreaPattern(const tagDRAWDESC* e)
{
    if (!e || e->nType != kDrawArea) return nullptr;
    KxPattern* pattern = nullptr;
    std::memcpy(&pattern, AttrAreaSlot(e, 1), sizeof(pattern));
    return pattern;
}

void KxDrawAttributes::SetAreaPattern(tagDRAWDESC* e, KxPattern* pattern, int outline)
{
    if (!e || e->nType != kDrawArea) return;
    std::memcpy(AttrAreaSlot(e, 1), &pattern, sizeof(pattern));
    if (outline < 0) return;
    const std::int64_t flag = outline != 0 ? 1 : 0;
    std::memcpy(AttrAreaSlot(e, 0), &flag, sizeof(flag));
}

double KxDrawAttributes::GetPatternFactor(const tagDRAWDESC* e)
{
    return e && e->nType == kDrawArea ? *AttrAreaSlot(e, 2) : 1.0;
}

void KxDrawAttributes::SetPatternFactor(tagDRAWDESC* e, double factor)
{
    if (e && e->nType == kDrawArea) *AttrAreaSlot(e, 2) = factor;
}

void KxDrawAttributes::CopyPatternProperties(tagDRAWDESC* target, const tagDRAWDESC* source)
{
    if (!target || !source || target->nType != kDrawArea || source->nType != kDrawArea) return;
    std::memcpy(AttrAreaSlot(target, 0), AttrAreaSlot(source, 0), KxDrawDesc::kAreaSlots * sizeof(double));
}

// ---- Texts, symbols, colour and codes ------------------------------------------------------------------

unsigned KxDrawAttributes::GetFontOfText(const tagDRAWDESC* e, int* decoration)
{
    const unsigned code = KxDrawDesc::FontCode(e);
    if (decoration) *decoration = static_cast<int>(code / 10);
    return code % 10;
}

int KxDrawAttributes::IsNamedSymbol(const tagDRAWDESC* e)
{
    return GetSymbolName(e).isEmpty() ? 0 : 1;
}

QString KxDrawAttributes::GetSymbolName(const tagDRAWDESC* e)
{
    return AttrSymbolText(e).section(QChar(u'|'), 0, 0);
}

QString KxDrawAttributes::GetSymbolCode(const tagDRAWDESC* e)
{
    return AttrSymbolText(e).section(QChar(u'|'), 1, 1);
}

std::uint32_t KxDrawAttributes::GetItemColor(const tagDRAWDESC* e)
{
    if (e->dwPen & kPenOwnColor) return e->dwPen & kPenColorMask;
    return e->pLayer ? e->pLayer->GetColor() : 0u;
}

int KxDrawAttributes::GetRectAlign(const tagDRAWDESC* e)
{
    const std::uint32_t code = e->nInfo >> kAttrCodeShift;
    return code >= kAttrRectAlignBase ? static_cast<int>(code - kAttrRectAlignBase) : 0;
}

void KxDrawAttributes::SetRectAlign(tagDRAWDESC* e, int align)
{
    if (align < 0 || align > kAttrRectAlignMax) return;
    e->nInfo = (e->nInfo & KxDrawDesc::kVertexMask) |
               ((kAttrRectAlignBase + static_cast<std::uint32_t>(align)) << kAttrCodeShift);
}

// ---- Image flags ---------------------------------------------------------------------------------------

int KxDrawAttributes::IsImageFixed(const tagDRAWDESC* e)
{
    return (e->nInfo & kImageFixed) ? 1 : 0;
}

void KxDrawAttributes::SetImageFixed(tagDRAWDESC* e, int fixed)
{
    if (e->nType == kDrawImage) AttrSetBit(e, kImageFixed, fixed);
}

int KxDrawAttributes::IsImageTransparent(const tagDRAWDESC* e)
{
    return e->nType != kDrawWMS && (e->nInfo & kImageTransparent) ? 1 : 0;
}

void KxDrawAttributes::SetImageTransparent(tagDRAWDESC* e, int transparent)
{
    if (e->nType == kDrawImage) AttrSetBit(e, kImageTransparent, transparent);
}

int KxDrawAttributes::IsPersistentWMSImage(const tagDRAWDESC* e)
{
    return (e->nInfo & kWMSPersistent) ? 1 : 0;
}

void KxDrawAttributes::SetWMSPersistent(tagDRAWDESC* e, int persistent)
{
    if (e->nType == kDrawWMS) AttrSetBit(e, kWMSPersistent, persistent);
}

int KxDrawAttributes::IsWMSAxisXY(const tagDRAWDESC* e)
{
    return (e->nInfo & kWMSAxisXY) ? 1 : 0;
}

void KxDrawAttributes::SetWMSAxisXY(tagDRAWDESC* e, int axisXY)
{
    if (e->nType == kDrawWMS) AttrSetBit(e, kWMSAxisXY, axisXY);
}

// ---- Text decorations ----------------------------------------------------------------------------------

bool KxDrawAttributes::GetTextFrameCorners(const tagDRAWDESC* e, double viewScale, const kxw::DC* dc, KxDrawFont* font,
                                           double frameX[4], double frameY[4], double cornerX[6], double cornerY[6])
{
    if (!e || e->nType != kDrawText) return false;
    KxDrawGeometry::GetCornersOfText(KxDrawDesc::Slots(e), static_cast<int>(e->nInfo), cornerX, cornerY, dc, font,
                                     viewScale);
    const double* d = KxDrawDesc::Slots(e);
    const double g = kAttrFrameGap * d[KxDrawDesc::kTextHeight];
    const double a = d[KxDrawDesc::kTextAngle] / kAttrRhoDeg;
    const double dirX = g * std::cos(a);
    const double dirY = g * std::sin(a);
    // Corner i moves by g along dir and along up, outwards.
    const double alongDir[4] = {-1.0, 1.0, 1.0, -1.0};
    const double alongUp[4] = {-1.0, -1.0, 1.0, 1.0};
    for (int i = 0; i < 4; ++i) {
        frameX[i] = cornerX[i] + alongDir[i] * dirX - alongUp[i] * dirY;
        frameY[i] = cornerY[i] + alongDir[i] * dirY + alongUp[i] * dirX;
    }
    return true;
}

int KxDrawAttributes::GetTextRefLine(const tagDRAWDESC* e, double viewScale, double* textX, double* textY, double* refX,
                                     double* refY, const kxw::DC* dc, KxDrawFont* font, bool cornersOnly)
{
    if (!e || e->nType != kDrawText) return 0;
    const double* d = KxDrawDesc::Slots(e);
    if (d[KxDrawDesc::kTextRefFlag] == 0.0) return 0;
    double fx[4], fy[4], cx[6], cy[6];
    GetTextFrameCorners(e, viewScale, dc, font, fx, fy, cx, cy);
    double candX[8], candY[8];
    for (int i = 0; i < 4; ++i) {
        candX[i] = fx[i];
        candY[i] = fy[i];
        candX[4 + i] = (fx[i] + fx[(i + 1) % 4]) / 2.0;
        candY[4 + i] = (fy[i] + fy[(i + 1) % 4]) / 2.0;
    }
    const double rx = d[KxDrawDesc::kTextRefX];
    const double ry = d[KxDrawDesc::kTextRefX + 1];
    int best = 0;
    double bestDist = std::hypot(candX[0] - rx, candY[0] - ry);
    for (int i = 1; i < (cornersOnly ? 4 : 8); ++i) {
        const double dist = std::hypot(candX[i] - rx, candY[i] - ry);
        if (dist < bestDist) {
            best = i;
            bestDist = dist;
        }
    }
    double endX = rx;
    double endY = ry;
    const double gap = d[KxDrawDesc::kTextRefGap];
    if (std::trunc(gap * viewScale + 0.5) > 2.0 && bestDist > gap / 2.0) {
        // Room for the symbol that stands on the reference point.
        endX += (candX[best] - rx) * (gap / 2.0) / bestDist;
        endY += (candY[best] - ry) * (gap / 2.0) / bestDist;
    }
    *textX = candX[best];
    *textY = candY[best];
    *refX = endX;
    *refY = endY;
    return 1;
}

double KxDrawAttributes::GetTextCircleLine(const tagDRAWDESC* e, double viewScale, KxPoint* centre, const kxw::DC* dc,
                                           KxDrawFont* font)
{
    double fx[4], fy[4], cx[6], cy[6];
    if (!GetTextFrameCorners(e, viewScale, dc, font, fx, fy, cx, cy)) return 0.0;
    const auto [minX, maxX] = std::minmax({cx[0], cx[1], cx[2], cx[3]});
    const auto [minY, maxY] = std::minmax({cy[0], cy[1], cy[2], cy[3]});
    const KxPoint middle((minX + maxX) / 2.0, (minY + maxY) / 2.0);
    if (centre) *centre = middle;
    return std::hypot(fx[0] - middle.x, fy[0] - middle.y);
}

int KxDrawAttributes::GetTextFrameLine(const tagDRAWDESC* e, double viewScale, std::vector<KxPoint3D>& points,
                                       const kxw::DC* dc, KxDrawFont* font)
{
    double fx[4], fy[4], cx[6], cy[6];
    if (!GetTextFrameCorners(e, viewScale, dc, font, fx, fy, cx, cy)) return 0;
    const double z = KxDrawDesc::Slots(e)[2];
    for (int i = 0; i < 4; ++i)
        points.emplace_back(fx[i], fy[i], z);
    return 1;
}

int KxDrawAttributes::GetTextUnderLine(const tagDRAWDESC* e, int kind, double viewScale, std::vector<KxPoint3D>& points,
                                       const kxw::DC* dc, KxDrawFont* font)
{
    double fx[4], fy[4], cx[6], cy[6];
    if (!GetTextFrameCorners(e, viewScale, dc, font, fx, fy, cx, cy)) return 0;
    const double* d = KxDrawDesc::Slots(e);
    const double step = kAttrUnderlineStep * d[KxDrawDesc::kTextHeight];
    const double a = d[KxDrawDesc::kTextAngle] / kAttrRhoDeg;
    // One step against up = (-sin a, cos a).
    const double downX = step * std::sin(a);
    const double downY = -step * std::cos(a);
    const double z = d[2];
    points.emplace_back(cx[4] + downX, cy[4] + downY, z);
    points.emplace_back(cx[5] + downX, cy[5] + downY, z);
    if (kind == 2) {
        points.emplace_back(cx[4] + 2.0 * downX, cy[4] + 2.0 * downY, z);
        points.emplace_back(cx[5] + 2.0 * downX, cy[5] + 2.0 * downY, z);
    }
    return 1;
}
